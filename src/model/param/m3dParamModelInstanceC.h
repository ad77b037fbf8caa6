// m3dParamModelInstanceC, the use of a model in a parametric document ("PMODELI") and its two
// kinds, part
// ("PPARTI") and assembly ("PASMI"), which add only their keyword.
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include "runtime/com/mzComStringC.h"

#include <atomic>
#include <cstdint>

/// A model instance; the family base of its two kinds. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class m3dParamModelInstanceC : public m3dParamEntityC {
public:
    static constexpr const char kFamilyName[] = "m3dParamModelInstanceC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m3dParamModelInstanceC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamModelInstanceC() override = default;

    /// "PMODELI", the tag of its nodes.
    static mzComStringC keyword();

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamModelInstanceC> = "PMODELI";

/// A part model instance. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dParamPartInstanceC : public m3dParamModelInstanceC {
public:
    m3dParamPartInstanceC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamModelInstanceC::m3dParamModelInstanceC;
    ~m3dParamPartInstanceC() override = default;

    /// "PPARTI", the tag of its nodes.
    static mzComStringC keyword();
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamPartInstanceC> = "PPARTI";

/// An assembly model instance. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dParamAssemblyInstanceC : public m3dParamModelInstanceC {
public:
    m3dParamAssemblyInstanceC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamModelInstanceC::m3dParamModelInstanceC;
    ~m3dParamAssemblyInstanceC() override = default;

    /// "PASMI", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamAssemblyInstanceC> = "PASMI";
