// Indexed access to the "POINT3D" children of a point list (see pointListAccess.h).

#include "model/m3d/pointListAccess.h"

mObjPoint3dC getPoint3dAt(const metaObjKeyContainerC& list, int32_t index) {
    if (index < 0) {
        return mObjPoint3dC();
    }
    return mObjPoint3dC(list.childByKeyNr(index, mObjPoint3dC::keyword()), 0);
}

void setPoint3dAt(const metaObjKeyContainerC& list, int32_t index, const vectorC3d<double>& point) {
    mObjPoint3dC target = getPoint3dAt(list, index);
    if (target.hasNode() != 0) {
        target.setPoint(point);
    }
}
