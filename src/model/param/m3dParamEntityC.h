// m3dParamEntityC, the base of every entity of a parametric catalogue document: the family base
// through which the entity operations reach the class registered for an entity's keyword, the
// document an entity belongs to, and the identifier references every entity may hold.
#pragma once

#include "model/param/m3dParamReferencesC.h"

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include "runtime/com/mzComStringC.h"

#include <atomic>
#include <cstdint>

class m3dParamDocumentC;
#define PARAM_COLLECTION(noun, nouns, getter, collection, key, entity, reportsAppend) class entity;
#include "model/param/m3dParamCollections.def"
#undef PARAM_COLLECTION

/// A 0-based position among all children of a node, whatever their tags.
struct paramChildPositionS {
    int32_t index = 0;
};

/// The members of one single reference (a row of m3dParamReferences.def), declared in the owner
/// class: the identifier the leaf holds (0 with found 0 when it holds no number; the leaf is
/// appended empty when missing), its write (the number overwritten, or an integer token put in
/// front when the leaf has none; nothing when its first child is no number), and the resolver:
/// a view (not owning) of the entity at that position of its collection in the owner's
/// document, writing metaValueValid as the identifier read does. A missing or non-numeric
/// identifier reads 0 and so resolves to the first entity (callers check metaValueValid); a
/// negative one names no entity (no node, metaValueValid 0); an identifier past the end gives
/// no node with metaValueValid 1.
#define PARAM_DECLARE_SINGLE_REFERENCE(noun)                                                       \
    int32_t get##noun##Ref(int32_t* found = nullptr);                                              \
    void set##noun##Ref(int32_t id);                                                               \
    m3dParam##noun##C get##noun()

/// A parametric entity of any kind. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none. Nothing here throws of its own or logs (but for refused scale
/// and transform arguments); tree-service exceptions pass through.
class m3dParamEntityC : public m3dGeomOpBaseC {
public:
    static constexpr const char kFamilyName[] = "m3dParamEntityC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m3dParamEntityC() = default;
    /// Views (owns 0) or owns the node.
    m3dParamEntityC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dParamEntityC(const metaObjectC& other, int32_t ownsOverride)
        : m3dGeomOpBaseC(other, ownsOverride) {}
    /// Over the child at the position among all children of the parent (not owning); no node
    /// when there is none (a negative position included).
    m3dParamEntityC(const metaObjectC& parent, paramChildPositionS position);
    ~m3dParamEntityC() override = default;

    /// A view (not owning) of the parametric document the entity belongs to: the nearest
    /// ancestor tagged exactly "PDOC", from the parent up (a PDOC node itself finds an
    /// enclosing one). No node when there is none or the entity has no node; every document
    /// operation then gives its empty result.
    m3dParamDocumentC ownerDocument() const;

    // ---- scale and transform (m3dParamEntityC.cpp) ----------------------------------------
    // The base versions hand the call to the class registered for the node's tag in family
    // "m3dParamEntityC" (its prototype bound to the node for the call and bound back, also when
    // the call throws) and answer its result; 1 and nothing changed when no class takes the
    // node (an empty view, a node without tag, a tag registered in no or another family, a
    // class without its own version). A refused argument (see m3dGeomOpBaseC) answers 0.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;

    // ---- references (m3dParamEntityC_references.cpp) --------------------------------------
    // Location and feature vector, held by feature instances and annotation instances.
    PARAM_DECLARE_SINGLE_REFERENCE(FeatureVector);
    PARAM_DECLARE_SINGLE_REFERENCE(Location);

    // For each list of m3dParamReferences.def with the noun N (the list child is appended empty
    // when missing; the view does not own it):
    //   getNRefs()      the typed list view;
    //   getNRefCount()  the number of its children, whatever their tags;
    //   getN(index)     a view (not owning) of the entity the index-th element names, writing
    //                   metaValueValid: 1, or 0 when the list has no such element (which then
    //                   names identifier 0) or the element is no number; a negative index or a
    //                   negative identifier names no entity (no node, metaValueValid 0);
    //   addNRef(id)     appends an integer token holding the identifier (duplicates and any
    //                   range allowed); 1, also when nothing could be stored.
#define PARAM_SINGLE_REFERENCE(owner, noun, key)
#define PARAM_OWN_REFERENCE_LIST(key, listClass)
#define PARAM_REFERENCE_LIST(noun, key, listClass)                                                 \
    listClass get##noun##Refs();                                                                   \
    int32_t get##noun##RefCount();                                                                 \
    m3dParam##noun##C get##noun(int32_t index);                                                    \
    int32_t add##noun##Ref(int32_t id);
#include "model/param/m3dParamReferences.def"
#undef PARAM_REFERENCE_LIST
#undef PARAM_OWN_REFERENCE_LIST
#undef PARAM_SINGLE_REFERENCE

