// m3dFeatBlendFacesIntersectionC, the blend selection by the edges where two faces meet
// ("BLENDFACESINTER").
#pragma once

#include "model/features/m3dBlendRefSurfaceC.h"

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A face intersection selection of a blend; its container part and its geometry part view one
/// node. Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns none,
/// as the registry makes its prototypes.
class m3dFeatBlendFacesIntersectionC : public metaObjKeyContainerTemplateC<m3dBlendRefSurfaceC>,
                                       public m3dGeomOpBaseC {
public:
    m3dFeatBlendFacesIntersectionC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatBlendFacesIntersectionC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns), m3dGeomOpBaseC(node, owns) {}
    ~m3dFeatBlendFacesIntersectionC() override = default;

    /// "BLENDFACESINTER", the tag of its nodes.
    static mzComStringC keyword();

    /// Every child scaled / transformed through the class of its tag (each "BLENDSURREF" moves
    /// its point and direction; children of no class stay); 1.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dFeatBlendFacesIntersectionC> =
    "BLENDFACESINTER";
