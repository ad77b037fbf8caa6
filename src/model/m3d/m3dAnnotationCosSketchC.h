// m3dAnnotationCosSketchC, the cosmetic sketch annotation ("ANNOTATIONCOSSKETCH").
#pragma once

#include "model/m3d/m3dAnnotationC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A cosmetic sketch annotation: a sketch drawn on a part for show, kept in a cosmetic-draw set.
/// Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns none, as
/// the registry makes its prototypes.
class m3dAnnotationCosSketchC : public m3dAnnotationC {
public:
    m3dAnnotationCosSketchC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationCosSketchC(metaTreePtrT node, int32_t owns) : m3dAnnotationC(node, owns) {}
    ~m3dAnnotationCosSketchC() override = default;

    /// "ANNOTATIONCOSSKETCH", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationCosSketchC> =
    "ANNOTATIONCOSSKETCH";
