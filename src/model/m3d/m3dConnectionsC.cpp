// m3dConnectionsC: the lookups of connection points, their scale and transform, and its
// registration as the class of "CONNECT" nodes (see m3dConnectionsC.h).

#include "model/m3d/m3dConnectionsC.h"

#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dConnectionsC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dConnectionsC>);
}

int32_t m3dConnectionsC::countConnPoints() const {
    return count();
}

m3dConnPointC m3dConnectionsC::getConnPoint(int32_t index) const {
    return at(index);
}

m3dConnPointC m3dConnectionsC::findByName(const mzComStringC& name) const {
    // Frozen: reading a point's name may append an empty "NAME" below it.
    metaObjEnumC walk = metaObjEnumC::begin(static_cast<const m3dGeomOpBaseC&>(*this), true);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        const metaTreePtrT child = walk.current();
        if (child == 0) {
            break;
        }
        if (!isConnPointNode(child)) {
            continue;
        }
        m3dConnPointC point(child, 0);
        if (metaObjStrC(point.childByName("NAME"), 0).getString() == name) {
            return point;
        }
    }
    return m3dConnPointC();
}

int32_t m3dConnectionsC::scale(double factor) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dConnectionsC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    scaleChildren(factor, m3dConnPointC::keyword());
    return 1;
}

int32_t m3dConnectionsC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dConnectionsC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    transformChildren(matrix, m3dConnPointC::keyword());
    return 1;
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dConnectionsCInM3dGeomOpBaseC, m3dConnectionsC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
