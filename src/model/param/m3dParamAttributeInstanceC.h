// m3dParamAttributeInstanceC, the use of an attribute definition in a parametric document
// ("PATTRI").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// The use of an attribute definition. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none, as the registry makes its prototypes.
class m3dParamAttributeInstanceC : public m3dParamEntityC {
public:
    m3dParamAttributeInstanceC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamAttributeInstanceC() override = default;

    /// "PATTRI", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamAttributeInstanceC> = "PATTRI";
