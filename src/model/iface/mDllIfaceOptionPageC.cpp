// An option page's properties, lists, and finding, adding and deleting its elements (see
// mDllIfaceOptionPageC.h).

#include "model/iface/mDllIfaceOptionPageC.h"

#include "model/iface/internal/optionIds.h"

#include "model/meta/metaObjStrC.h"

namespace {

// Appends a new element with the ID to the list and answers it.
template <class List> auto appendWithId(List list, const mzComStringC& id) {
    // The list is passed as a view and add() answers a view of the appended node, so the ID
    // written next lands in the page's own tree.
    auto added = list.add();
    added.setId(id);
    return added;
}

} // namespace

mzComStringC mDllIfaceOptionPageC::getId() {
    return optionIds::read(*this);
}

void mDllIfaceOptionPageC::setId(const mzComStringC& id) {
    optionIds::write(*this, id);
}

void mDllIfaceOptionPageC::setDesc(const mzComStringC& description) {
    // The child is appended when missing, and the view over it does not own it, so the text is
    // written straight into the page. The module and priority setters work the same way.
    metaObjStrC(childByName("DESC"), 0).setString(description);
}

void mDllIfaceOptionPageC::setModule(const mzComStringC& module) {
    metaObjStrC(childByName("MODULE"), 0).setString(module);
}

void mDllIfaceOptionPageC::setPriority(int32_t priority) {
    metaObjIntC(childByName("PRIORITY"), 0).setInt(priority);
}

// Setting a page from its own node, or with either side empty, changes nothing.
void mDllIfaceOptionPageC::setFrom(const metaObjectC& other) {
    if (hasNode() == 0 || other.hasNode() == 0 || other.getNodeHandle() == getNodeHandle()) {
        return;
    }
    assignContent(other.getNodeHandle(), 1);
}

// The view shares the page's node, so changes made through it reach the page. A missing list is
// appended first, so this call, and the finds built on it, can add an empty list to a page that is
// only being searched. The other three lists behave alike.
mDllIfaceOptGroupListC mDllIfaceOptionPageC::getGroups() {
    return mDllIfaceOptGroupListC(childByKey(mDllIfaceOptGroupListC::keyword()), 0);
}

mDllIfaceOptTypeListC mDllIfaceOptionPageC::getTypes() {
    return mDllIfaceOptTypeListC(childByKey(mDllIfaceOptTypeListC::keyword()), 0);
}

mDllIfaceOptItemListC mDllIfaceOptionPageC::getItems() {
    return mDllIfaceOptItemListC(childByKey(mDllIfaceOptItemListC::keyword()), 0);
}

mDllIfaceOptShowInAppC mDllIfaceOptionPageC::getShowInApp() {
    return mDllIfaceOptShowInAppC(childByKey(mDllIfaceOptShowInAppC::keyword()), 0);
}

mDllIfaceOptGroupC mDllIfaceOptionPageC::findGroup(const mzComStringC& id) {
    return optionIds::find(getGroups(), id, optionIds::kIgnoreCase);
}

mDllIfaceOptTypeC mDllIfaceOptionPageC::findType(const mzComStringC& id) {
    return optionIds::find(getTypes(), id, optionIds::kIgnoreCase);
}

mDllIfaceOptItemC mDllIfaceOptionPageC::findItem(const mzComStringC& id) {
    return optionIds::find(getItems(), id, optionIds::kIgnoreCase);
}

// With search off, a second group of the same ID can be appended. findGroup() goes on answering
// the first, so the new one is then reached through the returned view or by its index.
mDllIfaceOptGroupC mDllIfaceOptionPageC::addGroup(const mzComStringC& id, bool search) {
    if (search) {
        mDllIfaceOptGroupC found = findGroup(id);
        if (found.hasNode() != 0) {
            return found;
        }
    }
    return appendWithId(getGroups(), id);
}

mDllIfaceOptItemC mDllIfaceOptionPageC::addItem(const mzComStringC& id, bool search) {
    if (search) {
        mDllIfaceOptItemC found = findItem(id);
        if (found.hasNode() != 0) {
            return found;
        }
    }
    return appendWithId(getItems(), id);
}

// Has no search switch: the lookup is always made, so adding "Color" when "COLOR" exists answers
// the existing type with its ID unchanged.
mDllIfaceOptTypeC mDllIfaceOptionPageC::addType(const mzComStringC& id) {
    mDllIfaceOptTypeC found = findType(id);
    return found.hasNode() != 0 ? found : appendWithId(getTypes(), id);
}

// Only the first match goes; if another group has the same ID, the next findGroup() answers that
// one. The group view detaches itself, since the group list has no deleteAt() as items and types
// have.
bool mDllIfaceOptionPageC::deleteGroup(const mzComStringC& id) {
    mDllIfaceOptGroupC found = findGroup(id);
    return found.hasNode() != 0 && found.detach(1) != 0; // released with the view
}

bool mDllIfaceOptionPageC::deleteItem(const mzComStringC& id) {
    mDllIfaceOptItemListC items = getItems();
    // The index must come from the same numbering deleteAt() uses, which counts only the "OPTITEM"
    // children. It is negative when nothing matches, and the removal is then skipped.
    const int32_t index = optionIds::indexOf(items, id, optionIds::kIgnoreCase);
    return index >= 0 && items.deleteAt(index) != 0;
}

bool mDllIfaceOptionPageC::deleteType(const mzComStringC& id) {
    mDllIfaceOptTypeListC types = getTypes();
    const int32_t index = optionIds::indexOf(types, id, optionIds::kIgnoreCase);
    return index >= 0 && types.deleteAt(index) != 0;
}
