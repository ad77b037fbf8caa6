// m3dFeatGenC, the generic feature: the family base through which the feature operations of an item
// node reach the class registered for its keyword.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <atomic>
#include <cstdint>

/// A feature node of any kind. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none.
class m3dFeatGenC : public m3dGeomOpBaseC {
public:
    static constexpr const char kFamilyName[] = "m3dFeatGenC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m3dFeatGenC() = default;
    ~m3dFeatGenC() override = default;

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};
