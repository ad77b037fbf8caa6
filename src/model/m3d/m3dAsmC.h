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

    /// Slot 2: the leaf lists of the member documents joined member by member, in member order.
    pageMemC<metaTreePtrT> collectLeafDocuments() override;
    /// Slot 3: the assembly's own node, then member by member the member document's full list.
    /// Empty for a view without node.
    pageMemC<metaTreePtrT> collectAllDocuments() override;
    /// Slot 10: with the flag, every member document asked through its class to replace its
    /// drafted extrudes (recursive: with true); without it nothing is visited.
    void expandDraftedExtrudes(bool recursive) override;
    /// Slot 11: "ASMATTR" seen as a 3D document's attribute block.
    m3dDocAttrC getAttributes() override;
    /// Slot 12: "ASMPREFS" seen as a 3D document's preferences.
    m3dDocPrefsC getPreferences() override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dAsmC> = "ASSEMBLY";
