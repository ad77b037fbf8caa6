// m3dGeomOpBaseC: the walk that scales or transforms the children of a node through the classes
// registered for their tags, and the standard children every 3D object may carry (see
// m3dGeomOpBaseC.h).

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/m3d/m3dAnnotationSetsC.h"

#include "model/meta/facadeBindingGuard.h"
#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

namespace {

bool isSelected(metaTreePtrT child, const mzComStringC& keyword) {
    return keyword.isEmpty() || (metaApi::isNameNode(child) && metaApi::getTag(child) == keyword);
}

// Calls the operation on the calling thread's prototype of each selected child's class, bound to
// the child for the call. The enumerator is frozen: the operations add children and rewrite
// values below the walked chain (which moves the tree's modification stamp), and the walk must
// still go on along the same siblings. A child whose tag has no class is skipped.
template <class Call>
void forEachRegisteredChild(const m3dGeomOpBaseC& self, const mzComStringC& keyword, Call call) {
    metaObjEnumC walk = metaObjEnumC::begin(self, true);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        const metaTreePtrT child = walk.current();
        if (child == 0) {
            break;
        }
        if (!isSelected(child, keyword)) {
            continue;
        }
        const metaObjectPrototypeLeaseC lease = facadeOfNode(child);
        m3dGeomOpBaseC* prototype = lease.as<m3dGeomOpBaseC>();
        if (prototype == nullptr) {
            continue;
        }
        const facadeBindingGuard binding(prototype, child);
        (void)call(*prototype); // the walk does not use the children's results
    }
}

} // namespace

void m3dGeomOpBaseC::scaleChildren(double factor, const mzComStringC& keyword) const {
    forEachRegisteredChild(*this, keyword, [&](m3dGeomOpBaseC& p) { return p.scale(factor); });
}

void m3dGeomOpBaseC::transformChildren(const matrixC4x4<double>& matrix,
                                       const mzComStringC& keyword) const {
    forEachRegisteredChild(*this, keyword, [&](m3dGeomOpBaseC& p) { return p.transform(matrix); });
}

int32_t m3dGeomOpBaseC::scaleListChildren(double factor) const {
    scaleChildren(factor, mzComStringC());
    return 1;
}

int32_t m3dGeomOpBaseC::transformListChildren(const matrixC4x4<double>& matrix) const {
    transformChildren(matrix, mzComStringC());
    return 1;
}

m3dAnnotationSetsC m3dGeomOpBaseC::getAnnotationSets() {
    return m3dAnnotationSetsC(childByKey(m3dAnnotationSetsC::keyword()), 0);
}

bool m3dGeomOpBaseC::hasAnnotationSets() const {
    return hasChildNamed(m3dAnnotationSetsC::keyword()) != 0;
}

mObjMatrix4x4C m3dGeomOpBaseC::getMatrixNode() {
    return mObjMatrix4x4C(childByKey(mObjMatrix4x4C::keyword()), 0);
}

mzComStringC& m3dGeomOpBaseC::getName(mzComStringC& text, int32_t* found) {
    int32_t read = 0;
    text = metaObjStrC(childByName("NAME"), 0).getString(&read);
    if (found != nullptr) {
        *found = read;
    }
    return text;
}
