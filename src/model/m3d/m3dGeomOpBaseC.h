// m3dGeomOpBaseC, the base of every 3D model class that can be scaled and transformed: the family
// base through which those operations reach the class registered for a node's keyword.
#pragma once

#include "model/m3d/m3dBaseObjC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include "runtime/com/mzComStringC.h"

#include <atomic>
#include <cstdint>

/// A 3D model node of any kind. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none. One thread at a time uses one façade; dispatch uses the calling thread's
/// prototypes, so façades of different trees may dispatch on several threads at once.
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
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dGeomOpBaseC(const metaObjectC& other, int32_t ownsOverride)
        : m3dBaseObjC(other, ownsOverride) {}
    ~m3dGeomOpBaseC() override = default;

    // Slot 0 and 1. The base versions hand the call to the class registered for the node's tag in
    // family "m3dGeomOpBaseC" (its prototype bound to the node for the call and bound back, also
    // when the call throws) and answer its result; 0 when no class takes the node (an empty
    // façade, a node without tag, an unregistered tag, a class without its own version). The
    // concrete versions answer 1 when done.

    /// Multiplies every point and length of the object by the factor; directions stay.
    virtual int32_t scale(double factor);
    /// Maps the object's points by the matrix (translation included) and its directions by its
    /// linear part.
    virtual int32_t transform(const matrixC4x4<double>& matrix);

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};

/// The calling thread's prototype of the class registered in family "m3dGeomOpBaseC" for the tag,
/// held by the lease for one use (lease.as<m3dGeomOpBaseC>()); an empty lease when none is.
metaObjectPrototypeLeaseC geomOpPrototypeForTag(const mzComStringC& keyword);
/// The same for the tag of the node; an empty lease for node 0 and a node without tag.
metaObjectPrototypeLeaseC facadeOfNode(metaTreePtrT node);
