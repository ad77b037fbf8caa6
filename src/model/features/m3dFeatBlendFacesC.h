// m3dFeatBlendFacesC, the blend selection by faces ("BLENDFACES"), a keyed list of BLENDSURREF
// children.
#pragma once

#include "model/features/m3dBlendRefSurfaceC.h"

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A face selection of a blend; its container part and its geometry part view one node. Owns bit
/// and copy rule as metaObjectC; default-constructed it views no node and owns none, as the
/// registry makes its prototypes.
class m3dFeatBlendFacesC : public metaObjKeyContainerTemplateC<m3dBlendRefSurfaceC>,
                           public m3dGeomOpBaseC {
public:
    m3dFeatBlendFacesC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatBlendFacesC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns), m3dGeomOpBaseC(node, owns) {}
    ~m3dFeatBlendFacesC() override = default;

    /// "BLENDFACES", the tag of its nodes.
    static mzComStringC keyword();

    /// Every child scaled / transformed through the class of its tag (each "BLENDSURREF" moves
    /// its point and direction; children of no class stay); 1.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatBlendFacesC> = "BLENDFACES";
