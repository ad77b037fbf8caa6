// m3dGeomOpBaseC: the accessors of a mirror feature, and the name of a mirror's base feature
// (see m3dGeomOpBaseC.h and m3dFeatMirrorBaseFeatC.h).

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/features/m3dFeatMirrorBaseFeatC.h"

#include "model/meta/metaObjStrC.h"

mzComStringC m3dFeatMirrorBaseFeatC::getFeatureName() {
    if (!hasNode()) {
        return mzComStringC();
    }
    return metaObjStrC(childByName("NAME"), 0).getString();
}

m3dFeatMirrorBaseFeatsC m3dGeomOpBaseC::getMirrorBaseFeatures() {
    if (!hasNode()) {
        return m3dFeatMirrorBaseFeatsC();
    }
    return m3dFeatMirrorBaseFeatsC(childByKey(m3dFeatMirrorBaseFeatsC::keyword()), 0);
}

mzComStringC m3dGeomOpBaseC::getMirrorPlaneName(int32_t* found) {
    if (!hasNode()) {
        if (found != nullptr) {
            *found = 0;
        }
        return mzComStringC();
    }
    return metaObjStrC(childByName("MIRRORPLANENAME"), 0).getString(found);
}
