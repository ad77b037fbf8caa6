// m3dAnnotationSetEdgeC, the set of edge annotations ("ANNOTATIONSETEDGE").
#pragma once

#include "model/m3d/m3dAnnotationSetC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A set of edge annotations. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dAnnotationSetEdgeC : public m3dAnnotationSetC {
public:
    m3dAnnotationSetEdgeC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationSetEdgeC(metaTreePtrT node, int32_t owns) : m3dAnnotationSetC(node, owns) {}
    ~m3dAnnotationSetEdgeC() override = default;

    /// "ANNOTATIONSETEDGE", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// Slot 0: every annotation scaled through the class of its tag (scaleListChildren); 1.
    int32_t scale(double factor) override;
    /// Slot 1: every annotation transformed through the class of its tag; 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationSetEdgeC> = "ANNOTATIONSETEDGE";
