// m3dFeatPatternC: the pattern's scale, transform, axes, solid operation and references, and its
// registrations as the class of "FEATPATTERN" nodes (see m3dFeatPatternC.h).

#include "model/features/m3dFeatPatternC.h"

#include "model/features/featPatternUnroll.h"
#include "model/features/m3dFeatPatternBaseFeatC.h"
#include "model/features/m3dFeatPatternSketchC.h"
#include "model/features/m3dPlaneC.h"

#include "model/m3d/m3dAnnotationSetsC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
VORMNX_MODEL_CLASS_ROW(kM3dFeatPatternCInM3dFeatGenC, m3dFeatPatternC, m3dFeatGenC, m3dFeatGenC);
VORMNX_MODEL_CLASS_ROW(kM3dFeatPatternCInM3dGeomOpBaseC, m3dFeatPatternC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace

int32_t m3dFeatPatternC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dFeatPatternC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    if (!hasNode()) {
        return 1;
    }
    if (hasAnnotationSets()) {
        getAnnotationSets().scale(factor);
    }
    // The copies are made again from the scaled pattern when next asked for.
    removeChildByKey(m3dFeatAlternateHistoryC::keyword());
    getPatternBaseFeature().scale(factor);
    getPatternSketch().scale(factor);
    return 1;
}

int32_t m3dFeatPatternC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dFeatPatternC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    if (!hasNode()) {
        return 1;
    }
    if (hasAnnotationSets()) {
        getAnnotationSets().transform(matrix);
    }
    removeChildByKey(m3dFeatAlternateHistoryC::keyword());
    getPatternSketch().transform(matrix);
    getPatternBaseFeature().transform(matrix);
    return 1;
}

int32_t m3dFeatPatternC::collectAxes(pageMemC<featureAxisS>& axes) {
    if (const metaTreePtrT history = childNamedAt(m3dFeatAlternateHistoryC::keyword());
        history != 0) {
        return m3dFeatAlternateHistoryC(history, 0).collectAxes(axes);
    }
    // A query stores nothing: the copies are made in a working set, emitted into a free list
    // (where each copy finds its sketch copy by name) and dropped with it.
    mzComStringC name;
    getName(name);
    featPatternUnrollContextC context(name);
    if (unrollPattern(*this, context) == 0) {
        return static_cast<int32_t>(axes.count());
    }
    m3dFeatAlternateHistoryC copies(
        metaObjectC::createKeyNode(m3dFeatAlternateHistoryC::keyword(), 0).getNodeHandle(), 1);
    context.emitInto(copies, 0);
    return copies.collectAxes(axes);
}

int32_t m3dFeatPatternC::getSolidOperation() {
    // A pattern may repeat a pattern: follow the chain to the feature it ends at. A chain longer
    // than the list comes back to itself and repeats no feature at all.
    const int32_t longest = getParentCollection().count();
    m3dFeatGenC base = getBaseFeature();
    for (int32_t step = 0; base.hasNode() && isFeatPatternNode(base); ++step) {
        if (step >= longest) {
            return 2;
        }
        base = base.getBaseFeature();
    }
    return base.hasNode() ? base.getSolidOperation() : 2;
}

int32_t m3dFeatPatternC::collectReferencedNames(pageMemC<mzComStringC>& names) {
    mzComStringC name;
    m3dFeatGenC base = getBaseFeature();
    if (base.hasNode()) {
        base.getName(name);
    }
    names.append(name);
    return 1;
}

int32_t m3dFeatPatternC::renameReference(const mzComStringC& oldName, const mzComStringC& newName) {
    if (!hasNode()) {
        return 0;
    }
    int32_t count = 0;
    m3dFeatPatternBaseFeatC reference = getPatternBaseFeature();
    int32_t found = 0;
    mzComStringC baseName;
    reference.getName(baseName, &found);
    if (found != 0 && baseName == oldName) {
        reference.setName(newName);
        ++count;
    }
    if (getPatternSketch().renamePlaneReference(oldName, newName) != 0) {
        ++count;
    }
    return count + renameHistoryReferences(oldName, newName);
}
