// m3dAnnotationSetsC: the sets by position and by kind, their scale and transform, and its
// registration as the class of "ANNOTATIONSETS" nodes (see m3dAnnotationSetsC.h).

#include "model/m3d/m3dAnnotationSetsC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Gives access to the annotation sets under one node, by position or by kind, and passes searches,
// scales and transforms down to them.
mzComStringC m3dAnnotationSetsC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationSetsC>);
}

m3dAnnotationSetC m3dAnnotationSetsC::getSet(int32_t index) const {
    return at(index);
}

// Not const because a missing set is added to the tree; to look without changing anything, go
// through getSet. The cast selects the geometry part, whose childByKey works by tag.
m3dAnnotationSetC m3dAnnotationSetsC::getSetOfKind(const mzComStringC& kind) {
    return m3dAnnotationSetC(static_cast<m3dGeomOpBaseC&>(*this).childByKey(kind), 0);
}

// Calling this twice with one kind leaves two sets of it, and getSetOfKind then still answers the
// first.
m3dAnnotationSetC m3dAnnotationSetsC::addSet(const mzComStringC& kind) {
    return m3dAnnotationSetC(static_cast<m3dGeomOpBaseC&>(*this).addChild(kind), 0);
}

pageMemC<m3dAnnotationC> m3dAnnotationSetsC::findByFacdName(const char* className) const {
    pageMemC<m3dAnnotationC> found;
    for (int32_t i = 0; i < count(); ++i) {
        // Sets without a match add nothing: three sets with 2, 0 and 1 matches give 3 entries, in
        // set order.
        found.appendAll(getSet(i).findByFacdName(className));
    }
    return found;
}

int32_t m3dAnnotationSetsC::scale(double factor) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationSetsC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    return scaleListChildren(factor);
}

int32_t m3dAnnotationSetsC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationSetsC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    // Each set is reached through its registered class.
    return transformListChildren(matrix);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationSetsCInM3dGeomOpBaseC, m3dAnnotationSetsC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
