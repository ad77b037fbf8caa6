// m3dAsmC, the assembly document ("ASSEMBLY"), registered for its tag among the documents and
// the geometry operations: its blocks, its document lists and the forwarding of its requests to
// the member documents.
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class m3dAsmAttrC;
class m3dAsmDocPrefsC;
class m3dDocumentContainerC;

/// An assembly document. Its children by keyword: "MEMBER" (0..n, ordered: each holds a member
/// document, "PART" or "ASSEMBLY", and its placement "MAT"; m3dDocumentC::getMembers), "MATES"
/// (m3dDocumentC::getMates), "CONNECT", "ANNOTATIONSETS", "BBOX3D", "GEOMREPS", "ASMATTR" (with
/// the name prefixes "DOCNAMEPRE"), "ASMPREFS" ("UNITBASE", "DESIGNUNITBASE") and "NAME". Owns
/// bit and copy rule as metaObjectC; default-constructed it views no node and owns none, as the
/// registry makes its prototypes.
///
/// The getters answer views (not owning) of the first child with their keyword, appended empty
/// as the last child when missing (nothing for an empty façade). The operations over the members
/// take the member count once and visit the members in order; a member without document is
/// skipped.
class m3dAsmC : public m3dDocumentC {
public:
    m3dAsmC() = default;
    /// Views (owns 0) or owns the node.
    m3dAsmC(metaTreePtrT node, int32_t owns) : m3dDocumentC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dAsmC(const metaObjectC& other, int32_t ownsOverride) : m3dDocumentC(other, ownsOverride) {}
    ~m3dAsmC() override = default;

    /// "ASSEMBLY", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// "ASMATTR" (include m3dAsmAttrC.h to use the result).
    m3dAsmAttrC getAsmAttributes();
    /// "ASMPREFS" (include m3dAsmDocPrefsC.h to use the result).
    m3dAsmDocPrefsC getAsmPreferences();
    /// The strings of "ASMATTR"/"DOCNAMEPRE", in order (both appended when missing); empty, with
    /// nothing created, for a view without node.
    pageMemC<mzComStringC> getDocumentNamePrefixes();

    // ---- geometry and unit base (m3dAsmC_geometry.cpp) ------------------------------------
    // An assembly never moves its member documents to place them: each member's "MAT" maps its
    // document into the assembly. A factor or unit base is usable when it is a finite number
    // above 0, a matrix when its elements are finite (m3dGeomOpBaseC's check); any other is
    // refused with an error in the log, and nothing changes.

    /// Slot 0: every member scaled through its class (its document, recursively, and its
    /// placement's translation), then "MATES" (appended when missing), and those of "BBOX3D",
    /// "CONNECT" and "ANNOTATIONSETS" that exist. 1; a factor of exactly 1 changes nothing and
    /// answers 1; 0 for a refused factor.
    int32_t scale(double factor) override;
    /// Slot 1: every member's "MAT" (appended when missing) becomes MAT·matrix, with the member
    /// count read again before each (the member documents stay as they are); then "MATES"
    /// (appended when missing; no mate changes), and those of "BBOX3D", "CONNECT" and
    /// "ANNOTATIONSETS" that exist. 1 (also for the identity); 0 for a refused matrix.
    int32_t transform(const matrixC4x4<double>& matrix) override;
    /// The assembly's own level multiplied by the factor: every member's translation (the count
    /// taken once; the member documents stay), every mate ("MATES" appended when missing), then
    /// those of "CONNECT", "BBOX3D" and "ANNOTATIONSETS" that exist, and with the flag every
    /// geometry representation of an existing "GEOMREPS". Nothing for exactly 1 or a refused
    /// factor.
    void scaleContent(double factor, bool withGeomRepresentations);
    /// Slot 6: from the stored unit base u ("ASMPREFS"/"UNITBASE", both appended when missing; a
    /// missing, zero, unusable or non-number value reads as 1) to unitBase x: when they differ,
    /// scaleContent(u / x, false), every geometry representation of an existing "GEOMREPS" told
    /// x, and "UNITBASE" written as x. With the flag, whether or not they differed, every other
    /// document of collectAllDocuments is then told x with the flag, through the class of its
    /// tag; a document reached twice changes once, since its stored unit already is x. A unit
    /// base of 0 changes nothing, silently; any other unusable one is refused, and so is one
    /// whose rescale by u / x the assembly's numbers would not survive finite (geomOpArgumentsC):
    /// checked first, nothing then changes, no member document either. Each member document
    /// checks its own rescale the same way.
    void setUnitBase(double unitBase, bool recursive) override;

    // ---- collections across the members (m3dAsmC_collect.cpp) ----------------------------
    // The members are visited in order, their count taken once. A member document answers in
    // its own coordinates: it is handed the reference as reference·P⁻¹ (P the member's "MAT",
    // appended when missing, read as a rigid placement), and what it appends is carried into
    // the assembly's coordinates by P.

    /// Slot 4: the cosmetic sketches of every member document appended to out, each copy's
    /// "MAT" then multiplied by P.
    void collectCosmeticSketches(const matrixC4x4<double>& reference,
                                 metaObjKeyContainerC& out) override;
    /// Slot 5: the axis records of every member document appended to out, both points of each
    /// new record then mapped by P.
    void collectDocumentAxes(const matrixC4x4<double>& reference, pageMemC<featureAxisS>& out,
                             bool all) override;
    // ---- document lists and requests to the members (m3dAsmC.cpp) ------------------------

    /// Slot 2: the leaf lists of the member documents joined member by member, in member order.
    pageMemC<metaTreePtrT> collectLeafDocuments() override;
    /// Slot 3: the assembly's own node, then member by member the member document's full list.
    /// Empty for a view without node.
    pageMemC<metaTreePtrT> collectAllDocuments() override;
    /// Slots 7 to 9 (m3dAsmC.cpp): with the flag, the same operation (with true) asked of every
    /// member document through its class; without it nothing is visited.
    void expandPatterns(bool recursive) override;
    void expandBodyFeatures(bool recursive) override;
    void expandSweeps(bool recursive) override;
    /// Slot 10: with the flag, every member document asked through its class to replace its
    /// drafted extrudes (recursive: with true); without it nothing is visited.
    void expandDraftedExtrudes(bool recursive) override;
    /// Slot 11: "ASMATTR" seen as a 3D document's attribute block.
    m3dDocAttrC getAttributes() override;
    /// Slot 12: "ASMPREFS" seen as a 3D document's preferences.
    m3dDocPrefsC getPreferences() override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dAsmC> = "ASSEMBLY";

/// The member's placement in the assembly, into out: MAT(member) · MAT(the member holding its
/// assembly) · … up to the assembly's own level (each "MAT" appended when missing). False, out
/// untouched, when the façade is no "MEMBER" or the chain of "MEMBER" and "ASSEMBLY" nodes above
/// it does not reach the assembly (m3dAsmC_geometry.cpp).
bool absolutePlacement(const m3dDocumentContainerC& member, const m3dDocumentC& assembly,
                       matrixC4x4<double>& out);
