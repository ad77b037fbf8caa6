// m3dAnnotationSetC, an ordered set of annotations of one kind.
#pragma once

#include "model/m3d/m3dAnnotationC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include <cstdint>

/// An annotation set: its children, any tag, are its annotations. Its scale and transform reach
/// the class registered for its tag: a set kind without class ("ANNOTATIONSETFEAT") answers 0 and
/// stays as it is. Its list part and its geometry part view one node; the list part's child cache
/// starts empty. Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none.
class m3dAnnotationSetC : public metaObjListObjectCommonBaseTemplateC<m3dAnnotationC>,
                          public m3dGeomOpBaseC {
public:
    m3dAnnotationSetC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationSetC(metaTreePtrT node, int32_t owns)
        : metaObjListObjectCommonBaseTemplateC(node, owns), m3dGeomOpBaseC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced);
    /// both parts view the one node so made.
    m3dAnnotationSetC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride),
          metaObjListObjectCommonBaseTemplateC(other, ownsOverride),
          m3dGeomOpBaseC(other.getNodeHandle(), 0) {}
    ~m3dAnnotationSetC() override = default;

    /// A view (not owning) of the index-th child, whatever its tag; an empty view when there is
    /// none. (count() is the number of annotations.)
    m3dAnnotationC getAnnotation(int32_t index) const { return at(index); }
};
