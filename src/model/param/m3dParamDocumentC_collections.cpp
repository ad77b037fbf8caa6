// m3dParamDocumentC: the four operations of each entity collection, made from the rows of
// m3dParamCollections.def over one set of helpers, the lookups by NAME and TYPE, and the
// preferences (see m3dParamDocumentC.h).

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaObjStrC.h"

namespace {

template <class C> C collectionOf(metaObjectC& document) {
    return C(document.childByKey(C::keyword()), 0);
}

template <class C> int32_t countOf(metaObjectC& document) {
    return collectionOf<C>(document).childCount();
}

template <class C> typename C::entityT entityAt(metaObjectC& document, int32_t index) {
    using entityT = typename C::entityT;
    const C collection = collectionOf<C>(document);
    if (index < 0) {
        return entityT();
    }
    return entityT(collection.childAtPosition(static_cast<uint32_t>(index)), 0);
}

template <class C> int32_t appendEntity(metaObjectC& document, const metaObjectC& entity) {
    C collection = collectionOf<C>(document);
    const metaTreePtrT appended = collection.attachNode(entity.getNodeHandle(), 0);
    if constexpr (C::kReportsAppend) {
        return appended != 0 ? 1 : 0;
    }
    return 1;
}

// The first child of the collection whose text child with the key equals the wanted text
// exactly. The enumerator is frozen: the key children the reads append do not move it.
template <class T>
T firstByText(const metaObjectC& collection, const char* key, const mzComStringC& wanted) {
    metaObjEnumC walk = metaObjEnumC::begin(collection, true);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        T entity(walk.current(), 0);
        if (metaObjStrC(entity.childByName(key), 0).getString() == wanted) {
            return entity;
        }
    }
    return T();
}

} // namespace

#define PARAM_COLLECTION(noun, nouns, getter, collection, key, entity, reportsAppend)              \
    collection m3dParamDocumentC::getter() {                                                       \
        return collectionOf<collection>(object());                                                 \
    }                                                                                              \
    int32_t m3dParamDocumentC::get##noun##Count() {                                                \
        return countOf<collection>(object());                                                      \
    }                                                                                              \
    entity m3dParamDocumentC::get##noun(int32_t index) {                                           \
        return entityAt<collection>(object(), index);                                              \
    }                                                                                              \
    int32_t m3dParamDocumentC::add##noun(const entity& element) {                                  \
        return appendEntity<collection>(object(), element);                                        \
    }
#include "model/param/m3dParamCollections.def"
#undef PARAM_COLLECTION

m3dParamModelC m3dParamDocumentC::getModel(const mzComStringC& name) {
    return firstByText<m3dParamModelC>(getModels(), "NAME", name);
}

m3dParamClassificationC m3dParamDocumentC::getClassification(const mzComStringC& name) {
    return firstByText<m3dParamClassificationC>(getClassifications(), "NAME", name);
}

m3dParamFeatureVectorDescC m3dParamDocumentC::getFeatureVectorDesc(const mzComStringC& type) {
    // By position, the count read again after each step (a read may append a TYPE child).
    for (int32_t i = 0; i < getFeatureVectorDescCount(); ++i) {
        m3dParamFeatureVectorDescC descriptor = getFeatureVectorDesc(i);
        if (metaObjStrC(descriptor.childByName("TYPE"), 0).getString() == type) {
            return descriptor;
        }
    }
    return m3dParamFeatureVectorDescC();
}

m3dParamDocumentPreferencesC m3dParamDocumentC::getParamPreferences() {
    return m3dParamDocumentPreferencesC(
        object().childByKey(m3dParamDocumentPreferencesC::keyword()), 0);
}

m3dDocPrefsC m3dParamDocumentC::getPreferences() {
    return m3dDocPrefsC(getParamPreferences(), -1);
}

m3dParamModelC m3dParamDocumentC::getRootModel() {
    return getModel(getParamPreferences().getRootModelName());
}

m3dParamModelInstanceC m3dParamDocumentC::getSelectedInstance() {
    m3dParamModelC root = getRootModel();
    const mzComStringC selected = getParamPreferences().getSelectedInstanceName();
    if (root.hasNode() == 0) {
        return m3dParamModelInstanceC();
    }
    return root.findModelInstanceByName(selected);
}

m3dParamAttributeC m3dParamDocumentC::getAttribute(m3dParamModelC& owner,
                                                   const mzComStringC& name) {
    return owner.findAttributeByName(name);
}

m3dParamAttributeInstanceC m3dParamDocumentC::getAttributeInstance(m3dParamModelInstanceC& owner,
                                                                   const mzComStringC& name) {
    return owner.findAttributeInstanceByName(name);
}

m3dParamModelInstanceC m3dParamDocumentC::getModelInstance(m3dParamModelC& owner,
                                                           const mzComStringC& name) {
    return owner.findModelInstanceByName(name);
}

m3dParamFeatureC m3dParamDocumentC::getFeature(m3dParamModelC& owner, const mzComStringC& name) {
    return owner.findFeatureByName(name);
}

m3dParamFeatureInstanceC m3dParamDocumentC::getFeatureInstance(m3dParamModelInstanceC& owner,
                                                               const mzComStringC& name) {
    return owner.findFeatureInstanceByName(name);
}

m3dParamClassificationEntryC
m3dParamDocumentC::getClassificationEntry(m3dParamModelC& owner, const mzComStringC& classId) {
    return owner.findClassificationEntryByClassId(classId);
}
