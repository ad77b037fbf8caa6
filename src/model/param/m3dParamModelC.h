// m3dParamModelC, the model of a parametric document ("PMODEL") and its two kinds, part ("PPART")
// and assembly ("PASM"), which add only their keyword.
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include "runtime/com/mzComStringC.h"

#include <atomic>
#include <cstdint>

/// A parametric model; the family base of its two kinds. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class m3dParamModelC : public m3dParamEntityC {
public:
    static constexpr const char kFamilyName[] = "m3dParamModelC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m3dParamModelC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamModelC() override = default;

    /// "PMODEL", the tag of its nodes.
    static mzComStringC keyword();

    // ---- searches over its lists (m3dParamModelC.cpp) ----------------------------------------
    // Each walks one list in list order (its count read again on every step), compares texts
    // exactly and answers a view (not owning) of the first match; no node when none matches.

    /// The model instance of "PMODELIREFS" whose NAME is the name.
    m3dParamModelInstanceC findModelInstanceByName(const mzComStringC& name);
    /// The attribute of "PATTRREFS" whose NAME is the name.
    m3dParamAttributeC findAttributeByName(const mzComStringC& name);
    /// The entry of "PCLASSENTRYREFS" whose classification is the given one (the same node) and
    /// whose CLASSID is the class id.
    m3dParamClassificationEntryC
    findClassificationEntry(const m3dParamClassificationC& classification,
                            const mzComStringC& classId);
    /// The entry of "PCLASSENTRYREFS" whose CLASSID is the class id, whatever its classification.
    m3dParamClassificationEntryC findClassificationEntryByClassId(const mzComStringC& classId);
    /// The feature of "PFEATREFS" whose NAME is the name.
    m3dParamFeatureC findFeatureByName(const mzComStringC& name);
    /// The ident (MIDENT) of the model's first instance; "" when it lists none.
    mzComStringC getFirstInstanceIdent();

    /// Hands the scale (transform) to the model instance body of each instance of "PMODELIREFS"
    /// (count read again on every step), not through the instance's class; 1, or 0 when an
    /// instance answered 0.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamModelC> = "PMODEL";

/// A parametric part model. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dParamPartC : public m3dParamModelC {
public:
    m3dParamPartC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamModelC::m3dParamModelC;
    ~m3dParamPartC() override = default;

    /// "PPART", the tag of its nodes.
    static mzComStringC keyword();
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamPartC> = "PPART";

/// A parametric assembly model. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dParamAssemblyC : public m3dParamModelC {
public:
    m3dParamAssemblyC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamModelC::m3dParamModelC;
    ~m3dParamAssemblyC() override = default;

    /// "PASM", the tag of its nodes.
    static mzComStringC keyword();
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamAssemblyC> = "PASM";
