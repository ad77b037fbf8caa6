// m3dFeatBlendC: the parts of a blend, its scale and transform, and its registrations as the
// class of "BLEND" nodes (see m3dFeatBlendC.h).

#include "model/features/m3dFeatBlendC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
VORMNX_MODEL_CLASS_ROW(kM3dFeatBlendCInM3dFeatGenC, m3dFeatBlendC, m3dFeatGenC, m3dFeatGenC);
VORMNX_MODEL_CLASS_ROW(kM3dFeatBlendCInM3dGeomOpBaseC, m3dFeatBlendC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace

mzComStringC m3dFeatBlendC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dFeatBlendC>);
}

bool m3dFeatBlendC::hasChamfer() const {
    return hasChildNamed(m3dFeatBlendChamferC::keyword()) != 0;
}

bool m3dFeatBlendC::hasRound() const {
    return hasChildNamed(m3dFeatBlendRoundC::keyword()) != 0;
}

m3dFeatBlendChamferC m3dFeatBlendC::getChamfer() {
    if (!hasNode()) {
        return m3dFeatBlendChamferC();
    }
    return m3dFeatBlendChamferC(childByKey(m3dFeatBlendChamferC::keyword()), 0);
}

m3dFeatBlendRoundC m3dFeatBlendC::getRound() {
    if (!hasNode()) {
        return m3dFeatBlendRoundC();
    }
    return m3dFeatBlendRoundC(childByKey(m3dFeatBlendRoundC::keyword()), 0);
}

m3dFeatBlendSelectionC m3dFeatBlendC::getSelection() {
    if (!hasNode()) {
        return m3dFeatBlendSelectionC();
    }
    return m3dFeatBlendSelectionC(childByKey(m3dFeatBlendSelectionC::keyword()), 0);
}

int32_t m3dFeatBlendC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dFeatBlendC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    if (!hasNode()) {
        return 1;
    }
    // The common part first, as every feature does: a unit change must reach the blend's
    // annotations and alternate features too.
    (void)m3dFeatGenC::scale(factor);
    if (hasChamfer()) {
        (void)getChamfer().scale(factor);
    } else {
        (void)getRound().scale(factor);
    }
    const m3dFeatBlendSelectionC selection = getSelection();
    static_cast<const m3dGeomOpBaseC&>(selection).scaleChildren(factor, mzComStringC());
    return 1;
}

int32_t m3dFeatBlendC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dFeatBlendC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    if (!hasNode()) {
        return 1;
    }
    (void)m3dFeatGenC::transform(matrix);
    if (hasChamfer()) {
        (void)getChamfer().transform(matrix);
    } else {
        (void)getRound().transform(matrix);
    }
    const m3dFeatBlendSelectionC selection = getSelection();
    static_cast<const m3dGeomOpBaseC&>(selection).transformChildren(matrix, mzComStringC());
    return 1;
}
