// m3dParamFeatureVectorVector2dElementDescC, the description of a 2D vector element of a feature
// vector in a parametric document ("PFEAETVECV2DESC"; the tag is spelt so in the files and matched
// as it stands).
#pragma once

#include "model/param/m3dParamEntityC.h"
#include "model/param/m3dParamFeatureVectorElementDescFlags.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// The description of a 2D vector element of a feature vector. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes.
class m3dParamFeatureVectorVector2dElementDescC : public m3dParamEntityC {
public:
    m3dParamFeatureVectorVector2dElementDescC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamFeatureVectorVector2dElementDescC() override = default;

    /// "PFEAETVECV2DESC", the tag of its nodes.
    static mzComStringC keyword();

    /// NAME and the flags ROTINV, SCALEINV, TRANSINV
    /// (m3dParamFeatureVectorElementDescFlags.cpp).
    PARAM_DECLARE_ELEMENT_DESC_MEMBERS;

    /// An element description is changed by nothing: 1.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamFeatureVectorVector2dElementDescC> =
    "PFEAETVECV2DESC";
