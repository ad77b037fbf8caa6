// m3dFeatBaseC, the body feature that adds material ("BASE"), registered for its tag among the
// features and the geometry operations, with its extrusion and revolve views.
#pragma once

#include "model/features/m3dFeatBodyC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include <cstdint>

/// The body feature that adds material. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none, as the registry makes its prototypes.
class m3dFeatBaseC : public m3dFeatBodyC {
public:
    m3dFeatBaseC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatBaseC(metaTreePtrT node, int32_t owns) : m3dFeatBodyC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dFeatBaseC(const metaObjectC& other, int32_t ownsOverride)
        : m3dFeatBodyC(other, ownsOverride) {}
    ~m3dFeatBaseC() override = default;

    /// 4: 0 (it adds material).
    int32_t getSolidOperation() override { return 0; }
};

/// A material-adding extrusion: its extrusion part and its base part view one node.
class m3dFeatBaseExtrudeC : public m3dFeatExtrudeC, public m3dFeatBaseC {
public:
    m3dFeatBaseExtrudeC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatBaseExtrudeC(metaTreePtrT node, int32_t owns)
        : m3dFeatExtrudeC(node, owns), m3dFeatBaseC(node, owns) {}
    ~m3dFeatBaseExtrudeC() override = default;
};

/// A material-adding revolve: its revolve part and its base part view one node.
class m3dFeatBaseRotateC : public m3dFeatRotateC, public m3dFeatBaseC {
public:
    m3dFeatBaseRotateC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatBaseRotateC(metaTreePtrT node, int32_t owns)
        : m3dFeatRotateC(node, owns), m3dFeatBaseC(node, owns) {}
    ~m3dFeatBaseRotateC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatBaseC> = "BASE";
