// m3dParamClassificationValueInstanceC, the use of a classification value in a parametric document
// ("PCLASSVALUEI").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

/// The use of a classification value. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none, as the registry makes its prototypes.
class m3dParamClassificationValueInstanceC : public m3dParamEntityC {
public:
    m3dParamClassificationValueInstanceC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamClassificationValueInstanceC() override = default;

    /// "PCLASSVALUEI", the tag of its nodes.
    static mzComStringC keyword();

    /// "PCLASSVALUEREF", its value.
    PARAM_DECLARE_SINGLE_REFERENCE(ClassificationValue);
    using m3dParamEntityC::getClassificationValue;
    /// VALUE and UNIT; "" with found 0 when the field holds no text.
    mzComStringC getValue(int32_t* found = nullptr);
    mzComStringC getUnit(int32_t* found = nullptr);
    /// VALUEID and VALUENAME of its value, writing metaValueValid.
    mzComStringC getValueId();
    mzComStringC getValueName();
    /// Fills out with views (not owning) of the entry instances whose "PCLASSVALUEIREFS" name
    /// this value instance, in collection order, once per element naming it; answers out.
    pageMemC<m3dParamClassificationEntryInstanceC>&
    getReferencingClassificationEntryInstances(pageMemC<m3dParamClassificationEntryInstanceC>& out);
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamClassificationValueInstanceC> =
    "PCLASSVALUEI";
