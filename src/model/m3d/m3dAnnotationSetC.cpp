// m3dAnnotationSetC: the queries of a set by the class-instance payloads of its annotations (see
// m3dAnnotationSetC.h).

#include "model/m3d/m3dAnnotationSetC.h"

#include "model/m3d/annotationPayload.h"

#include "model/rc/mRCClassInstancePropertyC.h"

namespace {
namespace annotationSetQueries {

// The annotation's payload, read back once (an instance without node when it has none).
mRCClassInstanceC payloadOf(m3dAnnotationC& annotation) {
    return parseAnnotationPayload(annotation.getFacdString(), annotation.getNodeHandle());
}

// Whether the payload names the class.
bool isInstanceOf(mRCClassInstanceC& payload, const mzComStringC& className) {
    return payload.hasNode() && getObjectName(payload) == className;
}

// The VALUE string of the payload's property of that exact name; "" when there is none.
mzComStringC propertyValue(mRCClassInstanceC& payload, const char* name) {
    mRCClassInstancePropertyC property = payload.findProperty(mzComStringC(name, -1), true);
    return getValueString(property);
}

// The tests of a class reference in their order: a failed one stops the others, so that the
// reference object's children are read only for a candidate.
bool isClassReference(mRCClassInstanceC& payload, const mzComStringC& className,
                      metaObjectC& reference) {
    return isInstanceOf(payload, mzComStringC("ECLASSREF", -1)) &&
           propertyValue(payload, "CLASSNAME") == className &&
           propertyValue(payload, "CLASSID") == getClassIdString(reference) &&
           propertyValue(payload, "INSTID") == getInstIdString(reference);
}

// The annotations of the set whose payload passes the test, in order; the count is read again
// after each annotation.
template <class Test>
pageMemC<m3dAnnotationC> selectByPayload(const m3dAnnotationSetC& set, Test test) {
    pageMemC<m3dAnnotationC> found;
    for (int32_t i = 0; i < set.count(); ++i) {
        m3dAnnotationC annotation = set.getAnnotation(i);
        mRCClassInstanceC payload = payloadOf(annotation);
        if (test(payload)) {
            found.append(m3dAnnotationC(annotation.getNodeHandle(), 0));
        }
    }
    return found;
}

} // namespace annotationSetQueries
} // namespace

pageMemC<m3dAnnotationC> m3dAnnotationSetC::findByFacdName(const char* className) const {
    const mzComStringC name(className, -1);
    return annotationSetQueries::selectByPayload(*this, [&](mRCClassInstanceC& payload) {
        return annotationSetQueries::isInstanceOf(payload, name);
    });
}

pageMemC<m3dAnnotationC> m3dAnnotationSetC::findClassReferences(const char* className,
                                                                metaObjectC& reference) const {
    const mzComStringC name(className, -1);
    return annotationSetQueries::selectByPayload(*this, [&](mRCClassInstanceC& payload) {
        return annotationSetQueries::isClassReference(payload, name, reference);
    });
}
