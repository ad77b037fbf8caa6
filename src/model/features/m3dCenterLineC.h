// m3dCenterLineC, the centre line of a sketch ("CENTER"), registered among the 2D shapes.
#pragma once

#include "model/features/m3dLineC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A sketch's centre line, the axis of its revolves: a line whose points are those of a sketch
/// line. It holds three metaObjectC parts: its 3D object part, its shape part and its point
/// list; the registry's prototypes are reached through the shape part. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes.
class m3dCenterLineC : public m3dLineC {
public:
    m3dCenterLineC() = default;
    /// Views (owns 0) or owns the node.
    m3dCenterLineC(metaTreePtrT node, int32_t owns) : m3dLineC(node, owns) {}
    ~m3dCenterLineC() override = default;

    /// "CENTER", the key of the centre line in a sketch.
    static mzComStringC keyword() { return mzComStringC("CENTER"); }
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dCenterLineC> = "CENTER";
