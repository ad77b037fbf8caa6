// m3dMatesC: its mates by index, its assembly, its scale and transform, and its registration as
// the class of "MATES" nodes (see m3dMatesC.h).

#include "model/m3d/m3dMatesC.h"

#include "model/m3d/m3dAsmC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dMatesC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dMatesC>);
}

m3dMateC m3dMatesC::mateAt(int32_t index, int32_t* found) const {
    return m3dMateC(childAt(index, found), 0);
}

m3dAsmC m3dMatesC::getAssembly() const {
    return m3dAsmC(m3dGeomOpBaseC::parent(), 0);
}

int32_t m3dMatesC::scale(double factor) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this), "m3dMatesC::scale",
                                     factor);
    if (arguments.refused()) {
        return 0;
    }
    return scaleListChildren(factor);
}

int32_t m3dMatesC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dMatesC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    return transformListChildren(matrix);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dMatesCInM3dGeomOpBaseC, m3dMatesC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
