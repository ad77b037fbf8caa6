// m3dMatesC, the mates of an assembly ("MATES"), a list of mate children of any kind.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"
#include "model/m3d/m3dMateC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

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

    /// Slot 0: every child scaled through the class of its tag ("TRANSZ" has one; the other
    /// kinds are skipped); 1, or 0 with nothing changed for a refused factor.
    int32_t scale(double factor) override;
    /// Slot 1: every child transformed through the class of its tag, which changes no mate (a
    /// mate is relative to its connection points); 1, or 0 for a matrix with an element that is
    /// not finite.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dMatesC> = "MATES";
