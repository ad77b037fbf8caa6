// m3dGeomOpBaseC: the base-feature reference and the face colour of a pattern, and the part that
// holds a node's collection (see m3dGeomOpBaseC.h).

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dFeatPatternBaseFeatC.h"

#include "model/m3d/m3dPartC.h"

m3dFeatPatternBaseFeatC m3dGeomOpBaseC::getPatternBaseFeature() {
    if (!hasNode()) {
        return m3dFeatPatternBaseFeatC();
    }
    return m3dFeatPatternBaseFeatC(childByName("FPBASEFEAT"), 0);
}

bool m3dGeomOpBaseC::getPatternFaceColour(double (&colour)[3]) {
    if (getFaceColour(colour)) {
        return true;
    }
    m3dFeatGenC base = m3dFeatGenC(getNodeHandle(), 0).getBaseFeature();
    return base.hasNode() && base.getFaceColour(colour);
}

m3dPartC m3dGeomOpBaseC::getParentPart() const {
    return m3dPartC::ofParentNode(*this);
}
