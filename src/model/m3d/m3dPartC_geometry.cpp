// m3dPartC: the scale, transform and unit base of a part and the content scaling they share (see
// m3dPartC.h).

#include "model/m3d/m3dPartC.h"

#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/m3dBoundingBoxC.h"
#include "model/m3d/m3dConnectionsC.h"
#include "model/m3d/m3dPartConstructionItemsC.h"
#include "model/m3d/m3dPartDocPrefsC.h"
#include "model/m3d/m3dToolDocumentsC.h"

#include "model/doc/mGeomRepresentationsC.h"

#include "model/features/m3dPartItemsC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/nodeReadRecord.h"

#include "runtime/com/mzLogChannel.h"

namespace {

// A factor or a unit base that can multiply lengths (the check every scale shares).
bool isUsablePartUnitBase(double value) {
    return m3dGeomOpBaseC::isUsableScaleFactor(value);
}

// Logs the refusal of the value, naming the operation and the part.
bool refused(m3dPartC& part, const char* operation, const char* what, double value) {
    if (isUsablePartUnitBase(value)) {
        return false;
    }
    // The name is read without adding a "NAME": a refusal changes nothing.
    const mzComStringC name =
        metaObjStrC(part.object().childNamedAt(mzComStringC("NAME", -1)), 0).getString();
    MZ_LOG_ERROR(mzComStringC(operation) + ": the " + what + " " + mzComStringC::number(value) +
                 " is not a finite number above 0; part '" + name + "' is left unchanged");
    return true;
}

} // namespace

int32_t m3dPartC::scale(double factor) {
    if (refused(*this, "m3dPartC::scale", "scale factor", factor)) {
        return 0;
    }
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this), "m3dPartC::scale",
                                     factor);
    if (arguments.refused()) {
        return 0;
    }
    scaleContents(factor, true);
    getToolDocuments().scale(factor);
    return 1;
}

int32_t m3dPartC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dPartC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    getPartItems().transform(matrix);
    if (hasConnections()) {
        getConnections().transform(matrix);
    }
    if (hasToolDocuments()) {
        getToolDocuments().transform(matrix);
    }
    if (hasAnnotationSets()) {
        getAnnotationSets().transform(matrix);
    }
    if (hasBoundingBox()) {
        getBoundingBox().transform(matrix);
    }
    if (hasGeomRepresentations()) {
        getGeomRepresentations().transformAll(matrix);
    }
    return 1;
}

void m3dPartC::scaleContents(double factor, bool withGeomRepresentations) {
    if (factor == 1.0 || refused(*this, "m3dPartC::scaleContents", "scale factor", factor)) {
        return;
    }
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dPartC::scaleContents", factor);
    if (arguments.refused()) {
        return;
    }
    getPartItems().scale(factor);
    if (hasConnections()) {
        getConnections().scale(factor);
    }
    if (hasAnnotationSets()) {
        getAnnotationSets().scale(factor);
    }
    if (hasConstructionItems()) {
        getConstructionItems().scale(factor);
    }
    if (hasBoundingBox()) {
        getBoundingBox().scale(factor);
    }
    if (withGeomRepresentations && hasGeomRepresentations()) {
        getGeomRepresentations().scaleAll(factor);
    }
}

void m3dPartC::setUnitBase(double unitBase, bool withToolDocuments) {
    // A rescale rewrites every length of the model; it reads nothing the build then passes over.
    const nodeReadPauseC rescaleReadsNothing;
    if (unitBase == 0.0 || refused(*this, "m3dPartC::setUnitBase", "unit base", unitBase)) {
        return;
    }
    const double stored = storedUnitBaseAt(object(), m3dPartDocPrefsC::keyword());
    const double factor = stored / unitBase;
    // The whole rescale is checked before anything is written: one whose results would not be
    // finite is refused, and the stored unit base stays with the numbers it belongs to.
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dPartC::setUnitBase", factor);
    if (arguments.refused()) {
        return;
    }
    // Read as every read of them does: "PARTPREFS" and "UNITBASE" are appended when missing.
    m3dPartDocPrefsC preferences = getPartPreferences();
    (void)preferences.getUnitBase();
    if (stored == unitBase) {
        return;
    }
    // Contents first, then the representations and the stored unit, the tool documents last.
    scaleContents(factor, false);
    if (hasGeomRepresentations()) {
        getGeomRepresentations().setUnitBaseAll(unitBase, true);
    }
    preferences.setUnitBaseValue(unitBase);
    if (withToolDocuments) {
        getToolDocuments().scale(factor);
    }
}
