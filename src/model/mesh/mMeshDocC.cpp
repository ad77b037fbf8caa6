// mMeshDocC: the lookup of a mesh document's class and the document operations handed to it
// (see mMeshDocC.h).

#include "model/mesh/mMeshDocC.h"

#include "model/mesh/internal/meshKeys.h"
#include "model/mesh/mMeshSizeC.h"

#include "model/meta/metaTreeApi.h"

mMeshDocC* mMeshDocC::prototypeForTag(const mzComStringC& tag) {
    metaObjectC* prototype =
        metaObjectInterfaceHlpGlbC::instance()->findInterfaceHelper(familyIndex(), tag);
    return dynamic_cast<mMeshDocC*>(prototype);
}

mMeshDocFacadeS mMeshDocC::facadeOfNode(metaTreePtrT node) {
    mMeshDocFacadeS facade;
    facade.node = node;
    if (metaApi::isNameNode(node)) {
        facade.prototype = prototypeForTag(metaApi::getTag(node));
    }
    return facade;
}

mMeshSizeC mMeshDocC::getSize() {
    return mMeshSizeC(object().childByName(meshKeys::kMeshSize), 0);
}

void mMeshDocC::transformSizeIfPresent(const matrixC4x4<double>& matrix) {
    // An absent size box stays absent: moving a document adds no empty "MESHSIZE".
    const metaTreePtrT size = object().childNamedAt(mzComStringC(meshKeys::kMeshSize));
    if (size != 0) {
        mMeshSizeC(size, 0).transform(matrix);
    }
}

bool mMeshDocC::isAssembly() const {
    return object().hasTag(mzComStringC(meshKeys::kMeshAsm)) != 0;
}

bool mMeshDocC::isPart() const {
    return object().hasTag(mzComStringC(meshKeys::kMeshPart)) != 0;
}

void mMeshDocC::setUnitBase(double unitBase, bool recursive) {
    constexpr int32_t kNoResult = 0;
    (void)dispatchByTag(*this, kNoResult, [&](mMeshDocC& p) {
        p.setUnitBase(unitBase, recursive);
        return kNoResult;
    });
}

void mMeshDocC::transform(const matrixC4x4<double>& matrix) {
    constexpr int32_t kNoResult = 0;
    (void)dispatchByTag(*this, kNoResult, [&](mMeshDocC& p) {
        p.transform(matrix);
        return kNoResult;
    });
}

void mMeshDocC::scale(double factor) {
    constexpr int32_t kNoResult = 0;
    (void)dispatchByTag(*this, kNoResult, [&](mMeshDocC& p) {
        p.scale(factor);
        return kNoResult;
    });
}

mMeshPrefsC mMeshDocC::getPreferences() {
    return dispatchByTag(*this, mMeshPrefsC(), [](mMeshDocC& p) { return p.getPreferences(); });
}
