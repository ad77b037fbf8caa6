// The typed containers: metaObjKeyContainerTemplateC, whose children of one element class's
// keyword are read as façades of that class, and metaObjListObjectCommonBaseTemplateC, whose
// children, any tag, are read as façades of one class.
#pragma once

#include "model/meta/metaObjKeyContainerC.h"
#include "model/meta/metaObjListContainerC.h"

#include <cstdint>

/// A keyed container over the children tagged with T::keyword() (a static function answering
/// the element class's keyword as a new text). T must be constructible over (node, owns). The
/// elements answered are views (owns 0) of the children; rules as metaObjKeyContainerC.
template <class T> class metaObjKeyContainerTemplateC : public metaObjKeyContainerC {
public:
    metaObjKeyContainerTemplateC() = default;
    metaObjKeyContainerTemplateC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerC(node, owns) {}
    metaObjKeyContainerTemplateC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjKeyContainerC(other, ownsOverride) {}

    /// The number of children with the element keyword.
    int32_t count() const { return countByKey(T::keyword()); }
    /// A view of the index-th such child; an empty view when there is none.
    T at(int32_t index) const { return T(childByKeyAt(T::keyword(), index), 0); }
    /// The element's position among those children; -1 when it is not one of them.
    int32_t indexOf(const T& element) const {
        return indexOfByKey(T::keyword(), element.getNodeHandle());
    }
};

/// A list of child objects of one class T, any tag (T must be constructible over (node, owns)).
/// The elements answered are views (owns 0) of the children; rules as metaObjListContainerC.
template <class T> class metaObjListObjectCommonBaseTemplateC : public metaObjListObjectContainerC {
public:
    metaObjListObjectCommonBaseTemplateC() = default;
    metaObjListObjectCommonBaseTemplateC(metaTreePtrT node, int32_t owns)
        : metaObjListObjectContainerC(node, owns) {}
    metaObjListObjectCommonBaseTemplateC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjListObjectContainerC(other, ownsOverride) {}

    /// A view of the index-th child; an empty view when there is none.
    T at(int32_t index) const { return T(childAt(index), 0); }
    using metaObjListContainerC::indexOf;
    /// The element's position among the children; -1 when it is not one of them.
    int32_t indexOf(const T& element) const { return indexOf(element.getNodeHandle()); }
    /// A view of a new empty name node with the tag appended as the last child; an empty view
    /// for an empty façade.
    T appendNew(const mzComStringC& tag) { return T(addNamedChild(tag, metaObjectC(), 0), 0); }
};
