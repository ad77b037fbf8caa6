// mAttachmentC: the attachment's values, the loading of its payload from a file, and the
// lookups among the attachments of a node (see mAttachmentC.h).

#include "model/doc/mAttachmentC.h"

#include "model/meta/metaObjStrC.h"

namespace {

// Reads and writes an attachment's texts through its named child nodes, hands out its payload as a
// view, and searches the attachments of an owner node. The getters and setters all pass through
// readString and writeString, while findAttachment walks the children with attachmentCount and
// attachmentAt. Because a lookup can append a missing child, even the getters are not const.
constexpr const char kIdent[] = "IDENT";
constexpr const char kMimeType[] = "MIMETYPE";
constexpr const char kName[] = "NAME";

} // namespace

mzComStringC mAttachmentC::readString(const char* key) {
    // What getString reports here is not passed on, so callers cannot tell a stored empty text
    // from a missing one.
    int32_t found = 0;
    return metaObjStrC(childByName(key), 0).getString(&found);
}

void mAttachmentC::writeString(const char* key, const mzComStringC& text) {
    metaObjStrC(childByName(key), 0).setString(text);
}

mzComStringC mAttachmentC::getIdent() {
    return readString(kIdent);
}

mzComStringC mAttachmentC::getMimeType() {
    return readString(kMimeType);
}

mzComStringC mAttachmentC::getName() {
    return readString(kName);
}

void mAttachmentC::setIdent(const mzComStringC& text) {
    writeString(kIdent, text);
}

void mAttachmentC::setMimeType(const mzComStringC& text) {
    writeString(kMimeType, text);
}

void mAttachmentC::setName(const mzComStringC& text) {
    writeString(kName, text);
}

mAttachmentDataC mAttachmentC::getData() {
    // The 0 makes this a view, so the payload node stays with the tree and changes through the
    // view reach the attachment.
    return mAttachmentDataC(childByKey(mAttachmentDataC::keyword()), 0);
}

int32_t mAttachmentC::loadDataFromFile(const mzComStringC& path) {
    return getData().loadBinDataFromFile(path);
}

int32_t attachmentCount(const metaObjectC& owner) {
    return owner.countChildrenByKey(mAttachmentC::keyword());
}

mAttachmentC attachmentAt(const metaObjectC& owner, int32_t index) {
    // A negative index ends here and never reaches the child lookup.
    if (index < 0) {
        return mAttachmentC();
    }
    return mAttachmentC(owner.childByKeyNr(index, mAttachmentC::keyword()), 0);
}

mAttachmentC findAttachment(const metaObjectC& owner, const mzComStringC& ident,
                            const mzComStringC& mimeFilter) {
    for (int32_t i = 0; i < attachmentCount(owner); ++i) {
        mAttachmentC attachment = attachmentAt(owner, i);
        if (attachment.getIdent() != ident) {
            continue;
        }
        // An identifier may occur twice: with "A1" as "image/png" and then "A1" as "model/step",
        // the filter "step" skips the first and returns the second, while an empty filter returns
        // the first.
        if (mimeFilter.isEmpty() || attachment.getMimeType().contains(mimeFilter, 1)) {
            return attachment;
        }
    }
    return mAttachmentC();
}
