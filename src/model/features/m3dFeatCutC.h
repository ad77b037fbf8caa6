// m3dFeatCutC, the body feature that removes material ("CUT"), registered for its tag among the
// features and the geometry operations, with its extrusion and revolve views.
#pragma once

#include "model/features/m3dFeatBodyC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include <cstdint>

/// The body feature that removes material. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class m3dFeatCutC : public m3dFeatBodyC {
public:
    m3dFeatCutC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatCutC(metaTreePtrT node, int32_t owns) : m3dFeatBodyC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dFeatCutC(const metaObjectC& other, int32_t ownsOverride)
        : m3dFeatBodyC(other, ownsOverride) {}
    ~m3dFeatCutC() override = default;

    /// 4: 1 (it removes material).
    int32_t getSolidOperation() override { return 1; }
};

/// A material-removing extrusion: its extrusion part and its cut part view one node.
class m3dFeatCutExtrudeC : public m3dFeatExtrudeC, public m3dFeatCutC {
public:
    m3dFeatCutExtrudeC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatCutExtrudeC(metaTreePtrT node, int32_t owns)
        : m3dFeatExtrudeC(node, owns), m3dFeatCutC(node, owns) {}
    ~m3dFeatCutExtrudeC() override = default;
};

/// A material-removing revolve: its revolve part and its cut part view one node.
class m3dFeatCutRotateC : public m3dFeatRotateC, public m3dFeatCutC {
public:
    m3dFeatCutRotateC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatCutRotateC(metaTreePtrT node, int32_t owns)
        : m3dFeatRotateC(node, owns), m3dFeatCutC(node, owns) {}
    ~m3dFeatCutRotateC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatCutC> = "CUT";
