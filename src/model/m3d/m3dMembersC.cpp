// m3dMembersC: the assembly of the list and the scale of its members (see m3dMembersC.h).

#include "model/m3d/m3dMembersC.h"

#include "model/m3d/m3dAsmC.h"

m3dAsmC m3dMembersC::getAssembly() const {
    return m3dAsmC(getNodeHandle(), 0);
}

int32_t m3dMembersC::scale(double factor) {
    if (refusesScaleFactor("m3dMembersC::scale", factor)) {
        return 0;
    }
    scaleChildren(factor, m3dMemberC::keyword());
    return 1;
}
