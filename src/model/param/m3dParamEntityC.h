// m3dParamEntityC, the base of every entity of a parametric catalogue document: the family base
// through which the entity operations reach the class registered for an entity's keyword.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <atomic>
#include <cstdint>

/// A parametric entity of any kind. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none.
class m3dParamEntityC : public m3dGeomOpBaseC {
public:
    static constexpr const char kFamilyName[] = "m3dParamEntityC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m3dParamEntityC() = default;
    ~m3dParamEntityC() override = default;

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};
