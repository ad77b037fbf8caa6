// m3dMateC: whether the two connection points of a mate face each other in its assembly (see
// m3dMateC.h).

#include "model/m3d/m3dMateC.h"

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dMatesC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/matrixC4x4.h"

namespace {

enum alignmentE : int32_t { kUnresolved = 0, kOpposed = 1, kNotOpposed = 2 };

// The point's frame in the assembly: its "MAT" (appended when missing) times its member's
// placement.
matrixC4x4<double> frameInAssembly(m3dConnPointC& point, const matrixC4x4<double>& placement) {
    matrixC4x4<double> frame;
    return multiplyMatrix4x4(placement, frame, getTransformMatrix(point));
}

vec3d thirdAxis(const matrixC4x4<double>& m) {
    return vec3d(m.m[2][0], m.m[2][1], m.m[2][2]);
}

} // namespace

int32_t m3dMateC::getAlignment() {
    const m3dAsmC assembly = getMates().getAssembly();
    if (!assembly.isAssembly()) {
        return kUnresolved;
    }
    m3dMemberC firstMember;
    m3dMemberC secondMember;
    (void)findMembers(firstMember, secondMember);
    matrixC4x4<double> firstPlacement;
    matrixC4x4<double> secondPlacement;
    if (!absolutePlacement(firstMember, assembly, firstPlacement) ||
        !absolutePlacement(secondMember, assembly, secondPlacement)) {
        return kUnresolved;
    }
    m3dConnPointC firstPoint;
    m3dConnPointC secondPoint;
    if (!resolveConnectionPoints(firstPoint, secondPoint)) {
        return kUnresolved;
    }
    const double d = dot3(thirdAxis(frameInAssembly(firstPoint, firstPlacement)),
                          thirdAxis(frameInAssembly(secondPoint, secondPlacement)));
    return d < 0.0 ? kOpposed : kNotOpposed;
}
