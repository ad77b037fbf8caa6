// The expression references of a part: their children and the lookup by target (see
// m3dPartExprC.h).

#include "model/m3d/m3dPartExprC.h"

#include "model/meta/metaObjStrC.h"

metaObjectRefC m3dPartExprRefC::getReference() {
    return metaObjectRefC(childByName("MOREF"), 0);
}

mzComStringC m3dPartExprRefC::getExpression() {
    return metaObjStrC(childByName("EXPR"), 0).getString();
}

m3dPartEpxrRefDependVarsC m3dPartExprRefC::getDependVars() {
    return m3dPartEpxrRefDependVarsC(childByKey(m3dPartEpxrRefDependVarsC::keyword()), 0);
}

m3dPartExprRefC m3dPartExprRefsC::findByTarget(metaTreePtrT node) const {
    // A reference without target resolves to node 0, which must not match a search for node 0.
    if (node == 0) {
        return m3dPartExprRefC();
    }
    const int32_t references = count();
    for (int32_t i = 0; i < references; ++i) {
        m3dPartExprRefC reference = getExprRef(i);
        if (reference.getReference().getTarget() == node) {
            return reference;
        }
    }
    return m3dPartExprRefC();
}
