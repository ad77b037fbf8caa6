// m3dGeomOpBaseC: the dispatch of scale and transform by the node's tag, and the prototype
// lookups of the family (see m3dGeomOpBaseC.h).

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaTreeApi.h"

int32_t m3dGeomOpBaseC::scale(double factor) {
    return dispatchByTag(*this, 0, [&](m3dGeomOpBaseC& p) { return p.scale(factor); });
}

int32_t m3dGeomOpBaseC::transform(const matrixC4x4<double>& matrix) {
    return dispatchByTag(*this, 0, [&](m3dGeomOpBaseC& p) { return p.transform(matrix); });
}

metaObjectPrototypeLeaseC geomOpPrototypeForTag(const mzComStringC& keyword) {
    return metaObjectPrototypeLeaseC(m3dGeomOpBaseC::familyIndex(m3dGeomOpBaseC::kFamilyName),
                                     keyword);
}

metaObjectPrototypeLeaseC facadeOfNode(metaTreePtrT node) {
    if (!metaApi::isNameNode(node)) {
        return metaObjectPrototypeLeaseC();
    }
    return geomOpPrototypeForTag(metaApi::getTag(node));
}
