// m3dFeatBlendFacesIntersectionC, the blend selection by the edges where two faces meet
// ("BLENDFACESINTER").
#pragma once

#include "model/features/m3dBlendRefSurfaceC.h"

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A face intersection selection of a blend; its container part and its geometry part view one
/// node. Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns none,
/// as the registry makes its prototypes.
class m3dFeatBlendFacesIntersectionC : public metaObjKeyContainerTemplateC<m3dBlendRefSurfaceC>,
                                       public m3dGeomOpBaseC {
public:
    m3dFeatBlendFacesIntersectionC() = default;
    ~m3dFeatBlendFacesIntersectionC() override = default;

    /// "BLENDFACESINTER", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dFeatBlendFacesIntersectionC> =
    "BLENDFACESINTER";
