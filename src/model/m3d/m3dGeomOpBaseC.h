// m3dGeomOpBaseC, the base of every 3D model class that can be scaled and transformed: the family
// base through which those operations reach the class registered for a node's keyword.
#pragma once

#include "model/m3d/m3dBaseObjC.h"

#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <atomic>
#include <cstdint>

/// A 3D model node of any kind. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none.
class m3dGeomOpBaseC : public m3dBaseObjC {
public:
    static constexpr const char kFamilyName[] = "m3dGeomOpBaseC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m3dGeomOpBaseC() = default;
    /// Views (owns 0) or owns the node.
    m3dGeomOpBaseC(metaTreePtrT node, int32_t owns) : m3dBaseObjC(node, owns) {}
    ~m3dGeomOpBaseC() override = default;

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};
