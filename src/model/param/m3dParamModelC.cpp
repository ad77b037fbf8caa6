// m3dParamModelC: the searches over a model's lists, its scale and transform, and the registrations
// of the classes of "PMODEL", "PPART", "PASM" nodes (see m3dParamModelC.h).

#include "model/param/m3dParamModelC.h"

#include "model/param/internal/paramReferenceAccess.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Answers lookups on a model's reference lists and passes geometry changes down to its instances.
// Each search by name, class id or node gives the shared firstMatching helper a count, a getter
// and a test, so the searches differ only in the list they walk and what they compare. Scaling and
// transforming check the argument first, then visit the instances one by one and fold their
// answers into one result.
mzComStringC m3dParamModelC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamModelC>);
}

mzComStringC m3dParamPartC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamPartC>);
}

mzComStringC m3dParamAssemblyC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAssemblyC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamModelCInM3dParamEntityC, m3dParamModelC, m3dParamEntityC,
                       m3dParamEntityC);

// The part and assembly rows name m3dParamModelC as their base, where the model's own row names
// m3dParamEntityC.
VORMNX_MODEL_CLASS_ROW(kM3dParamPartCInM3dParamModelC, m3dParamPartC, m3dParamModelC,
                       m3dParamModelC);

VORMNX_MODEL_CLASS_ROW(kM3dParamAssemblyCInM3dParamModelC, m3dParamAssemblyC, m3dParamModelC,
                       m3dParamModelC);

} // namespace

// ---- searches and geometry ------------------------------------------------------------------

namespace refs = paramReferenceAccess;

namespace {

// The local string is only the buffer getName needs; the result is returned by value, so it
// outlives the buffer.
mzComStringC nameOf(m3dGeomOpBaseC& entity) {
    mzComStringC name;
    return entity.getName(name);
}

} // namespace

m3dParamModelInstanceC m3dParamModelC::findModelInstanceByName(const mzComStringC& name) {
    return refs::firstMatching<m3dParamModelInstanceC>(
        [&] { return getModelInstanceRefCount(); }, [&](int32_t i) { return getModelInstance(i); },
        [&](m3dParamModelInstanceC& instance) { return nameOf(instance) == name; });
}

m3dParamAttributeC m3dParamModelC::findAttributeByName(const mzComStringC& name) {
    return refs::firstMatching<m3dParamAttributeC>(
        [&] { return getAttributeRefCount(); }, [&](int32_t i) { return getAttribute(i); },
        [&](m3dParamAttributeC& attribute) { return nameOf(attribute) == name; });
}

m3dParamClassificationEntryC
m3dParamModelC::findClassificationEntry(const m3dParamClassificationC& classification,
                                        const mzComStringC& classId) {
    const metaTreePtrT wanted = classification.getNodeHandle();
    return refs::firstMatching<m3dParamClassificationEntryC>(
        [&] { return getClassificationEntryRefCount(); },
        [&](int32_t i) { return getClassificationEntry(i); },
        [&](m3dParamClassificationEntryC& entry) {
            // The zero test comes first because a classification without a node would otherwise
            // equal an entry whose own classification has none. The class id is read only for
            // entries that pass the node comparison.
            return wanted != 0 && entry.getClassification().getNodeHandle() == wanted &&
                   entry.getClassId() == classId;
        });
}

// When two classifications use the same class id, the entry listed first wins; use
// findClassificationEntry to tell them apart.
m3dParamClassificationEntryC
m3dParamModelC::findClassificationEntryByClassId(const mzComStringC& classId) {
    return refs::firstMatching<m3dParamClassificationEntryC>(
        [&] { return getClassificationEntryRefCount(); },
        [&](int32_t i) { return getClassificationEntry(i); },
        [&](m3dParamClassificationEntryC& entry) { return entry.getClassId() == classId; });
}

m3dParamFeatureC m3dParamModelC::findFeatureByName(const mzComStringC& name) {
    return refs::firstMatching<m3dParamFeatureC>(
        [&] { return getFeatureRefCount(); }, [&](int32_t i) { return getFeature(i); },
        [&](m3dParamFeatureC& feature) { return feature.getFeatureName() == name; });
}

mzComStringC m3dParamModelC::getFirstInstanceIdent() {
    // Keeps index 0 from being requested on an empty list. The caller gets the same empty text
    // when the first instance exists but has no ident attribute.
    if (getModelInstanceRefCount() <= 0) {
        return mzComStringC();
    }
    return getModelInstance(0).getIdent();
}

int32_t m3dParamModelC::scale(double factor) {
    // Checked before the loop, so a refused factor leaves every instance as it was.
    const geomOpArgumentsC arguments(*this, "m3dParamModelC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    // Starts at success, so a model without instances answers 1. A failure is remembered but does
    // not end the loop: if the second of three instances answers 0, the third is still scaled and
    // the result is 0, with the first one's change kept.
    int32_t result = 1;
    for (int32_t i = 0; i < getModelInstanceRefCount(); ++i) {
        m3dParamModelInstanceC instance = getModelInstance(i);
        if (instance.m3dParamModelInstanceC::scale(factor) == 0) {
            result = 0;
        }
    }
    return result;
}

// Follows the same course as scale: a refused matrix changes nothing, while a 0 from one instance
// leaves the others transformed and makes the whole answer 0.
int32_t m3dParamModelC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dParamModelC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    int32_t result = 1;
    for (int32_t i = 0; i < getModelInstanceRefCount(); ++i) {
        m3dParamModelInstanceC instance = getModelInstance(i);
        if (instance.m3dParamModelInstanceC::transform(matrix) == 0) {
            result = 0;
        }
    }
    return result;
}
