// m3dParamAttributeC, an attribute definition in a parametric document ("PATTR").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// An attribute definition. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dParamAttributeC : public m3dParamEntityC {
public:
    m3dParamAttributeC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamAttributeC() override = default;

    /// "PATTR", the tag of its nodes.
    static mzComStringC keyword();

    /// TYPE, the attribute's type code; 0 with found 0 when it holds no number.
    int32_t getType(int32_t* found = nullptr);
    /// The type predicates: codes 0 or 5 text, 1 or 6 double, 2 or 7 integer, 3 or 8 boolean;
    /// any other code satisfies none. Each reads TYPE writing metaValueValid.
    bool isTextType();
    bool isDoubleType();
    bool isIntegerType();
    bool isBooleanType();
    /// The predicates of a type code.
    static bool isTextTypeCode(int32_t type);
    static bool isDoubleTypeCode(int32_t type);
    static bool isIntegerTypeCode(int32_t type);
    static bool isBooleanTypeCode(int32_t type);

    /// Hands the scale (transform) to each attribute instance of "PATTRIREFS", which changes
    /// nothing (values are never scaled); 1.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamAttributeC> = "PATTR";
