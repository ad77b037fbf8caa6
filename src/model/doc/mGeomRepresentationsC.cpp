// mGeomRepresentationsC: the scale, transform and unit base handed on to every representation of
// the list through the class registered for its tag (see mGeomRepresentationsC.h).

#include "model/doc/mGeomRepresentationsC.h"

#include "model/meta/forEachChildByTag.h"

namespace {

// Every representation child, each through its class; the results are not used.
template <class Call> void forEachRepresentation(const mGeomRepresentationsC& list, Call call) {
    forEachChildByTag<mGeomRepresentationC>(
        list, [](metaTreePtrT) { return true; }, call);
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
