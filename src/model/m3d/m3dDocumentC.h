// m3dDocumentC, the 3D document (part, assembly or parametric document): the family base through
// which the document operations reach the class registered for the document's keyword, and the
// document numbers ("DOCNR") of a document tree.
#pragma once

#include "model/m3d/featureAxisS.h"
#include "model/m3d/m3dDocAttrC.h"
#include "model/m3d/m3dDocPrefsC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/m2d/mDocumentC.h"

#include "model/meta/metaObjKeyContainerC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <atomic>
#include <cstdint>

class m3dBoundingBoxC;
class m3dConnectionsC;
class m3dMatesC;
class m3dMemberC;
class m3dMembersC;
class m3dPartDetailLevelC;
class m3dPartItemsC;

/// A 3D document; its geometry part (m3dGeomOpBaseC) and its document part (mDocumentC) view one
/// node, so the class holds two metaObjectC parts: reach the node's children through object().
/// Owns bit and copy rule as metaObjectC (copying an owning document clones its tree);
/// default-constructed it views no node and owns none. One thread at a time uses one façade.
///
/// The document operations (slots 2 to 12; 0 and 1 are m3dGeomOpBaseC's scale and transform).
/// The base versions hand the call to the class registered for the node's tag in family
/// "m3dDocumentC" ("PART", "ASSEMBLY", "PDOC"): that class's prototype of the calling thread is
/// bound to the node for the call and bound back afterwards, also when the call throws, and its
/// result is answered. When no class takes the node (an empty façade, a node without tag, an
/// unregistered tag, a class without its own version) the base answers the neutral result given
/// with each operation. Document lists hold node handles in pre-order, never a null handle.
class m3dDocumentC : public m3dGeomOpBaseC, public mDocumentC {
public:
    static constexpr const char kFamilyName[] = "m3dDocumentC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m3dDocumentC() = default;
    /// Views (owns 0) or owns the node.
    m3dDocumentC(metaTreePtrT node, int32_t owns)
        : m3dGeomOpBaseC(node, owns), mDocumentC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dDocumentC(const metaObjectC& other, int32_t ownsOverride)
        : m3dGeomOpBaseC(other, ownsOverride), mDocumentC(other, ownsOverride) {}
    ~m3dDocumentC() override = default;

    /// The node seen as a plain façade (its geometry part), for the navigation and editing of
    /// metaObjectC and for functions that take a metaObjectC.
    metaObjectC& object() { return static_cast<m3dGeomOpBaseC&>(*this); }
    const metaObjectC& object() const { return static_cast<const m3dGeomOpBaseC&>(*this); }

    // ---- document operations (m3dDocumentC.cpp) -------------------------------------------

    /// Slot 2: the leaf documents (parts) of the tree, in member order; neutral: empty.
    virtual pageMemC<metaTreePtrT> collectLeafDocuments();
    /// Slot 3: every document of the tree in pre-order (an assembly first, then each member's
    /// documents); neutral: empty.
    virtual pageMemC<metaTreePtrT> collectAllDocuments();
    /// Slot 4: appends copies of the document's cosmetic sketches, in this document's coordinates
    /// and turned to face the reference's third row, as last children of out; neutral: nothing.
    virtual void collectCosmeticSketches(const matrixC4x4<double>& reference,
                                         metaObjKeyContainerC& out);
    /// Slot 5: appends the axis records of the document's features, each stamped with its part's
    /// number; with all false only those parallel or perpendicular to the reference's third row;
    /// neutral: nothing.
    virtual void collectDocumentAxes(const matrixC4x4<double>& reference,
                                     pageMemC<featureAxisS>& out, bool all);
    /// Slot 6: changes the unit base and rescales the lengths (recursive: also the documents it
    /// references); neutral: nothing.
    virtual void setUnitBase(double unitBase, bool recursive);
    /// Slots 7 to 10: apply the alternate histories of pattern, extrude and rotate, sweep, and
    /// drafted extrude features (recursive: also in referenced documents); neutral: nothing.
    virtual void expandPatterns(bool recursive);
    virtual void expandBodyFeatures(bool recursive);
    virtual void expandSweeps(bool recursive);
    virtual void expandDraftedExtrudes(bool recursive);
    /// Slot 11: the attribute block; neutral: a view without node.
    virtual m3dDocAttrC getAttributes();
    /// Slot 12: the preferences (they hold "UNITBASE"); neutral: a view without node.
    virtual m3dDocPrefsC getPreferences();
    /// The "UNITBASE" of the document's preferences block with that keyword, read without
    /// creating anything: 1 when the block or the value is missing, zero or not a usable factor
    /// (the value every unit change starts from).
    static double storedUnitBaseAt(const metaObjectC& document, const mzComStringC& preferencesKey);

    // ---- document numbers (m3dDocumentC.cpp) -----------------------------------------------

