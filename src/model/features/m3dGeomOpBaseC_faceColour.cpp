// m3dGeomOpBaseC: the face colour of a model object, a "SYS_FaceAttributeColor" entry among its
// annotation sets, read, written and removed (see m3dGeomOpBaseC.h).

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/features/m3dFeatGenC.h"

#include "model/m3d/annotationPayload.h"
#include "model/m3d/m3dAnnotationFeatureC.h"
#include "model/m3d/m3dAnnotationSetFeatureC.h"
#include "model/m3d/m3dAnnotationSetsC.h"

#include "model/rc/mRCClassInstancePropertyC.h"
#include "model/rc/mRCClassInstancePropertyListBaseC.h"

namespace {
namespace faceColour {

const char kColourClass[] = "SYS_FaceAttributeColor";
// The colour's properties, red, green and blue, in the order of the record.
const char* const kComponents[] = {"R", "G", "B"};

// Detaches and releases every colour entry of every set; how many there were.
uint64_t removeColourEntries(m3dAnnotationSetsC& sets) {
    const pageMemC<m3dAnnotationC> entries = sets.findByFacdName(kColourClass);
    for (uint64_t i = 0; i < entries.count(); ++i) {
        metaObjectC(entries.at(i).getNodeHandle(), 0).detach(1); // released with the view
    }
    return entries.count();
}

// The "ANNOTATIONSETFEAT" set of the list, appended empty when missing.
m3dAnnotationSetFeatureC featureSetOf(m3dAnnotationSetsC& sets) {
    return m3dAnnotationSetFeatureC(
        sets.getSetOfKind(m3dAnnotationSetFeatureC::keyword()).m3dGeomOpBaseC::getNodeHandle(), 0);
}

// The text of a new colour instance: NAME, then RCIPL with one RCIPD per component, NAME before
// VALUE.
mzComStringC colourText(const double (&colour)[3]) {
    mRCClassInstanceC instance = mRCClassInstanceC::newFreeInstance(1);
    setObjectName(instance, mzComStringC(kColourClass, -1));
    mRCClassInstancePropertiesC properties = instance.getProperties();
    for (int32_t i = 0; i < 3; ++i) {
        mRCClassInstancePropertyC property = properties.findProperty(
            mzComStringC(kComponents[i], -1), mRCClassInstanceDoublePropertyC::keyword());
        writeValueKey(property, colour[i]);
    }
    return instance.toText(1, 0);
}

} // namespace faceColour
} // namespace

bool m3dGeomOpBaseC::getFaceColour(double (&colour)[3]) {
    if (!hasNode() || !hasAnnotationSets()) {
        return false;
    }
    const pageMemC<m3dAnnotationC> entries =
        getAnnotationSets().findByFacdName(faceColour::kColourClass);
    if (entries.count() != 1) {
        return false;
    }
    m3dAnnotationC entry = entries.at(0);
    mRCClassInstanceC payload =
        parseAnnotationPayload(entry.getFacdString(), entry.getNodeHandle());
    mRCClassInstancePropertiesC properties = payload.getProperties();
    double read[3] = {};
    for (int32_t i = 0; i < 3; ++i) {
        mRCClassInstancePropertyC property =
            properties.findProperty(mzComStringC(faceColour::kComponents[i], -1), mzComStringC());
        read[i] = readValueKey(property);
    }
    for (int32_t i = 0; i < 3; ++i) {
        colour[i] = read[i];
    }
    return true;
}

void m3dGeomOpBaseC::setFaceColour(const double (&colour)[3]) {
    if (!hasNode()) {
        return;
    }
    m3dAnnotationSetsC sets = getAnnotationSets();
    (void)faceColour::removeColourEntries(sets);
    m3dAnnotationSetFeatureC featureSet = faceColour::featureSetOf(sets);
    m3dAnnotationFeatureC entry(
        featureSet.appendNew(m3dAnnotationFeatureC::keyword()).getNodeHandle(), 0);
    entry.setFacdString(faceColour::colourText(colour));
}

bool m3dGeomOpBaseC::removeFaceColour() {
    if (!hasNode() || !hasAnnotationSets()) {
        return false;
    }
    m3dAnnotationSetsC sets = getAnnotationSets();
    (void)faceColour::featureSetOf(sets);
    return faceColour::removeColourEntries(sets) > 0;
}
