// m3dParamFeatureC, a feature definition in a parametric document ("PFEAT").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A feature definition. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dParamFeatureC : public m3dParamEntityC {
public:
    m3dParamFeatureC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamFeatureC() override = default;

    /// "PFEAT", the tag of its nodes.
    static mzComStringC keyword();

    /// The NAME and TYPE texts (appended empty when missing); "" when they hold none.
    mzComStringC getFeatureName();
    mzComStringC getFeatureType();

    /// The scale (transform) of each feature instance of "PFEATIREFS" (count read again on
    /// every step), each moved by copy on write. 1; a refused argument answers 0.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamFeatureC> = "PFEAT";
