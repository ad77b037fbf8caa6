// m3dConnPointC, a connection point ("CONNPOINT").
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A connection point. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none, as the registry makes its prototypes.
class m3dConnPointC : public m3dGeomOpBaseC {
public:
    m3dConnPointC() = default;
    /// Views (owns 0) or owns the node.
    m3dConnPointC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    ~m3dConnPointC() override = default;

    /// "CONNPOINT", the tag of its nodes.
    static mzComStringC keyword();
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dConnPointC> = "CONNPOINT";
