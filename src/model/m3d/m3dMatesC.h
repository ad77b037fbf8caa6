// m3dMatesC, the mates of an assembly ("MATES"), a list of mate children of any kind.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"
#include "model/m3d/m3dMateC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class m3dAsmC;

/// The mates, in child order, whatever their tags; its list part and its geometry part view one
/// node. Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none, as the registry makes its prototypes. The mates answered never own their node.
class m3dMatesC : public metaObjListObjectCommonBaseTemplateC<m3dMateC>, public m3dGeomOpBaseC {
public:
    m3dMatesC() = default;
    /// Views (owns 0) or owns the node.
    m3dMatesC(metaTreePtrT node, int32_t owns)
        : metaObjListObjectCommonBaseTemplateC(node, owns), m3dGeomOpBaseC(node, owns) {}
    ~m3dMatesC() override = default;

    /// "MATES", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// A view of the index-th child, any tag; found (when given) is 1 when there is one, else 0
    /// and the view has no node.
    m3dMateC mateAt(int32_t index, int32_t* found = nullptr) const;
    /// The list's parent as an assembly (not owning; its tag is not checked; include m3dAsmC.h).
    m3dAsmC getAssembly() const;

    // ---- selections and groups (m3dMatesC_groups.cpp) ------------------------------------
    // A mate's member paths are the paths of its two references (getMateMemberReferences, which
    // appends an empty "MEMBER" list to a mate without one), compared exactly. The results are
    // views of the mates (owning nothing), in list order; nothing is cached between calls.

    /// Every mate whose first reference has the member path.
    pageMemC<m3dMateC> matesWithFirstMember(const mzComStringC& path);
    /// Every mate whose second reference has the member path.
    pageMemC<m3dMateC> matesWithSecondMember(const mzComStringC& path);
    /// Fills groups (emptied first) with one group per distinct second member path, in the order of
    /// the first mate of each; a group holds its mates in list order (matesWithSecondMember).
    void groupBySecondMember(pageMemC<pageMemC<m3dMateC>>& groups);
    /// Fills groups (emptied first) with the mates grouped by what they join: both member paths and
    /// the "NAME"s of both connection points (m3dMateC::resolveConnectionPoints; "" for a point not
    /// found), in that order, whatever the mates' kinds and values. A mate joins the group of the
    /// first earlier mate with the same four texts, else opens a group; groups in the order they
    /// were opened. The work grows with the square of the number of mates.
    void groupByConnection(pageMemC<pageMemC<m3dMateC>>& groups);

    /// Slot 0: every child scaled through the class of its tag ("TRANSZ" has one; the other
    /// kinds are skipped); 1, or 0 with nothing changed for a refused factor.
    int32_t scale(double factor) override;
    /// Slot 1: every child transformed through the class of its tag, which changes no mate (a
    /// mate is relative to its connection points); 1, or 0 for a matrix with an element that is
    /// not finite.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dMatesC> = "MATES";
