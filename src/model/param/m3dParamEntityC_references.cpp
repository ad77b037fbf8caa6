// The identifier references of a parametric document, made from the rows of
// m3dParamReferences.def: the single references of every owner class and the list families of
// every entity, with the searches over an entity's lists (see m3dParamEntityC.h).

#include "model/param/internal/paramReferenceAccess.h"

#include "model/param/m3dParamDocumentC.h"

namespace refs = paramReferenceAccess;

// Expands the reference table twice to define the accessors, then adds searches over an entity's
// lists. The first pass defines the single references in their owner classes, the second the list
// families in m3dParamEntityC. In both, an identifier is read from the entity's own node and then
// resolved through the document the entity belongs to. The searches build on these accessors and
// compare what the listed instances refer to.
#define PARAM_OWN_REFERENCE_LIST(key, listClass)
#define PARAM_REFERENCE_LIST(noun, key, listClass)
// The getter reads the identifier with metaValueValid as its found flag and hands the number to
// the matching getter of the document. Identifiers count from 0, so a stored 2 names the third
// entity of the collection.
#define PARAM_SINGLE_REFERENCE(owner, noun, key)                                                   \
    int32_t owner::get##noun##Ref(int32_t* found) {                                                \
        return refs::readIdentifier(*this, key, found);                                            \
    }                                                                                              \
    void owner::set##noun##Ref(int32_t id) {                                                       \
        refs::writeIdentifier(*this, key, id);                                                     \
    }                                                                                              \
    m3dParam##noun##C owner::get##noun() {                                                         \
        const int32_t id = get##noun##Ref(&metaValueValid);                                        \
        return refs::resolveIdentifier<m3dParam##noun##C>(                                         \
            *this, id, [](m3dParamDocumentC& d, int32_t i) { return d.get##noun(i); });            \
    }
#include "model/param/m3dParamReferences.def"
#undef PARAM_SINGLE_REFERENCE
#undef PARAM_REFERENCE_LIST

// In the second pass the single references expand to nothing, so they are not defined twice.
// PARAM_OWN_REFERENCE_LIST is still defined as empty from the first pass and is therefore
// undefined only after this one.
#define PARAM_SINGLE_REFERENCE(owner, noun, key)
// Each accessor fetches a fresh list view by the list's keyword instead of keeping one, so it
// works on the list as it is at the time of the call.
#define PARAM_REFERENCE_LIST(noun, key, listClass)                                                 \
    listClass m3dParamEntityC::get##noun##Refs() {                                                 \
        return listClass(childByKey(listClass::keyword()), 0);                                     \
    }                                                                                              \
    int32_t m3dParamEntityC::get##noun##RefCount() {                                               \
        return get##noun##Refs().count();                                                          \
    }                                                                                              \
    m3dParam##noun##C m3dParamEntityC::get##noun(int32_t index) {                                  \
        return refs::resolveElement<m3dParam##noun##C>(                                            \
            *this, get##noun##Refs(), index,                                                       \
            [](m3dParamDocumentC& d, int32_t i) { return d.get##noun(i); });                       \
    }                                                                                              \
    int32_t m3dParamEntityC::add##noun##Ref(int32_t id) {                                          \
        get##noun##Refs().append(id);                                                              \
        return 1;                                                                                  \
    }
#include "model/param/m3dParamReferences.def"
#undef PARAM_SINGLE_REFERENCE
#undef PARAM_REFERENCE_LIST
#undef PARAM_OWN_REFERENCE_LIST

int32_t m3dParamEntityC::findAnnotationInstanceRef(int32_t locationId, int32_t featureVectorId) {
    // The answer is the stored identifier, not the place in the list: if the list holds 7 and 3
    // and the second element matches, the answer is 3. It can therefore be written straight into
    // another reference.
    return refs::findInstanceRefByPlacement(
        *this, getAnnotationInstanceRefs(), locationId, featureVectorId,
        [](m3dParamDocumentC& d, int32_t id) { return d.getAnnotationInstance(id); });
}

int32_t m3dParamEntityC::findFeatureInstanceRef(int32_t locationId, int32_t featureVectorId) {
    // The same search as for annotation instances; only the list and the document collection that
    // resolves its identifiers differ.
    return refs::findInstanceRefByPlacement(
        *this, getFeatureInstanceRefs(), locationId, featureVectorId,
        [](m3dParamDocumentC& d, int32_t id) { return d.getFeatureInstance(id); });
}

m3dParamAttributeInstanceC
m3dParamEntityC::findAttributeInstanceByValue(const mzComStringC& value) {
    // The count is passed as a callable rather than a number, so the search can read it again as
    // it goes.
    return refs::firstMatching<m3dParamAttributeInstanceC>(
        [&] { return getAttributeInstanceRefCount(); },
        [&](int32_t i) { return getAttributeInstance(i); },
        [&](m3dParamAttributeInstanceC& candidate) { return candidate.getValue() == value; });
}
