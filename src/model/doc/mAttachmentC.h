// mAttachmentC, a file carried inside the neutral model ("ATTACH": identifier, MIME type, file
// name and the file's bytes), its export to a target file (converted on the way by the
// catalogue's geometry-format manager when the target asks for another format), and the lookups
// of the attachments held by any node.
#pragma once

#include "model/doc/mAttachmentDataC.h"

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// One attachment. Reading "IDENT", "MIMETYPE", "NAME" or "ATTDATA" appends the child empty when
/// it is missing; an empty façade reads the empty text, an empty payload and 0, and stores
/// nothing. Owns bit and copy rule as metaObjectC; default-constructed it views no node.
class mAttachmentC : public metaObjectC {
public:
    /// What an export did.
    enum exportResultE : int32_t {
        kNothingWritten = 0, ///< nothing written, or the conversion failed
        kWrittenAsIs = 1,    ///< the bytes were written to the target unchanged
        kConverted = 2,      ///< the manager converted the bytes into the target
    };

    mAttachmentC() = default;
    /// Views (owns 0) or owns the node.
    mAttachmentC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mAttachmentC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    ~mAttachmentC() override = default;

    /// "ATTACH", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("ATTACH"); }
    static mzComStringC getClassName() { return keyword(); }

    // ---- the attachment's values (mAttachmentC.cpp) ------------------------------------------
    /// The texts of "IDENT", "MIMETYPE" and "NAME" (the attached file's name with its
    /// extension); "" when they hold no string.
    mzComStringC getIdent();
    mzComStringC getMimeType();
    mzComStringC getName();
    void setIdent(const mzComStringC& text);
    void setMimeType(const mzComStringC& text);
    void setName(const mzComStringC& text);
    /// The payload, over the "ATTDATA" child (appended empty when missing); not owning.
    mAttachmentDataC getData();
    /// Makes the whole file the payload with code 0: 1 when all of it was read; 0 when it
    /// cannot be opened (the payload as it was) or was read short.
    int32_t loadDataFromFile(const mzComStringC& path);

    // ---- export (mAttachmentC_export.cpp) ----------------------------------------------------
    // When the target's extension differs from the attachment's, the bytes go to a temporary
    // file that this call creates new in the target's folder (a generated name with the
    // attachment's extension; an existing file is never opened, overwritten or removed) and
    // removes again before it returns, also when an exception passes. An extension with
    // characters other than letters, digits, "_" and "-" refuses the export (kNothingWritten,
    // nothing written, a log line naming the attachment). An empty payload writes nothing.

    /// Writes the bytes to the target: as they are (kWrittenAsIs, no tool made) when the
    /// extensions of "NAME" and of the target are equal ignoring case; else converted with the
    /// first format of the comma-separated list for which the manager writes the target
    /// (kConverted). The list ends at its first empty item. kNothingWritten otherwise.
    int32_t saveAs(const mzComStringC& target, const mzComStringC& formats);
    /// Converts the bytes into the target with the format and options: kConverted when the
    /// manager wrote the target, else kNothingWritten.
    int32_t convertTo(const mzComStringC& target, const mzComStringC& format,
                      const mzComStringC& options);

private:
    mzComStringC readString(const char* key);
    void writeString(const char* key, const mzComStringC& text);
};

// ---- the attachments of any node (mAttachmentC.cpp) ------------------------------------------

/// The number of "ATTACH" children of the owner.
int32_t attachmentCount(const metaObjectC& owner);
/// A view of the index-th "ATTACH" child; an empty view when there is none.
mAttachmentC attachmentAt(const metaObjectC& owner, int32_t index);
/// The first attachment, in child order, whose "IDENT" equals ident exactly and, when the MIME
/// filter is not empty, whose "MIMETYPE" contains the filter (case-sensitive); an empty view
/// when none.
mAttachmentC findAttachment(const metaObjectC& owner, const mzComStringC& ident,
                            const mzComStringC& mimeFilter);
