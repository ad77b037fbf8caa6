// m3dParamDocumentC, the parametric catalogue document ("PDOC"), a 3D document registered among the
// documents.
#pragma once

#include "model/param/m3dParamCollectionsC.h"
#include "model/param/m3dParamDocumentPreferencesC.h"

#include "model/m3d/m3dDocumentC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A parametric catalogue document. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none, as the registry makes its prototypes.
class m3dParamDocumentC : public m3dDocumentC {
public:
    m3dParamDocumentC() = default;
    /// Views (owns 0) or owns the node; the part-family builder views the catalogue's node.
    m3dParamDocumentC(metaTreePtrT node, int32_t owns) : m3dDocumentC(node, owns) {}
    ~m3dParamDocumentC() override = default;

    // ---- the collections (m3dParamDocumentC_collections.cpp) -------------------------------
    // For each collection of m3dParamCollections.def, with the nouns N and Ns:
    //   getNs()         the collection over its node under PDOC, appended empty when missing
    //                   (getParamAttributes for the attributes: getAttributes is slot 12);
    //   getNCount()     the number of its children, whatever their tags;
    //   getN(index)     a view of the child at that position, not owning; no node when there is
    //                   none (a negative index never reaches the tree service);
    //   addN(entity)    appends the entity's own node (no copy, its view's owns bit unchanged)
    //                   as the last child; 1, but addAttachmentInstance answers 0 when nothing
    //                   was appended (an entity or document without node).
    // An entity's identifier is its position in its collection.
#define PARAM_COLLECTION(noun, nouns, getter, collection, key, entity, reportsAppend)              \
    collection getter();                                                                           \
    int32_t get##noun##Count();                                                                    \
    entity get##noun(int32_t index);                                                               \
    int32_t add##noun(const entity& element);
#include "model/param/m3dParamCollections.def"
#undef PARAM_COLLECTION

    // ---- lookups and preferences (m3dParamDocumentC_collections.cpp) ------------------------
    /// The first model in "PMODELS" order whose NAME equals the name exactly (each model passed
    /// gains an empty NAME when it has none); no node when none does.
    m3dParamModelC getModel(const mzComStringC& name);
    /// The same over "PCLASSES".
    m3dParamClassificationC getClassification(const mzComStringC& name);
    /// The first descriptor in "PFEATVECDESCS" whose TYPE text equals the type exactly (each
    /// passed gains an empty TYPE); no node when none does.
    m3dParamFeatureVectorDescC getFeatureVectorDesc(const mzComStringC& type);
    /// The "PDOCPREFS" child, appended empty when missing.
    m3dParamDocumentPreferencesC getParamPreferences();
    /// Slot 13: the same node as the 3D document's preferences.
    m3dDocPrefsC getPreferences() override;
    /// getModel of the preferences' ROOTMODEL name.
    m3dParamModelC getRootModel();
    /// The root model's instance named by the preferences' SELECTEDINSTANCE; no node when there
    /// is no root model or it has no such instance.
    m3dParamModelInstanceC getSelectedInstance();

    // ---- lookups of an owner (m3dParamDocumentC_collections.cpp) ----------------------------
    // Each answers the owner's own search; the document itself plays no part.
    /// owner.findAttributeByName(name).
    m3dParamAttributeC getAttribute(m3dParamModelC& owner, const mzComStringC& name);
    /// owner.findAttributeInstanceByName(name).
    m3dParamAttributeInstanceC getAttributeInstance(m3dParamModelInstanceC& owner,
                                                    const mzComStringC& name);
    /// owner.findModelInstanceByName(name).
    m3dParamModelInstanceC getModelInstance(m3dParamModelC& owner, const mzComStringC& name);
    /// owner.findClassificationEntryByClassId(classId).
    m3dParamClassificationEntryC getClassificationEntry(m3dParamModelC& owner,
                                                        const mzComStringC& classId);

    /// Slot 3: a parametric document is the only document of its tree: a list holding its node
    /// (empty for an empty view).
    pageMemC<metaTreePtrT> collectAllDocuments() override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamDocumentC> = "PDOC";
