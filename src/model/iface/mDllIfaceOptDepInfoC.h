// mDllIfaceOptDepInfoC, a dependency record ("DEP" with an "ID"). Records are the children of a
// dependency list node, every child counting as a record whatever its tag; their IDs compare
// exactly. Nothing in this system makes or reads one: the operations keep the records a
// descriptor brings.
#pragma once

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class metaObjListContainerC;

/// One record. Owns bit and copy rule as metaObjectC.
class mDllIfaceOptDepInfoC : public metaObjectC {
public:
    mDllIfaceOptDepInfoC() = default;
    mDllIfaceOptDepInfoC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("DEP"); }
    static mzComStringC getClassName() { return keyword(); }

    mzComStringC getId();
    void setId(const mzComStringC& id);
    bool hasId() const { return hasChildNamed(mzComStringC("ID")) != 0; }

    // ---- the operations on a dependency list node ------------------------------------------
    /// A view of the index-th child; an empty view when there is none.
    static mDllIfaceOptDepInfoC getAt(const metaObjListContainerC& list, int32_t index);
    /// The first child whose ID equals the text exactly; an empty view when none.
    static mDllIfaceOptDepInfoC findDepInfo(const metaObjListContainerC& list,
                                            const mzComStringC& id);
    static bool hasDepInfo(const metaObjListContainerC& list, const mzComStringC& id);
    /// The found record, or a new "DEP" appended with that ID.
    static mDllIfaceOptDepInfoC addDepInfo(metaObjListContainerC& list, const mzComStringC& id);
    /// A view of a new empty child with the tag appended as the last child.
    static mDllIfaceOptDepInfoC appendDepInfo(metaObjListContainerC& list, const mzComStringC& tag);
};
