// m3dParamClassificationValueC, a value of a classification in a parametric document
// ("PCLASSVALUE").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A value of a classification. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dParamClassificationValueC : public m3dParamEntityC {
public:
    m3dParamClassificationValueC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamClassificationValueC() override = default;

    /// "PCLASSVALUE", the tag of its nodes.
    static mzComStringC keyword();

    /// VALUEID and VALUENAME; "" with found 0 when the field holds no text.
    mzComStringC getValueId(int32_t* found = nullptr);
    mzComStringC getValueName(int32_t* found = nullptr);
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamClassificationValueC> = "PCLASSVALUE";
