// m3dParamDocumentC: the document's own scale (every location and feature vector in place), its
// transform (through the root model) and its change of unit base (see m3dParamDocumentC.h).

#include "model/param/m3dParamDocumentC.h"

#include "model/param/internal/paramCollectionWalk.h"

#include "runtime/com/mzLogChannel.h"

#include <cmath>

int32_t m3dParamDocumentC::scale(double factor) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dParamDocumentC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    // In-place scaling adds no entity, so the walk sees every location and vector once.
    paramCollectionWalk::forEachEntity<m3dParamLocationC>(
        getLocations(),
        [factor](m3dParamLocationC& l) { (void)l.m3dParamLocationC::scale(factor); });
    paramCollectionWalk::forEachEntity<m3dParamFeatureVectorC>(
        getFeatureVectors(),
        [factor](m3dParamFeatureVectorC& v) { (void)v.m3dParamFeatureVectorC::scale(factor); });
    return 1;
}

int32_t m3dParamDocumentC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dParamDocumentC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    m3dParamModelC root = getRootModel();
    if (root.hasNode() != 0) {
        (void)root.m3dParamModelC::transform(matrix);
    }
    return 1;
}

void m3dParamDocumentC::setUnitBase(double unitBase, bool /*recursive*/) {
    if (unitBase == 0.0) {
        return;
    }
    if (!std::isfinite(unitBase) || unitBase < 0.0) {
        MZ_LOG_ERROR(mzComStringC("m3dParamDocumentC::setUnitBase: refused unit base ") +
                     mzComStringC::number(unitBase, 'g', 17) + "; nothing is changed");
        return;
    }
    // An unusable stored unit base reads as 1: it would turn every length over or into NaN.
    const double stored = storedUnitBaseAt(object(), m3dParamDocumentPreferencesC::keyword());
    if (stored == unitBase) {
        // Read as every read of them does: the block and its value are appended when missing.
        (void)getParamPreferences().getUnitBase();
        return;
    }
    // A rescale that is refused (its results would not be finite) changes nothing, the unit base
    // included: the stored unit stays with the numbers it belongs to.
    if (scale(stored / unitBase) == 0) {
        return;
    }
    m3dParamDocumentPreferencesC preferences = getParamPreferences();
    preferences.setUnitBaseValue(unitBase);
}
