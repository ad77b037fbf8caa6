// m3dAnnotationCustomDimViewListC, the views of a custom dimension ("ANNOCUSTDIMVIEWLIST").
#pragma once

#include "model/m3d/m3dAnnotationCustomDimViewC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The views, in order: count() and at(index) read the children tagged
/// m3dAnnotationCustomDimViewC::keyword() (views, not owning). Its container part and its geometry
/// part view one node. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none, as the registry makes its prototypes.
class m3dAnnotationCustomDimViewListC
    : public metaObjKeyContainerTemplateC<m3dAnnotationCustomDimViewC>,
      public m3dGeomOpBaseC {
public:
    m3dAnnotationCustomDimViewListC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationCustomDimViewListC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns), m3dGeomOpBaseC(node, owns) {}
    ~m3dAnnotationCustomDimViewListC() override = default;

    /// "ANNOCUSTDIMVIEWLIST", the tag of its nodes.
    static mzComStringC keyword();

    /// Slot 0: every child scaled through the class of its tag (children of no class stay); 1.
    int32_t scale(double factor) override;
    /// Slot 1: every child transformed through the class of its tag; 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationCustomDimViewListC> =
    "ANNOCUSTDIMVIEWLIST";
