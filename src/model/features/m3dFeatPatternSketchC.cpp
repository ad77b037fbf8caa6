// m3dFeatPatternSketchC: the point list and rotation centre of a pattern sketch, its scale, and its
// registration as the class of "FPSKETCH" nodes (see m3dFeatPatternSketchC.h).

#include "model/features/m3dFeatPatternSketchC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Scaling checks the factor before it touches the node, then carries it through the base sketch,
// the layout points and, if present, the rotation centre.
VORMNX_MODEL_CLASS_ROW(kM3dFeatPatternSketchCInM3dGeomOpBaseC, m3dFeatPatternSketchC,
                       m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace

m3dFeatPatternSketchPointsC m3dFeatPatternSketchC::getSketchPoints() {
    if (!hasNode()) {
        return m3dFeatPatternSketchPointsC(0, 0);
    }
    return m3dFeatPatternSketchPointsC(childByKey(m3dFeatPatternSketchPointsC::keyword()), 0);
}

// The lookup appends the child when it is missing, so a caller that only wants to know whether one
// exists asks hasRotCenterPoint first.
m3dFeatPatternRotCenterPointC m3dFeatPatternSketchC::getRotCenterPoint() {
    if (!hasNode()) {
        return m3dFeatPatternRotCenterPointC(0, 0);
    }
    return m3dFeatPatternRotCenterPointC(childByKey(m3dFeatPatternRotCenterPointC::keyword()), 0);
}

bool m3dFeatPatternSketchC::hasRotCenterPoint() const {
    return hasChildNamed(m3dFeatPatternRotCenterPointC::keyword()) != 0;
}

int32_t m3dFeatPatternSketchC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dFeatPatternSketchC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    // An accepted factor on an empty façade counts as success with nothing to scale.
    if (!hasNode()) {
        return 1;
    }
    m3dSketchBaseC::scale(factor);
    scalePointList2d(getSketchPoints(), factor);
    // Without this test, scaling would add a rotation centre to a sketch that has none.
    if (hasRotCenterPoint()) {
        scaleDoubleList(getRotCenterPoint(), factor);
    }
    return 1;
}
