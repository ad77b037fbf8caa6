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
    /// owner.findFeatureByName(name).
    m3dParamFeatureC getFeature(m3dParamModelC& owner, const mzComStringC& name);
    /// owner.findFeatureInstanceByName(name).
    m3dParamFeatureInstanceC getFeatureInstance(m3dParamModelInstanceC& owner,
                                                const mzComStringC& name);
    /// owner.findClassificationEntryByClassId(classId).
    m3dParamClassificationEntryC getClassificationEntry(m3dParamModelC& owner,
                                                        const mzComStringC& classId);

    // ---- matching (m3dParamEntityC_placement.cpp, m3dParamFeatureVectorC.cpp) ---------------
    // Positions are walked while below the current count; each candidate passed gains an empty
    // TYPE (or list) when it has none. -1 when nothing matches.
    /// The first location of PLOCS of that TYPE whose placement matrix differs from the matrix by
    /// at most kLocationTolerance in each of the sixteen elements.
    int32_t getLocationIndex(int32_t type, const matrixC4x4<double>& matrix);
    /// The first location of that TYPE whose first values differ from the given ones by at most
    /// kLocationTolerance (only as many values as given are compared).
    int32_t getLocationIndex(int32_t type, const pageMemC<double>& values);
    /// The first feature vector of PFEATVECS whose TYPE equals the type exactly and which holds
    /// exactly the given elements: as many of each kind, integers and texts equal, numbers within
    /// kLocationTolerance.
    int32_t getFeatureVectorIndex(const mzComStringC& type, const pageMemC<int32_t>& integers,
                                  const pageMemC<double>& doubles,
                                  const pageMemC<mzComStringC>& texts,
                                  const pageMemC<vectorC2d<double>>& vectors2d,
                                  const pageMemC<vectorC3d<double>>& vectors3d);

    // ---- geometry (m3dParamDocumentC_geometry.cpp) -----------------------------------------
    /// Slot 0: every location of PLOCS, then every feature vector of PFEATVECS, scaled in place
    /// (counts read again after every step); nothing else is visited. 1; a refused factor
    /// answers 0 and changes nothing.
    int32_t scale(double factor) override;
    /// Slot 1: the root model's transform (each of its instances by copy on write); nothing when
    /// no model carries the ROOTMODEL name. 1; a refused matrix answers 0.
    int32_t transform(const matrixC4x4<double>& matrix) override;
    /// Slot 6: from the stored UNITBASE (0, missing or no number read as 1) to the unit base:
    /// when they differ, scale by stored / new, then UNITBASE := the unit base. A unit base of 0
    /// changes nothing; a negative, NaN or infinite one is refused (an error line, nothing
    /// changed), and so is one whose rescale scale refuses (its results would not be finite):
    /// the unit base then stays too. The flag is not used.
    void setUnitBase(double unitBase, bool recursive) override;

    /// Slot 3: a parametric document is the only document of its tree: a list holding its node
    /// (empty for an empty view).
    pageMemC<metaTreePtrT> collectAllDocuments() override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamDocumentC> = "PDOC";
