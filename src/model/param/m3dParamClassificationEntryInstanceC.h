// m3dParamClassificationEntryInstanceC, the use of a classification entry in a parametric document
// ("PCLASSENTRYI").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// The use of a classification entry. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none, as the registry makes its prototypes.
class m3dParamClassificationEntryInstanceC : public m3dParamEntityC {
public:
    m3dParamClassificationEntryInstanceC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamClassificationEntryInstanceC() override = default;

    /// "PCLASSENTRYI", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamClassificationEntryInstanceC> =
    "PCLASSENTRYI";
