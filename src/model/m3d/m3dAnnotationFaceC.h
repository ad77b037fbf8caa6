// m3dAnnotationFaceC, the annotation of a face ("ANNOTATIONFACE").
#pragma once

#include "model/m3d/m3dAnnotationC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// An annotation of a face. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dAnnotationFaceC : public m3dAnnotationC {
public:
    m3dAnnotationFaceC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationFaceC(metaTreePtrT node, int32_t owns) : m3dAnnotationC(node, owns) {}
    ~m3dAnnotationFaceC() override = default;

    /// "ANNOTATIONFACE", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// Slot 0: every number of "POINT3D" (appended when missing) multiplied by the factor;
    /// "VEC3D" stays. 1.
    int32_t scale(double factor) override;
    /// Slot 1: "POINT3D" mapped as a point and "VEC3D" as a direction (the matrix without its
    /// translation, the result not renormalised), each appended when missing. 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationFaceC> = "ANNOTATIONFACE";
