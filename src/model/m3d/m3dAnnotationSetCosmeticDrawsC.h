// m3dAnnotationSetCosmeticDrawsC, the set of cosmetic sketches ("ANNOTATIONSETCOSDRAWS").
#pragma once

#include "model/m3d/m3dAnnotationCosSketchC.h"
#include "model/m3d/m3dAnnotationSetC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A set of cosmetic sketches. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dAnnotationSetCosmeticDrawsC : public m3dAnnotationSetC {
public:
    m3dAnnotationSetCosmeticDrawsC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationSetCosmeticDrawsC(metaTreePtrT node, int32_t owns)
        : m3dAnnotationSetC(node, owns) {}
    ~m3dAnnotationSetCosmeticDrawsC() override = default;

    /// "ANNOTATIONSETCOSDRAWS", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// Appends every child of the set, in order and whatever its tag, to out as a cosmetic sketch
    /// view (not owning); nothing for an empty façade.
    void getCosmeticSketches(pageMemC<m3dAnnotationCosSketchC>& out) const;

    /// Slot 0: every "ANNOTATIONCOSSKETCH" child scaled through its class (scaleChildren); 1.
    int32_t scale(double factor) override;
    /// Slot 1: every "ANNOTATIONCOSSKETCH" child transformed through its class; 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationSetCosmeticDrawsC> =
    "ANNOTATIONSETCOSDRAWS";
