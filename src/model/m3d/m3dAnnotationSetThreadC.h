// m3dAnnotationSetThreadC, the set of thread annotations ("ANNOTATIONSETTHREAD").
#pragma once

#include "model/m3d/m3dAnnotationSetC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A set of thread annotations. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dAnnotationSetThreadC : public m3dAnnotationSetC {
public:
    m3dAnnotationSetThreadC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationSetThreadC(metaTreePtrT node, int32_t owns) : m3dAnnotationSetC(node, owns) {}
    ~m3dAnnotationSetThreadC() override = default;

    /// "ANNOTATIONSETTHREAD", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// Slot 0: every annotation scaled through the class of its tag (scaleListChildren); 1.
    int32_t scale(double factor) override;
    /// Slot 1: every annotation transformed through the class of its tag; 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationSetThreadC> =
    "ANNOTATIONSETTHREAD";
