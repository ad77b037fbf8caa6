// m3dBlendRefSurfaceC, a face referenced by a blend ("BLENDSURREF"): a point on it and a direction
// there.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A blend's reference face. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dBlendRefSurfaceC : public m3dGeomOpBaseC {
public:
    m3dBlendRefSurfaceC() = default;
    ~m3dBlendRefSurfaceC() override = default;

    /// "BLENDSURREF", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dBlendRefSurfaceC> = "BLENDSURREF";
