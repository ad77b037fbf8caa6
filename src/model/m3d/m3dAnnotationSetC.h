// m3dAnnotationSetC, an ordered set of annotations of one kind.
#pragma once

#include "model/m3d/m3dAnnotationC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/pageMemC.h"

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
    /// The first child (see getAnnotation).
    m3dAnnotationC getFirstAnnotation() const { return getAnnotation(0); }

    // ---- queries by payload (m3dAnnotationSetC.cpp) ---------------------------------------
    // Each reads every annotation's "FACD" (appending it empty where it is missing) and reads it
    // back as a runtime-class instance once per annotation; an empty or unparsable payload
    // matches nothing. Names and values compare exactly (case-sensitive). The answer holds views
    // (not owning) of the matching annotations, in the set's order.

    /// The annotations whose payload instance is named className.
    pageMemC<m3dAnnotationC> findByFacdName(const char* className) const;
    /// The annotations whose payload is an "ECLASSREF" whose string properties "CLASSNAME",
    /// "CLASSID" and "INSTID" (found by exact name, base instances included; a missing one reads
    /// "") equal className and the reference object's "CLASSID" and "INSTID" strings. The
    /// reference's children are read, and appended empty when missing, only for an annotation that
    /// has passed the tests before.
    pageMemC<m3dAnnotationC> findClassReferences(const char* className,
                                                 metaObjectC& reference) const;
};
