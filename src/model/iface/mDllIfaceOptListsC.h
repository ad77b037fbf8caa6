// The element lists of an option page: its groups ("OPTGROUPS"), items ("OPTITEMS") and types
// ("OPTTYPES"), each counting and indexing only its children of the element keyword; and the
// list of application names that show a page ("SHOWINAPP", string tokens).
#pragma once

#include "model/iface/mDllIfaceOptBaseC.h"
#include "model/iface/mDllIfaceOptItemC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjListContainerC.h"

#include <cstdint>

/// The common form of the three element lists. Owns bit and copy rule as metaObjectC.
template <class T> class mDllIfaceOptElementListT : public metaObjKeyContainerTemplateC<T> {
public:
    mDllIfaceOptElementListT() = default;
    mDllIfaceOptElementListT(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC<T>(node, owns) {}

    /// A view of the index-th element; an empty view when there is none.
    T getAt(int32_t index) const { return this->at(index); }
    /// A view of a new empty element appended as the last child.
    T add() { return T(this->addChild(T::keyword()), 0); }
};

class mDllIfaceOptGroupListC : public mDllIfaceOptElementListT<mDllIfaceOptGroupC> {
public:
    using mDllIfaceOptElementListT::mDllIfaceOptElementListT;
    static mzComStringC keyword() { return mzComStringC("OPTGROUPS"); }
    static mzComStringC getClassName() { return keyword(); }
};

class mDllIfaceOptItemListC : public mDllIfaceOptElementListT<mDllIfaceOptItemC> {
public:
    using mDllIfaceOptElementListT::mDllIfaceOptElementListT;
    static mzComStringC keyword() { return mzComStringC("OPTITEMS"); }
    static mzComStringC getClassName() { return keyword(); }
    /// Removes the index-th "OPTITEM"; 1 when there was one.
    int32_t deleteAt(int32_t index) { return removeByKeyAt(mDllIfaceOptItemC::keyword(), index); }
};

class mDllIfaceOptTypeListC : public mDllIfaceOptElementListT<mDllIfaceOptTypeC> {
public:
    using mDllIfaceOptElementListT::mDllIfaceOptElementListT;
    static mzComStringC keyword() { return mzComStringC("OPTTYPES"); }
    static mzComStringC getClassName() { return keyword(); }
    /// Removes the index-th "OPTTYPE"; 1 when there was one.
    int32_t deleteAt(int32_t index) { return removeByKeyAt(mDllIfaceOptTypeC::keyword(), index); }
};

/// A list of texts of the option tree (string tokens, compared exactly).
class mDllIfaceListStrContainerC : public metaObjListStrContainerC {
public:
    mDllIfaceListStrContainerC() = default;
    mDllIfaceListStrContainerC(metaTreePtrT node, int32_t owns)
        : metaObjListStrContainerC(node, owns) {}
};

/// The names of the applications that show a page; names are added with appendString.
class mDllIfaceOptShowInAppC : public mDllIfaceListStrContainerC {
public:
    using mDllIfaceListStrContainerC::mDllIfaceListStrContainerC;
    static mzComStringC keyword() { return mzComStringC("SHOWINAPP"); }
    static mzComStringC getClassName() { return keyword(); }
};
