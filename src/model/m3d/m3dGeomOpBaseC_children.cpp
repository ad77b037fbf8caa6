// m3dGeomOpBaseC: the walk that scales or transforms the children of a node through the classes
// registered for their tags, and the standard children every 3D object may carry (see
// m3dGeomOpBaseC.h).

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/m3d/m3dAnnotationSetsC.h"

#include "model/meta/forEachChildByTag.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

namespace {

// The walk of scaleChildren and transformChildren: every child whose tag equals the keyword (any
// child for the empty keyword), each through its class; the children's results are not used.
template <class Call>
void forEachRegisteredChild(const m3dGeomOpBaseC& self, const mzComStringC& keyword, Call call) {
    forEachChildByTag<m3dGeomOpBaseC>(
        self,
        [&](metaTreePtrT child) { return keyword.isEmpty() || metaApi::getTag(child) == keyword; },
        [&](m3dGeomOpBaseC& p) { (void)call(p); });
}

} // namespace

bool m3dGeomOpBaseC::scaleChildren(double factor, const mzComStringC& keyword) const {
    const geomOpArgumentsC arguments(*this, "m3dGeomOpBaseC::scaleChildren", factor);
    if (arguments.refused()) {
        return false;
    }
    forEachRegisteredChild(*this, keyword, [&](m3dGeomOpBaseC& p) { return p.scale(factor); });
    return true;
}

bool m3dGeomOpBaseC::transformChildren(const matrixC4x4<double>& matrix,
                                       const mzComStringC& keyword) const {
    const geomOpArgumentsC arguments(*this, "m3dGeomOpBaseC::transformChildren", matrix);
    if (arguments.refused()) {
        return false;
    }
    forEachRegisteredChild(*this, keyword, [&](m3dGeomOpBaseC& p) { return p.transform(matrix); });
    return true;
}

int32_t m3dGeomOpBaseC::scaleListChildren(double factor) const {
    return scaleChildren(factor, mzComStringC()) ? 1 : 0;
}

int32_t m3dGeomOpBaseC::transformListChildren(const matrixC4x4<double>& matrix) const {
    return transformChildren(matrix, mzComStringC()) ? 1 : 0;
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

mzComStringC geomOpName(m3dGeomOpBaseC& object) {
    mzComStringC name;
    object.getName(name);
    return name;
}

mzComStringC& m3dGeomOpBaseC::getName(mzComStringC& text, int32_t* found) {
    int32_t read = 0;
    text = metaObjStrC(childByName("NAME"), 0).getString(&read);
    if (found != nullptr) {
        *found = read;
    }
    return text;
}
