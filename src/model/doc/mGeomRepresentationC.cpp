// mGeomRepresentationC: the representation operations handed to the class registered for the
// node's tag (see mGeomRepresentationC.h).

#include "model/doc/mGeomRepresentationC.h"

int32_t mGeomRepresentationC::scale(double factor) {
    // The lambda receives the registered class's object bound to this node, so the virtual call
    // reaches that class's override. The 0 is the answer when no class takes the node.
    return dispatchByTag(*this, 0, [&](mGeomRepresentationC& p) { return p.scale(factor); });
}

int32_t mGeomRepresentationC::transform(const matrixC4x4<double>& matrix) {
    return dispatchByTag(*this, 0, [&](mGeomRepresentationC& p) { return p.transform(matrix); });
}

void mGeomRepresentationC::setUnitBase(double unitBase, bool recursive) {
    // The dispatch passes a result through, so an operation without one answers this constant on
    // both paths.
    constexpr int32_t kNoResult = 0;
    (void)dispatchByTag(*this, kNoResult, [&](mGeomRepresentationC& p) {
        p.setUnitBase(unitBase, recursive);
        return kNoResult;
    });
}

metaObjectC mGeomRepresentationC::getContent() {
    return dispatchByTag(*this, metaObjectC(),
                         [](mGeomRepresentationC& p) { return p.getContent(); });
}

mzComStringC mGeomRepresentationC::contentTypeName() {
    // The call is virtual: a derived class answers with its own content, the base goes through the
    // dispatch.
    const metaObjectC content = getContent();
    return content.typeName();
}