    // ---- TYPE as text (m3dParamFeatureVectorC.cpp) -------------------------------------------
    /// The text of "TYPE" (appended empty when missing); "" with metaValueValid 0 when it holds
    /// no text. Feature vectors and their descriptors are tied by it.
    mzComStringC getTypeText();
    /// Writes "TYPE" as a text (appended when missing).
    void setTypeText(const mzComStringC& type);

    // ---- placement by copy on write (m3dParamEntityC_placement.cpp) ------------------------
    // For an entity carrying "PLOCATIONREF" (feature and annotation instances). The location
    // the entity names is never changed, so instances sharing it keep their placement. An
    // entity whose location does not resolve is left as it is (answer 0); otherwise 1.
    /// Points the entity at the first location of PLOCS of its location's TYPE whose matrix
    /// equals the matrix within kLocationTolerance, or at a copy of its location appended to
    /// PLOCS and rewritten to that matrix as far as the TYPE can hold it.
    int32_t setLocationTransform(const matrixC4x4<double>& matrix);
    /// setLocationTransform with the location's matrix, its translation multiplied by the
    /// factor.
    int32_t scaleLocation(double factor);
    /// setLocationTransform with the location's matrix followed by the matrix.
    int32_t transformLocation(const matrixC4x4<double>& matrix);

    // ---- annotation instances by copy on write (m3dParamEntityC_copyOnWrite.cpp) ------------
    /// For each element of "PANNOIREFS" (count read again on every step): a copy of its
    /// annotation instance is appended to PANNOIS and scaled (transformed); when it names the
    /// same location and vector as the original it is removed again; otherwise the element is
    /// pointed at an instance of the same annotation that names what the copy names
    /// (findAnnotationInstanceRef of the annotation; the copy is then removed) or at the copy,
    /// which the annotation then lists. Instances other owners name are never changed. 1; a
    /// refused argument answers 0.
    int32_t scaleAnnotationInstances(double factor);
    int32_t transformAnnotationInstances(const matrixC4x4<double>& matrix);

    // ---- searches over the lists (m3dParamEntityC_references.cpp) ----------------------------
    /// The identifier stored in the first element of "PFEATIREFS" (count read again on every
    /// step) whose feature instance has both the location and the feature vector identifier
    /// (elements naming no feature instance are passed over); -1 when none does.
    int32_t findFeatureInstanceRef(int32_t locationId, int32_t featureVectorId);
    /// The identifier stored in the first element of "PANNOIREFS" (count read again on every
    /// step) whose annotation instance has both the location and the feature vector identifier
    /// (elements naming no annotation instance are passed over); -1 when none does.
    int32_t findAnnotationInstanceRef(int32_t locationId, int32_t featureVectorId);
    /// A view (not owning) of the first attribute instance of "PATTRIREFS" whose VALUE equals
    /// the text exactly; no node when none does.
    m3dParamAttributeInstanceC findAttributeInstanceByValue(const mzComStringC& value);

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};

/// The calling thread's prototype of the class registered for the keyword in family
/// "m3dParamEntityC", held by the lease for one use (lease.as<m3dParamEntityC>()); an empty
/// lease when none is.
metaObjectPrototypeLeaseC entityPrototypeForKeyword(const mzComStringC& keyword);

/// The prototype of the class registered in family "m3dParamEntityC" for a node's tag, with the
/// node it is meant for.
struct paramEntityFacadeS {
    metaObjectPrototypeLeaseC prototype;
    metaTreePtrT node = 0;
};
/// The same for the tag of the node; an empty lease for node 0 and a node without tag.
paramEntityFacadeS facadeOfEntityNode(metaTreePtrT node);
