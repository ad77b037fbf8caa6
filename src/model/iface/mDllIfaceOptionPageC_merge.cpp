// Merging two versions of a page and carrying user values from one page to another (see
// mDllIfaceOptionPageC.h).

#include "model/iface/mDllIfaceOptionPageC.h"

#include "model/iface/internal/optionIds.h"

#include "model/meta/metaTreeApi.h"

namespace {

const char* const kItemValueKey = "VAL";

// Appends to the list a whole copy of every element of the other list whose ID this page's
// list lacks (IDs compared ignoring case); elements present on both stay as they are.
template <class List> void addMissingElements(List mine, const List& theirs) {
    for (int32_t i = 0; i < theirs.count(); ++i) {
        auto element = theirs.getAt(i);
        if (optionIds::indexOf(mine, optionIds::read(element), optionIds::kIgnoreCase) >= 0) {
            continue;
        }
        mine.add().assignContent(element.getNodeHandle(), 0);
    }
}

// The first token of the item's "VAL"; 0 when there is none.
metaTreePtrT firstValueToken(const mDllIfaceOptItemC& item) {
    const metaTreePtrT value = item.childNamedAt(mzComStringC(kItemValueKey));
    return value != 0 ? metaApi::getFirstChild(value) : 0;
}

} // namespace

void mDllIfaceOptionPageC::merge(mDllIfaceOptionPageC& other) {
    if (hasNode() == 0 || other.hasNode() == 0 || other.getNodeHandle() == getNodeHandle()) {
        return;
    }
    addMissingElements(getGroups(), other.getGroups());
    addMissingElements(getTypes(), other.getTypes());
    const mDllIfaceOptItemListC theirs = other.getItems();
    for (int32_t i = 0; i < theirs.count(); ++i) {
        mDllIfaceOptItemC incoming = theirs.getAt(i);
        mDllIfaceOptItemC mine = findItem(incoming.getId());
        if (mine.hasNode() == 0) {
            getItems().add().assignContent(incoming.getNodeHandle(), 0);
            continue;
        }
        if (!mine.hasValue() || !incoming.hasValue()) {
            continue;
        }
        const metaTreePtrT myToken = firstValueToken(mine);
        const metaTreePtrT theirToken = firstValueToken(incoming);
        // The comparison answers 0 for equal values: a value equal to the incoming one is
        // redundant, a differing user value is kept.
        if (myToken != 0 && theirToken != 0 && metaApi::compareNodes(myToken, theirToken, 1) == 0) {
            mine.removeChildByKey(mzComStringC(kItemValueKey));
        }
    }
}

mDllIfaceOptionPageC mDllIfaceOptionPageC::merged(mDllIfaceOptionPageC& other) const {
    mDllIfaceOptionPageC copy(cloneNode(0), 1);
    copy.merge(other);
    return copy;
}

void mDllIfaceOptionPageC::takeValues(mDllIfaceOptionPageC& source) {
    if (hasNode() == 0 || source.hasNode() == 0 || source.getNodeHandle() == getNodeHandle()) {
        return;
    }
    const mDllIfaceOptItemListC theirs = source.getItems();
    for (int32_t i = 0; i < theirs.count(); ++i) {
        mDllIfaceOptItemC sourceItem = theirs.getAt(i);
        mDllIfaceOptItemC mine = findItem(sourceItem.getId());
        if (mine.hasNode() != 0 && mine.getTyp() == sourceItem.getTyp()) {
            mine.copyValue(sourceItem);
        }
    }
}
