// mGeomRepresentationC, a geometry representation of a document: the family base through which the
// representation operations reach the class registered for its keyword.
#pragma once

#include "model/meta/metaObjectC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <atomic>
#include <cstdint>

/// A geometry representation of any kind. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class mGeomRepresentationC : public metaObjectC {
public:
    static constexpr const char kFamilyName[] = "mGeomRepresentationC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    mGeomRepresentationC() = default;
    /// Views (owns 0) or owns the node.
    mGeomRepresentationC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    ~mGeomRepresentationC() override = default;

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};
