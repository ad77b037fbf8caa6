// mExtAttrBaseC, an extended attribute: the family base through which an attribute's value reaches
// the class registered for its kind.
#pragma once

#include "model/meta/metaObjectC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <atomic>
#include <cstdint>

/// An extended attribute of any kind. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none.
class mExtAttrBaseC : public metaObjectC {
public:
    static constexpr const char kFamilyName[] = "mExtAttrBaseC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    mExtAttrBaseC() = default;
    ~mExtAttrBaseC() override = default;

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};
