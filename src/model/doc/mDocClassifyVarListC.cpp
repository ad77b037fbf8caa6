// mDocClassifyVarListC: the list of an id info, appending, and the search by field (see
// mDocClassifyVarListC.h).

#include "model/doc/mDocClassifyVarListC.h"

#include "model/doc/mDocClassifyIdInfoC.h"

#include "model/meta/metaNodeCompareInterfaceC.h"
#include "model/meta/metaObjStrC.h"

mDocClassifyVarListC::mDocClassifyVarListC(mDocClassifyIdInfoC& idInfo)
    : metaObjKeyContainerTemplateC(idInfo.childByKey(keyword()), 0) {}

mDocClassifyVarInfoC mDocClassifyVarListC::add() {
    return mDocClassifyVarInfoC(addNamedChild(mDocClassifyVarInfoC::keyword(), metaObjectC(), 0),
                                0);
}

mDocClassifyVarInfoC mDocClassifyVarListC::findVariable(const mzComStringC& fieldTag,
                                                        const mzComStringC& fieldValue) const {
    if (hasNode() == 0) {
        return mDocClassifyVarInfoC();
    }
    // Owned by this scope: the pattern never joins a tree and is released on every path.
    mDocClassifyVarInfoC pattern = newVarInfo(1);
    metaObjStrC(pattern.childByKey(fieldTag), 0).setString(fieldValue);
    return mDocClassifyVarInfoC(findChildMatching(*this, pattern), 0);
}

mDocClassifyVarInfoC mDocClassifyVarListC::newVarInfo(int32_t owns) {
    metaObjectC made = createKeyNode(mDocClassifyVarInfoC::keyword(), 0);
    return mDocClassifyVarInfoC(made.getNodeHandle(), owns);
}

bool mDocClassifyVarListC::isVarInfo(metaTreePtrT node) {
    return node != 0 && metaObjectC(node, 0).hasTag(mDocClassifyVarInfoC::keyword()) != 0;
}
