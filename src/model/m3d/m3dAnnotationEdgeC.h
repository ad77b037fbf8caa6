// m3dAnnotationEdgeC, the annotation of an edge ("ANNOTATIONEDGE").
#pragma once

#include "model/m3d/m3dAnnotationC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// An annotation of an edge. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dAnnotationEdgeC : public m3dAnnotationC {
public:
    m3dAnnotationEdgeC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationEdgeC(metaTreePtrT node, int32_t owns) : m3dAnnotationC(node, owns) {}
    ~m3dAnnotationEdgeC() override = default;

    /// "ANNOTATIONEDGE", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// Slot 0: every number of "POINT3D" (appended when missing) multiplied by the factor; 1.
    int32_t scale(double factor) override;
    /// Slot 1: "POINT3D" (appended when missing) mapped as a point; 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationEdgeC> = "ANNOTATIONEDGE";
