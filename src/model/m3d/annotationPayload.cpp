// The payload's reading back and the identifying strings of façades (see annotationPayload.h).

#include "model/m3d/annotationPayload.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzLogChannel.h"

namespace {
namespace annotationPayload {

mzComStringC readString(metaObjectC& facade, const char* key, int32_t* found) {
    int32_t read = 0;
    const mzComStringC text = facade.hasNode()
                                  ? metaObjStrC(facade.childByName(key), 0).getString(&read)
                                  : mzComStringC();
    if (found != nullptr) {
        *found = read;
    }
    return text;
}

// " of the annotation at line N", or " of an annotation" when its line is not known.
mzComStringC whereIs(metaTreePtrT annotation) {
    const uint32_t line = annotation != 0 ? metaApi::getLocation(annotation) : 0;
    if (line == 0) {
        return mzComStringC(" of an annotation");
    }
    return " of the annotation at line " + mzComStringC::number(line);
}

void logUnparsable(metaTreePtrT annotation) {
    const metaTreeLastErrorC error = metaApi::lastError();
    MZ_LOG_ERROR("the FACD text" + whereIs(annotation) + " does not parse (line " +
                 mzComStringC::number(error.line) + ", column " +
                 mzComStringC::number(error.column) + ": " + error.message +
                 "); it matches no class");
}

void logNoInstance(metaTreePtrT annotation) {
    MZ_LOG_ERROR("the FACD text" + whereIs(annotation) +
                 " holds no runtime-class instance, only a value; it matches no class");
}

} // namespace annotationPayload
} // namespace

mzComStringC getObjectName(metaObjectC& facade, int32_t* found) {
    return annotationPayload::readString(facade, "NAME", found);
}

mzComStringC getClassIdString(metaObjectC& facade, int32_t* found) {
    return annotationPayload::readString(facade, "CLASSID", found);
}

mzComStringC getInstIdString(metaObjectC& facade, int32_t* found) {
    return annotationPayload::readString(facade, "INSTID", found);
}

mzComStringC getValueString(metaObjectC& facade, int32_t* found) {
    return annotationPayload::readString(facade, "VALUE", found);
}

mRCClassInstanceC parseAnnotationPayload(const mzComStringC& text, metaTreePtrT annotation) {
    if (text.isEmpty()) {
        return mRCClassInstanceC();
    }
    // Parsed without owner, then handed to the instance, which releases the root with the chain
    // behind it.
    const metaTreePtrT root = metaObjectC::loadFromString(text, 0, 1).getNodeHandle();
    if (root == 0) {
        annotationPayload::logUnparsable(annotation);
        return mRCClassInstanceC();
    }
    if (!metaApi::isNameNode(root)) {
        metaApi::releaseNode(root); // with the chain behind it, as an owning façade would
        annotationPayload::logNoInstance(annotation);
        return mRCClassInstanceC();
    }
    return mRCClassInstanceC(root, 1);
}
