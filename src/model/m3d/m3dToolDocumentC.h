// m3dToolDocumentC, a tool document ("TOOLDOC"): a reference to another document with a placement.
#pragma once

#include "model/m3d/m3dDocumentContainerC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A tool document: a part or assembly used as a tool body of its part, with its placement "MAT"
/// in the part's coordinates. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dToolDocumentC : public m3dDocumentContainerC {
public:
    m3dToolDocumentC() = default;
    /// Views (owns 0) or owns the node.
    m3dToolDocumentC(metaTreePtrT node, int32_t owns) : m3dDocumentContainerC(node, owns) {}
    ~m3dToolDocumentC() override = default;

    /// "TOOLDOC", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// Slot 0: scales the held document through its own scale, then the placement's translation
    /// as a member's (scalePlacement); answers the document's result, 0 when it holds none,
    /// and 0 with nothing changed for a refused factor.
    int32_t scale(double factor) override;
    /// Slot 1: transforms the held document through its own transform, then the placement as a
    /// member's (transformPlacement); answers the document's result, 0 when it holds none,
    /// and 0 with nothing changed for a matrix with an element that is not finite.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dToolDocumentC> = "TOOLDOC";
