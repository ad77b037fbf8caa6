// m3dParamAnnotationC, an annotation definition in a parametric document ("PANNO").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "model/rc/mRCClassInstanceC.h"

#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

/// An annotation definition. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dParamAnnotationC : public m3dParamEntityC {
public:
    m3dParamAnnotationC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamAnnotationC() override = default;

    /// "PANNO", the tag of its nodes.
    static mzComStringC keyword();

    /// "PRCCREF", the runtime class describing its content.
    PARAM_DECLARE_SINGLE_REFERENCE(RuntimeClass);

    /// The runtime class instance of its runtime class: a new free "RCCINS" node, owned by the
    /// answer (a caller that keeps it detaches ownership and attaches the node), with NAME :=
    /// PNAME and, per property of the class in order, an "RCIPS" (PTYPE exactly "S": NAME, EXPR
    /// and the text VALUE) or an "RCIPD" (any other PTYPE: NAME, EXPR and VALUE as a number,
    /// 0 for a text that is none) in "RCIPL", made with the first property. A class that does
    /// not resolve gives NAME "" and no "RCIPL".
    mRCClassInstanceC buildRuntimeClassInstance();

    /// Views (not owning) of the features / models whose "PANNOREFS" name this annotation, in
    /// collection order, an owner once per element naming it.
    pageMemC<m3dParamFeatureC> getReferencingFeatures();
    pageMemC<m3dParamModelC> getReferencingModels();

    /// TYPE as an integer; 0 with found 0 when it holds no number (found null: metaValueValid).
    int32_t getType(int32_t* found = nullptr);

    /// The annotation instance's scale (transform) on each instance of "PANNOIREFS" (count read
    /// again on every step), not through the instance's class. 1; a refused argument answers 0.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamAnnotationC> = "PANNO";
