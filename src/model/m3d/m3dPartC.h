// m3dPartC, the part document ("PART"), registered for its tag among the documents and the
// geometry operations: its blocks and lists, its scale, transform and unit base, and the
// requests to expand its features.
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class m3dAnnotationCosSketchC;
class m3dFeatGenC;
class m3dDocumentDisplayC;
class m3dPartAttrC;
class m3dPartConstructionItemsC;
class m3dPartDocPrefsC;
class m3dPartExprC;
class m3dToolDocumentsC;
class mGeomRepresentationsC;

/// A part document. Besides the children of every 3D document it holds "PARTATTR", "PARTPREFS"
/// ("UNITBASE", "DESIGNUNITBASE"), "ITEMS", "PARTCONSTITEMS", "TOOLDOCS", "PARTLOD", "PARTEXPR",
/// "GEOMREPS" and "DOCDISPPLAY". Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none, as the registry makes its prototypes.
///
/// The getters answer views (not owning) of the first child with their keyword, appended empty
/// as the last child when missing (nothing for an empty façade); the has tests only look.
class m3dPartC : public m3dDocumentC {
public:
    m3dPartC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartC(metaTreePtrT node, int32_t owns) : m3dDocumentC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dPartC(const metaObjectC& other, int32_t ownsOverride) : m3dDocumentC(other, ownsOverride) {}
    ~m3dPartC() override = default;

    /// "PART", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
    /// The parent of the object's node viewed as a part (its tag is not checked); a view without
    /// node when the object has no node or no parent.
    static m3dPartC ofParentNode(const metaObjectC& object);

    // ---- blocks and lists (m3dPartC.cpp) --------------------------------------------------

    /// "PARTATTR".
    m3dPartAttrC getPartAttributes();
    /// Slot 11: "PARTATTR" seen as a 3D document's attribute block.
    m3dDocAttrC getAttributes() override;
    /// The strings of "PARTATTR"/"DOCNAMEPRE", in order (both appended when missing).
    pageMemC<mzComStringC> getDocumentNamePrefixes();
    /// "PARTPREFS".
    m3dPartDocPrefsC getPartPreferences();
    /// Slot 12: "PARTPREFS" seen as a 3D document's preferences.
    m3dDocPrefsC getPreferences() override;
    /// "PARTCONSTITEMS".
    m3dPartConstructionItemsC getConstructionItems();
    bool hasConstructionItems() const;
    /// "TOOLDOCS".
    m3dToolDocumentsC getToolDocuments();
    bool hasToolDocuments() const;
    /// "GEOMREPS".
    mGeomRepresentationsC getGeomRepresentations();
    bool hasGeomRepresentations() const;
    /// "PARTEXPR", the expressions with their references.
    m3dPartExprC getExpressions();
    /// "DOCDISPPLAY", the orientation the part is to be shown in.
    m3dDocumentDisplayC getDisplayPlacement();
    bool hasDisplayPlacement() const;

    /// Slot 2: a part is its own only leaf: a list holding its node (empty for an empty view);
    /// its tool documents are not listed.
    pageMemC<metaTreePtrT> collectLeafDocuments() override;
    /// Slot 3: the same list: a part is the only document of its tree.
    pageMemC<metaTreePtrT> collectAllDocuments() override;

    // ---- scale, transform and unit base (m3dPartC_geometry.cpp) ---------------------------
    // A factor or unit base is usable when it is a finite number above 0, a matrix when its
    // elements are finite (m3dGeomOpBaseC's check); any other is refused with an error in the
    // log, and nothing changes.