    /// The "DOCNR" integer (the child is appended empty when missing); 0 with found 0 when no
    /// number is stored or the façade is empty.
    int32_t getDocNumber(int32_t* found = nullptr);
    /// Writes "DOCNR" (the child is appended when missing).
    void setDocNumber(int32_t number);
    /// Writes first, first + 1, ... into the "DOCNR" of every document of collectAllDocuments, in
    /// that order; answers the last number written (first - 1 for no document).
    int32_t numberDocuments(int32_t first);
    /// The first document of collectAllDocuments whose "DOCNR" reads as the number (a document
    /// without number reads 0, and every document passed gains an empty "DOCNR"); 0 when none.
    metaTreePtrT findDocumentByNumber(int32_t number);

    // ---- model type and rewrites of the features (m3dDocumentC_features.cpp) ----------------

    /// The name token of "MTYP" (appended when missing); "" when it holds none.
    mzComStringC getModelType();
    /// Whether the model type is exactly "NEG" (case-sensitive): a body cut out of other parts.
    bool isNegative();
    /// Every feature of "ITEMS" (appended when missing) replaced in the tree by its alternate
    /// history, the features the replacements insert included (m3dPartItemsC::
    /// applyAlternateHistories over every keyword): what a negative member of an assembly keeps
    /// of its part. 1, or 0 as soon as one replacement fails (the later features untouched).
    int32_t applyPartItemAlternates();
    /// In "ITEMS" (appended when missing) every "BASE" becomes "CUT" and every "CUT" "BASE"
    /// (m3dFeatureBaseCollectionC::invertSolidOperations); only tags change.
    void invertSolidOperations();
    /// Applies every feature pattern of the "ITEMS" of every leaf document (collectLeafDocuments)
    /// in its place (m3dFeatPatternC::applyAlternateHistory); the number of patterns applied
    /// (model/features/m3dFeatPatternC_history.cpp).
    int32_t expandLeafDocumentPatterns();
    /// Reduces the document to its level of detail of that name: every feature its entry lists
    /// (looked up in "ITEMS" and the alternate histories below, appended when missing) is
    /// deleted with its subtree, then every entry of "PARTLOD" is removed. False, and nothing
    /// deleted, when no entry has the name ("PARTLOD" and "PARTLODENTS" appended when missing).
    bool applyDetailLevel(const mzComStringC& levelName);

    // ---- standard children (m3dDocumentC_children.cpp) --------------------------------------
    // As those of m3dGeomOpBaseC: the getters answer a view (not owning) of the first child with
    // the keyword, appended empty as the last child when missing (nothing for an empty façade);
    // the tests only look.

    /// "CONNECT", the connection points (include m3dConnectionsC.h to use the result).
    m3dConnectionsC getConnections();
    bool hasConnections() const;
    /// "BBOX3D", the bounding box (include m3dBoundingBoxC.h to use the result).
    m3dBoundingBoxC getBoundingBox();
    bool hasBoundingBox() const;
    /// "ITEMS", the part's features (include model/features/m3dPartItemsC.h to use the result).
    m3dPartItemsC getPartItems();
    /// "PARTLOD", the levels of detail (include m3dPartDetailLevelC.h to use the result).
    m3dPartDetailLevelC getDetailLevel();

    // ---- assembly structure (m3dDocumentC_assembly.cpp) -------------------------------------

    /// Whether the node is a name node tagged "ASSEMBLY" (case-sensitive); false for an empty
    /// view.
    bool isAssembly() const;
    /// The document's own node seen as its member list (not owning; include m3dMembersC.h).
    m3dMembersC getMembers() const;
    /// "MATES", the mates, appended empty as the last child when missing (not owning; include
    /// m3dMatesC.h).
    m3dMatesC getMates();
    /// The parent of the document's node as a member (not owning; its tag is not checked); a
    /// view without node for an empty view or a root (include m3dMemberC.h).
    m3dMemberC getOwnerMember() const;
    /// Deletes, here and in every sub-assembly, each member whose "PART" is negative (isNegative,
    /// which appends "MTYP" when missing), with its document; answers how many were deleted (0,
    /// nothing changed, for a document not tagged "ASSEMBLY"). Mates address members by
    /// position, so the mates of every assembly of the tree are resolved to their members first:
    /// a mate naming a deleted member is deleted too, and the others have each reference whose
    /// member was found rewritten to that member's new path, connection point name kept
    /// (m3dDocumentC_negativeMembers.cpp).
    int32_t removeNegativeMembers();

protected:
    /// A list holding the document's own node; empty for a view without node (a document list
    /// never holds a null handle).
    pageMemC<metaTreePtrT> ownNodeList() const;

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};

/// The calling thread's prototype of the class registered in family "m3dDocumentC" for the tag,
/// held by the lease for one use (lease.as<m3dDocumentC>()); an empty lease when none is.
metaObjectPrototypeLeaseC documentPrototypeForTag(const mzComStringC& keyword);
/// The same for the tag of the node; an empty lease for node 0 and a node without tag.
metaObjectPrototypeLeaseC documentFacadeOfNode(metaTreePtrT node);
