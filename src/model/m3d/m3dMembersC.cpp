// m3dMembersC: the assembly of the list, the scale of its members and the transform of their
// placements (see m3dMembersC.h).

#include "model/m3d/m3dMembersC.h"

#include "model/m3d/m3dAsmC.h"

m3dAsmC m3dMembersC::getAssembly() const {
    return m3dAsmC(getNodeHandle(), 0);
}

pageMemC<metaTreePtrT> m3dMembersC::memberNodes() const {
    pageMemC<metaTreePtrT> nodes;
    (void)collectByKey(m3dMemberC::keyword(), nodes);
    return nodes;
}

int32_t m3dMembersC::scale(double factor) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dMembersC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    scaleChildren(factor, m3dMemberC::keyword());
    return 1;
}

int32_t m3dMembersC::transformPlacements(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dMembersC::transformPlacements", matrix);
    if (arguments.refused()) {
        return 0;
    }
    const pageMemC<metaTreePtrT> nodes = memberNodes();
    for (uint64_t i = 0; i < nodes.count(); ++i) {
        m3dMemberC(nodes.at(i), 0).transformPlacement(matrix);
    }
    return 1;
}
