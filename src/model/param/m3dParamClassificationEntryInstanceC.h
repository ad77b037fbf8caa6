// m3dParamClassificationEntryInstanceC, the use of a classification entry in a parametric document
// ("PCLASSENTRYI").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "model/meta/pageMemC.h"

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

    /// "PCLASSENTRYREF", its entry.
    PARAM_DECLARE_SINGLE_REFERENCE(ClassificationEntry);
    using m3dParamEntityC::getClassificationEntry;
    /// INSTANCEID, the instance id; "" with found 0 when it holds no text.
    mzComStringC getInstanceId(int32_t* found = nullptr);
    /// A view (not owning) of the first value instance of "PCLASSVALUEIREFS" (count read again
    /// on every step) whose value's VALUEID is the id exactly; no node when none.
    m3dParamClassificationValueInstanceC
    findClassificationValueInstanceById(const mzComStringC& valueId);
    /// Fills out with views (not owning) of the model instances whose "PCLASSENTRYIREFS" name
    /// this entry instance, in collection order, once per element naming it; answers out.
    pageMemC<m3dParamModelInstanceC>&
    getReferencingModelInstances(pageMemC<m3dParamModelInstanceC>& out);
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamClassificationEntryInstanceC> =
    "PCLASSENTRYI";
