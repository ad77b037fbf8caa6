// mMeshAsmC: the size box of a mesh assembly gathered from its members (see mMeshAsmC.h).

#include "model/mesh/mMeshAsmC.h"

#include "model/mesh/internal/meshKeys.h"
#include "model/mesh/internal/meshValues.h"
#include "model/mesh/mMeshMembersC.h"
#include "model/mesh/mMeshSizeC.h"

#include <algorithm>

namespace {

void widen(vec3d& low, vec3d& high, const vec3d& point) {
    low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
}

// Widens low and high by the member's document box as placed by the member: all eight corners
// are mapped, so a rotated member is still bounded. A member without document, or whose document
// has no present box, bounds nothing; nothing is created on the document.
void widenByMember(mMeshMemberC& member, vec3d& low, vec3d& high) {
    const mMeshDocC document = member.getDocument();
    const metaTreePtrT size = document.object().childNamedAt(mzComStringC(meshKeys::kMeshSize));
    vec3d a;
    vec3d b;
    if (size == 0 || !mMeshSizeC(size, 0).presentBox(&a, &b)) {
        return;
    }
    const matrixC4x4<double> placement = member.getPlacement();
    for (int32_t i = 0; i < 8; ++i) {
        const vec3d corner((i & 1) != 0 ? b.x : a.x, (i & 2) != 0 ? b.y : a.y,
                           (i & 4) != 0 ? b.z : a.z);
        widen(low, high, transformPoint(corner, placement));
    }
}

} // namespace

void mMeshAsmC::updateSize() {
    if (object().hasNode() == 0) {
        return;
    }
    vec3d low(meshValues::kEmptyLow);
    vec3d high(meshValues::kEmptyHigh);
    const mMeshMembersC members = getMembers();
    // The count is read again after every member: reading a member may add children.
    for (int32_t i = 0; i < members.getCount(); ++i) {
        mMeshMemberC member = members.getMember(i);
        widenByMember(member, low, high);
    }
    getSize().setBox(low, high);
}
