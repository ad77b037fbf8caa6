// mMeshAsmC: the unit base, transform and scale of a mesh assembly and the scaling of its member
// placements (see mMeshAsmC.h).

#include "model/mesh/mMeshAsmC.h"

#include "model/mesh/internal/meshKeys.h"
#include "model/mesh/internal/meshRefusals.h"
#include "model/mesh/internal/meshValues.h"
#include "model/mesh/mMeshDocPoolC.h"
#include "model/mesh/mMeshMembersC.h"
#include "model/mesh/mMeshSizeC.h"

namespace {

// The matrix's translation row times the factor, all sixteen values written back.
void scaleTranslation(metaObjMatrix4x4C matrixNode, double factor) {
    matrixC4x4<double> matrix = matrixNode.getMatrix();
    matrix.m[3][0] *= factor;
    matrix.m[3][1] *= factor;
    matrix.m[3][2] *= factor;
    matrixNode.setMatrix(matrix);
}

// The size box and the member list, the nodes an assembly's own level writes (0 when absent).
metaTreePtrT sizeNode(const metaObjectC& assembly) {
    return assembly.childNamedAt(mzComStringC(meshKeys::kMeshSize));
}

metaTreePtrT membersNode(const metaObjectC& assembly) {
    return assembly.childNamedAt(mzComStringC(meshKeys::kMembers));
}

} // namespace

void mMeshAsmC::setUnitBase(double unitBase, bool recursive) {
    if (unitBase == 0.0 || meshRefusals::refusesUnitBase("mMeshAsmC::setUnitBase", unitBase)) {
        return;
    }
    // Checked before anything is written, over the whole tree (the member documents with it): a
    // rescale the numbers would not survive finite is refused, and no unit base changes.
    const metaTreePtrT prefsNode = object().childNamedAt(mzComStringC(meshKeys::kMeshAsmPrefs));
    const double stored =
        meshValues::effectiveUnitBase(mDocumentPrefsC(prefsNode, 0).readUnitBase());
    if (meshRefusals::refusesFactorFor("mMeshAsmC::setUnitBase", {object().getNodeHandle()},
                                       stored / unitBase)) {
        return;
    }
    mMeshAsmPrefsC preferences = getAsmPreferences();
    preferences.setUnitBaseValue(unitBase);
    if (stored != unitBase) {
        scaleMemberPlacements(stored / unitBase);
    }
    if (!recursive) {
        return;
    }
    // The pool documents keep their own unit bases: each is told the new one and converts its
    // own lengths; a shared one already holds it from its second visit on.
    const mMeshMembersC members = getMembers();
    const int32_t count = members.getCount();
    for (int32_t i = 0; i < count; ++i) {
        members.getMember(i).getDocument().setUnitBase(unitBase, recursive);
    }
}

void mMeshAsmC::transform(const matrixC4x4<double>& matrix) {
    // Only the size box and the member placements are written.
    if (object().hasNode() == 0 ||
        meshRefusals::refusesMatrixFor("mMeshAsmC::transform",
                                       {sizeNode(object()), membersNode(object())}, matrix)) {
        return;
    }
    transformSizeIfPresent(matrix);
    const mMeshMembersC members = getMembers();
    const int32_t count = members.getCount();
    for (int32_t i = 0; i < count; ++i) {
        mMeshMemberC member = members.getMember(i);
        member.setPlacement(meshValues::product(member.getPlacement(), matrix));
    }
}

void mMeshAsmC::scale(double factor) {
    if (object().hasNode() == 0 ||
        meshRefusals::refusesFactorFor("mMeshAsmC::scale", {object().getNodeHandle()}, factor)) {
        return;
    }
    scaleMemberPlacements(factor);
    const mMeshDocPoolC pool = getDocPool();
    const int32_t count = pool.count();
    for (int32_t i = 0; i < count; ++i) {
        pool.getDocument(i).scale(factor);
    }
}

void mMeshAsmC::scaleMemberPlacements(double factor) {
    if (object().hasNode() == 0 ||
        meshRefusals::refusesFactorFor("mMeshAsmC::scaleMemberPlacements",
                                       {sizeNode(object()), membersNode(object())}, factor)) {
        return;
    }
    const mMeshMembersC members = getMembers();
    const int32_t count = members.getCount();
    for (int32_t i = 0; i < count; ++i) {
        mMeshMemberC member = members.getMember(i);
        scaleTranslation(member.getMat(), factor);
        scaleTranslation(member.getExpMat(), factor);
    }
    transformSizeIfPresent(meshValues::scaleMatrix(factor));
}
