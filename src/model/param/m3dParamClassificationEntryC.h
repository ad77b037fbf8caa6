// m3dParamClassificationEntryC, an entry of a classification in a parametric document
// ("PCLASSENTRY").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

/// An entry of a classification. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none, as the registry makes its prototypes.
class m3dParamClassificationEntryC : public m3dParamEntityC {
public:
    m3dParamClassificationEntryC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamClassificationEntryC() override = default;

    /// "PCLASSENTRY", the tag of its nodes.
    static mzComStringC keyword();

    /// "PCLASSREF", its classification.
    PARAM_DECLARE_SINGLE_REFERENCE(Classification);
    /// CLASSID, the class id; "" with found 0 when it holds no text.
    mzComStringC getClassId(int32_t* found = nullptr);
    /// A view (not owning) of the first value of "PCLASSVALUEREFS" (count read again on every
    /// step) whose VALUEID is the id exactly; no node when none.
    m3dParamClassificationValueC findClassificationValueById(const mzComStringC& valueId);
    /// Fills out with views (not owning) of the models whose "PCLASSENTRYREFS" name this entry,
    /// in collection order, a model once per element naming it; answers out.
    pageMemC<m3dParamModelC>& getReferencingModels(pageMemC<m3dParamModelC>& out);
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamClassificationEntryC> = "PCLASSENTRY";
