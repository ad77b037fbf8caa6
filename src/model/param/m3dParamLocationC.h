// m3dParamLocationC, a location in a parametric document ("PLOC").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A location. Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none, as the registry makes its prototypes.
class m3dParamLocationC : public m3dParamEntityC {
public:
    m3dParamLocationC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamLocationC() override = default;

    /// "PLOC", the tag of its nodes.
    static mzComStringC keyword();

    /// Not built yet: scaling and transforming a location log that and answer 0, changing
    /// nothing.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamLocationC> = "PLOC";
