// Listing a page's items by ID and group, and the text-kind test of an item (see
// mDllIfaceOptionPageC.h).

#include "model/iface/mDllIfaceOptionPageC.h"

#include "model/iface/internal/optionIds.h"

namespace {

void appendOnce(pageMemC<mzComStringC>& texts, const mzComStringC& text) {
    for (uint64_t i = 0; i < texts.count(); ++i) {
        if (texts.at(i) == text) {
            return;
        }
    }
    texts.append(text);
}

// Calls visit(item) for every "OPTITEM" of the page, in order.
template <class Visit> void forEachItem(mDllIfaceOptionPageC& page, Visit visit) {
    mDllIfaceOptItemListC items = page.getItems();
    for (int32_t i = 0; i < items.count(); ++i) {
        mDllIfaceOptItemC item = items.getAt(i);
        visit(item);
    }
}

} // namespace

pageMemC<mzComStringC> mDllIfaceOptionPageC::getItemIds() {
    pageMemC<mzComStringC> ids;
    forEachItem(*this, [&](mDllIfaceOptItemC& item) { appendOnce(ids, item.getId()); });
    return ids;
}

pageMemC<mzComStringC> mDllIfaceOptionPageC::getItemGroups() {
    pageMemC<mzComStringC> groups;
    forEachItem(*this, [&](mDllIfaceOptItemC& item) { appendOnce(groups, item.getGroup()); });
    return groups;
}

pageMemC<mzComStringC> mDllIfaceOptionPageC::getGroupItemIds(const mzComStringC& group) {
    pageMemC<mzComStringC> ids;
    forEachItem(*this, [&](mDllIfaceOptItemC& item) {
        if (item.getGroup() == group) {
            ids.append(item.getId());
        }
    });
    return ids;
}

pageMemC<mDllIfaceOptItemC> mDllIfaceOptionPageC::getGroupItems(const mzComStringC& group) {
    pageMemC<mDllIfaceOptItemC> members;
    forEachItem(*this, [&](mDllIfaceOptItemC& item) {
        if (item.getGroup() == group) {
            members.append(item);
        }
    });
    return members;
}

bool mDllIfaceOptionPageC::isStringItem(const mzComStringC& itemId) {
    mDllIfaceOptItemC item = findItem(itemId);
    if (item.hasNode() == 0) {
        return false;
    }
    if (item.isBaseType()) {
        return item.isStringType();
    }
    // A named type: resolved one step, a type naming another type is not followed.
    return findType(item.getTyp()).isStringType();
}
