// mDllIfaceOptionPageC, one option page of a module ("OPTPAGE"): its identifier, description,
// module and priority, its groups, types and items, the applications that show it, and the
// tools that find, add, delete, list, merge and carry values between pages. IDs of groups, types
// and items compare ignoring case, "GROUP" and "TYP" texts exactly; the first match wins.
#pragma once

#include "model/iface/mDllIfaceOptBaseC.h"
#include "model/iface/mDllIfaceOptItemC.h"
#include "model/iface/mDllIfaceOptListsC.h"

#include "model/meta/metaObjectC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// One page. Owns bit and copy rule as metaObjectC (copying an owning page clones its tree).
/// Properties and lists are appended empty when read and missing.
class mDllIfaceOptionPageC : public metaObjectC {
public:
    mDllIfaceOptionPageC() = default;
    mDllIfaceOptionPageC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of any façade by the copy rule (-1 keeps the bit the copy produced).
    mDllIfaceOptionPageC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    mDllIfaceOptionPageC(const mDllIfaceOptionPageC& source) = default;
    mDllIfaceOptionPageC& operator=(const mDllIfaceOptionPageC& source) = default;
    ~mDllIfaceOptionPageC() override = default;

    static mzComStringC keyword() { return mzComStringC("OPTPAGE"); }
    static mzComStringC getClassName() { return keyword(); }

    // ---- properties and lists (mDllIfaceOptionPageC.cpp) ----------------------------------
    mzComStringC getId();
    void setId(const mzComStringC& id);
    /// From 8-bit text (Latin-1).
    void setId(const char* id) { setId(mzComStringC(id)); }
    bool hasId() const { return hasChildNamed(mzComStringC("ID")) != 0; }
    void setDesc(const mzComStringC& description);
    void setDesc(const char* description) { setDesc(mzComStringC(description)); }
    void setModule(const mzComStringC& module);
    void setModule(const char* module) { setModule(mzComStringC(module)); }
    /// Writes "PRIORITY" as an integer token.
    void setPriority(int32_t priority);
    /// Replaces this node's children by copies of the other node's children; this node keeps
    /// its own tag and place.
    void setFrom(const metaObjectC& other);
    mDllIfaceOptGroupListC getGroups();
    mDllIfaceOptTypeListC getTypes();
    mDllIfaceOptItemListC getItems();
    mDllIfaceOptShowInAppC getShowInApp();

    // ---- find, add and delete (mDllIfaceOptionPageC.cpp) ----------------------------------
    /// The first element with the ID; an empty view when none.
    mDllIfaceOptGroupC findGroup(const mzComStringC& id);
    mDllIfaceOptTypeC findType(const mzComStringC& id);
    mDllIfaceOptItemC findItem(const mzComStringC& id);
    bool hasGroup(const mzComStringC& id) { return findGroup(id).hasNode() != 0; }
    bool hasType(const mzComStringC& id) { return findType(id).hasNode() != 0; }
    bool hasItem(const mzComStringC& id) { return findItem(id).hasNode() != 0; }
    /// With search on, the found element if any; otherwise a new element with the ID appended.
    mDllIfaceOptGroupC addGroup(const mzComStringC& id, bool search = true);
    mDllIfaceOptItemC addItem(const mzComStringC& id, bool search = true);
    mDllIfaceOptTypeC addType(const mzComStringC& id);
    /// Detaches and releases the first element with the ID; true when there was one.
    bool deleteGroup(const mzComStringC& id);
    bool deleteItem(const mzComStringC& id);
    bool deleteType(const mzComStringC& id);

    // ---- listing (mDllIfaceOptionPageC_lists.cpp) -----------------------------------------
    /// The IDs of all items in item order, each text once.
    pageMemC<mzComStringC> getItemIds();
    /// The "GROUP" texts of all items in item order, each once, "" included (items without
    /// "GROUP" gain an empty one).
    pageMemC<mzComStringC> getItemGroups();
    /// The IDs / views of the items whose "GROUP" equals the text exactly, repeats kept.
    pageMemC<mzComStringC> getGroupItemIds(const mzComStringC& group);
    pageMemC<mDllIfaceOptItemC> getGroupItems(const mzComStringC& group);
    /// Whether the item's type is a text kind: its own "TYP" when that is a base type, else the
    /// page's type of that ID (one step; false when there is none).
    bool isStringItem(const mzComStringC& itemId);

    // ---- merging and values (mDllIfaceOptionPageC_merge.cpp) ------------------------------
    /// Adds what this page lacks from the other: groups, types and items it has no ID of, as
    /// whole copies; an item both have whose values are equal loses its own "VAL" (the value
    /// is redundant), one whose values differ keeps it. Nothing else of an existing element
    /// changes.
    void merge(mDllIfaceOptionPageC& other);
    /// An independent copy of this page (owning its tree) with the other merged in; this page
    /// is not changed.
    mDllIfaceOptionPageC merged(mDllIfaceOptionPageC& other) const;
    /// Items of this page take the values (copyValue) of the source's items of the same ID and
    /// exactly the same "TYP"; the others keep theirs.
    void takeValues(mDllIfaceOptionPageC& source);
};
