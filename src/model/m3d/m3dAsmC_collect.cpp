// m3dAsmC: the cosmetic sketches and axes of the member documents gathered in the assembly's
// coordinates (see m3dAsmC.h).

#include "model/m3d/m3dAsmC.h"

#include "model/m3d/m3dCosSketchRetC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dMembersC.h"
#include "model/m3d/matrixC4x4.h"

namespace {

// Calls visit(document, P, reference·P⁻¹) for every member in order, the count taken once, P the
// member's placement ("MAT" appended when missing). The members are a local view: a member
// holding a sub-assembly rebinds the prototype that runs this loop, and binds it back before it
// returns.
template <class Visit>
void forEachMemberFrame(metaTreePtrT assembly, const matrixC4x4<double>& reference, Visit visit) {
    const m3dMembersC members(assembly, 0);
    const int32_t count = members.getMemberCount();
    for (int32_t i = 0; i < count; ++i) {
        m3dMemberC member = members.getMember(i);
        const matrixC4x4<double> placement = getTransformMatrix(member);
        matrixC4x4<double> inverse;
        (void)invertRigidMatrix4x4(placement, inverse);
        matrixC4x4<double> local;
        // reference·P⁻¹: the reference as the member document sees it.
        (void)multiplyMatrix4x4(inverse, local, reference);
        m3dDocumentC document = member.getDocument();
        visit(document, placement, local);
    }
}

} // namespace

void m3dAsmC::collectCosmeticSketches(const matrixC4x4<double>& reference,
                                      metaObjKeyContainerC& out) {
    forEachMemberFrame(getNodeHandle(), reference,
                       [&](m3dDocumentC& document, const matrixC4x4<double>& placement,
                           const matrixC4x4<double>& local) {
                           const int32_t before = countCosmeticSketchResults(out);
                           document.collectCosmeticSketches(local, out);
                           for (int32_t j = before; j < countCosmeticSketchResults(out); ++j) {
                               m3dCosSketchRetC copy = getCosmeticSketchResult(out, j);
                               matrixC4x4<double> moved;
                               // MAT·P: from the document's coordinates into the assembly's.
                               (void)multiplyMatrix4x4(placement, moved, getTransformMatrix(copy));
                               setTransformMatrix(copy, moved);
                           }
                       });
}

void m3dAsmC::collectDocumentAxes(const matrixC4x4<double>& reference, pageMemC<featureAxisS>& out,
                                  bool all) {
    forEachMemberFrame(getNodeHandle(), reference,
                       [&](m3dDocumentC& document, const matrixC4x4<double>& placement,
                           const matrixC4x4<double>& local) {
                           const uint64_t before = out.count();
                           document.collectDocumentAxes(local, out, all);
                           for (uint64_t j = before; j < out.count(); ++j) {
                               transformAxisRecord(out.at(j), placement);
                           }
                       });
}