    /// Slot 0: scaleContents(factor, true), then every tool document through its class
    /// ("TOOLDOCS" appended when missing); 1, or 0 when the factor is refused.
    int32_t scale(double factor) override;
    /// Slot 1: "ITEMS" (appended when missing), then those of "CONNECT", "TOOLDOCS",
    /// "ANNOTATIONSETS", "BBOX3D" and "GEOMREPS" that exist, each through its class; the
    /// construction items stay where they are. 1, or 0 when the matrix is refused.
    int32_t transform(const matrixC4x4<double>& matrix) override;
    /// Multiplies the lengths of the part's own children by the factor: "ITEMS" (appended when
    /// missing), then those of "CONNECT", "ANNOTATIONSETS", "PARTCONSTITEMS", "BBOX3D" and, with
    /// the flag, "GEOMREPS" that exist. Nothing for a factor of exactly 1 or a refused one.
    void scaleContents(double factor, bool withGeomRepresentations);
    /// Slot 6: from the stored unit base u ("PARTPREFS"/"UNITBASE", both appended when missing;
    /// a missing, zero, unusable or non-number value reads as 1) to unitBase x: when they
    /// differ, scaleContents(u / x, false), every geometry representation told x, "UNITBASE"
    /// written as x, and with the flag the tool documents ("TOOLDOCS" appended when missing)
    /// scaled by u / x, placements included. A unit base of 0 changes nothing, silently; any
    /// other unusable one is refused, and so is one whose rescale by u / x the part's numbers
    /// would not survive finite (geomOpArgumentsC): checked first, nothing then changes.
    void setUnitBase(double unitBase, bool withToolDocuments) override;

    // ---- cosmetic sketches and axes (m3dPartC_collect.cpp) ---------------------------------

    /// The part's cosmetic sketches as views (not owning): the children of its own
    /// "ANNOTATIONSETS"/"ANNOTATIONSETCOSDRAWS" first, then those of each direct child of
    /// "ITEMS" (appended when missing) in child order; nested collections are not visited, and
    /// no annotation set is created.
    pageMemC<m3dAnnotationCosSketchC> listCosmeticSketches();
    /// Slot 4: appends to out, as its last children and in listCosmeticSketches order, a copy of
    /// every cosmetic sketch that faces along the reference's third row z or can be turned about
    /// its centre line to do so. A sketch whose normal n has |n · z| >= 0.99999999 keeps its
    /// "MAT"; any other is turned about its "CENTER" (in the part's coordinates) by
    /// angleAboutAxis, and is left out when it has no "CENTER", a centre line shorter than 1e-12
    /// or one not perpendicular to z (|u · z| > 1e-8). Every copy is stamped with the part's
    /// "DOCNR" in "COSSKETCHOWNERPARTNR" (0 without one). A part whose "ITEMS" holds a
    /// "FEATPATTERN" is collected from a private copy whose patterns were expanded, once: the
    /// part keeps its patterns. Apart from the empty "ITEMS", "DOCNR" and "MAT" children that
    /// the reads append, the part is not changed.
    void collectCosmeticSketches(const matrixC4x4<double>& reference,
                                 metaObjKeyContainerC& out) override;
    /// Slot 5: appends the axis records of the features of "ITEMS" (appended when missing;
    /// m3dFeatureBaseCollectionC::collectAxes), each stamped with the part's "DOCNR" (0 without
    /// one); with all set every record, else only those that classifyAxisDirection finds
    /// parallel (kind 1) or perpendicular (kind 2) to the reference's third row.
    void collectDocumentAxes(const matrixC4x4<double>& reference, pageMemC<featureAxisS>& out,
                             bool all) override;

    // ---- expansion of the features (m3dPartC_expand.cpp) ----------------------------------
    // Each hands the request to "ITEMS" (appended when missing); when recursive, then the same
    // operation, still recursive, on the document of every tool document in list order
    // ("TOOLDOCS" appended when missing), through the class of that document's tag.

    /// Slot 7: every feature pattern replaced by its copies
    /// (m3dPartItemsC::applyPatternAlternates).
    void expandPatterns(bool recursive) override;
    /// Slot 8: every symmetric extrude and revolve made one-sided
    /// (m3dPartItemsC::convertBodyFeatures with selection 1).
    void expandBodyFeatures(bool recursive) override;
    /// Slot 9: every sweep over more than two sketches split (m3dPartItemsC::convertSweeps).
    void expandSweeps(bool recursive) override;
    /// Slot 10: every drafted extrude with alternate features replaced by them
    /// (m3dPartItemsC::replaceDraftedExtrudes); the tool documents are never visited.
    void expandDraftedExtrudes(bool recursive) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dPartC> = "PART";

/// The cosmetic sketches of a sketch feature (m3dSketchC::getCosmeticSketches, which appends its
/// "ANNOTATIONSETS" and "ANNOTATIONSETCOSDRAWS" when missing); an empty list, with the feature
/// untouched, for a feature not tagged "SKETCH" (m3dPartC_collect.cpp).
pageMemC<m3dAnnotationCosSketchC> cosmeticSketchesOfSketch(const m3dFeatGenC& feature);
