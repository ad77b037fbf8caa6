// mGeomRepresentationsC: the scale, transform and unit base handed on to every representation of
// the list through the class registered for its tag (see mGeomRepresentationsC.h).

#include "model/doc/mGeomRepresentationsC.h"

#include "model/meta/facadeBindingGuard.h"
#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaTreeApi.h"

namespace {

// Calls the operation on the calling thread's prototype of each child's class, bound to the child
// for the call. The enumerator is frozen: the operations rewrite values and add nodes below the
// walked chain (which moves the tree's modification stamp), and the walk must still go on along
// the same siblings.
template <class Call> void forEachRepresentation(const mGeomRepresentationsC& list, Call call) {
    const int32_t family = mGeomRepresentationC::familyIndex(mGeomRepresentationC::kFamilyName);
    metaObjEnumC walk = metaObjEnumC::begin(list, true);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        const metaTreePtrT child = walk.current();
        if (child == 0) {
            break;
        }
        if (!metaApi::isNameNode(child)) {
            continue;
        }
        const metaObjectPrototypeLeaseC lease(family, metaApi::getTag(child));
        mGeomRepresentationC* prototype = lease.as<mGeomRepresentationC>();
        if (prototype == nullptr) {
            continue;
        }
        const facadeBindingGuard binding(prototype, child);
        call(*prototype);
    }
}

} // namespace

int32_t mGeomRepresentationsC::forEachSlot0(double factor) const {
    forEachRepresentation(*this, [&](mGeomRepresentationC& p) { (void)p.scale(factor); });
    return 1;
}

int32_t mGeomRepresentationsC::forEachSlot1(const matrixC4x4<double>& matrix) const {
    forEachRepresentation(*this, [&](mGeomRepresentationC& p) { (void)p.transform(matrix); });
    return 1;
}

void mGeomRepresentationsC::forEachSlot2(double unitBase, bool recursive) const {
    forEachRepresentation(*this,
                          [&](mGeomRepresentationC& p) { p.setUnitBase(unitBase, recursive); });
}
