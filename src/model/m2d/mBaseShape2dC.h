// mBaseShape2dC, the base of every planar curve: the family base through which the shape operations
// of a shape node reach the class registered for its keyword.
#pragma once

#include "model/meta/metaObjectC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <atomic>
#include <cstdint>

/// A 2D shape node of any kind. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none.
class mBaseShape2dC : public metaObjectC {
public:
    static constexpr const char kFamilyName[] = "mBaseShape2dC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    mBaseShape2dC() = default;
    ~mBaseShape2dC() override = default;

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};
