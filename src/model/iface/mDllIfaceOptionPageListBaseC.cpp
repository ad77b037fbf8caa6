// The operations of a list of option pages (see mDllIfaceOptionsC.h).

#include "model/iface/mDllIfaceOptionsC.h"

#include "model/iface/internal/optionIds.h"

namespace {

// Whether the page can be handed to a list: it has a node and an "ID" (tested without adding
// one).
bool isIdentified(const mDllIfaceOptionPageC& page) {
    return page.hasNode() != 0 && page.hasId();
}

} // namespace

mDllIfaceOptionPageC mDllIfaceOptionPageListBaseC::findPage(const mzComStringC& id) const {
    return optionIds::find(*this, id, optionIds::kIgnoreCase);
}

// Removes one page per call; a later page with the same ID becomes the one findPage() answers.
bool mDllIfaceOptionPageListBaseC::deletePage(const mzComStringC& id) {
    mDllIfaceOptionPageC found = findPage(id);
    return found.hasNode() != 0 && found.detach(1) != 0; // released with the view
}

// The ID is matched ignoring case, so asking for "Export" may answer a page whose own ID is
// "EXPORT"; its spelling stays.
mDllIfaceOptionPageC mDllIfaceOptionPageListBaseC::addPage(const mzComStringC& id,
                                                           const mzComStringC& description) {
    mDllIfaceOptionPageC found = findPage(id);
    if (found.hasNode() != 0) {
        return found;
    }
    mDllIfaceOptionPageC added = appendPage(mDllIfaceOptionPageC::keyword());
    added.setId(id);
    added.setDesc(description);
    return added;
}

bool mDllIfaceOptionPageListBaseC::addPage(const mDllIfaceOptionPageC& page) {
    // The order matters: the ID is read only once the page is known to have a node and an "ID".
    // The page is const, so its ID is read with readExisting() and not with getId(), which could
    // append one.
    if (hasNode() == 0 || !isIdentified(page) ||
        findPage(optionIds::readExisting(page)).hasNode() != 0) {
        return false;
    }
    // The copy takes the page's own tag and content.
    appendPage(page.typeName()).assignContent(page.getNodeHandle(), 0);
    return true;
}

// Refused pages are skipped without a sign in the result. When the other list holds "A" and then
// "a", the first is copied and the second is refused, because the copy is already found.
bool mDllIfaceOptionPageListBaseC::addPages(const mDllIfaceOptionPageListBaseC& pages) {
    if (pages.hasNode() == 0) {
        return false;
    }
    for (int32_t i = 0; i < pages.count(); ++i) {
        addPage(pages.getAt(i));
    }
    return true;
}

// Testing for the "ID" first means getId() below finds it and does not add one to the caller's
// page.
bool mDllIfaceOptionPageListBaseC::mergePage(mDllIfaceOptionPageC& page) {
    if (!isIdentified(page)) {
        return false;
    }
    mDllIfaceOptionPageC mine = findPage(page.getId());
    if (mine.hasNode() == 0) {
        addPage(page);
    } else {
        mine.merge(page);
    }
    return true;
}

// When the other list repeats an ID that is new here, its first page is copied in and the second
// is merged into that copy, so the order of the pages affects the result.
bool mDllIfaceOptionPageListBaseC::mergePages(const mDllIfaceOptionPageListBaseC& pages) {
    for (int32_t i = 0; i < pages.count(); ++i) { // the count is read again after each step
        mDllIfaceOptionPageC theirs = pages.getAt(i);
        mergePage(theirs);
    }
    return true;
}

// Values flow from the page into the list. Unlike mergePage(), an unknown ID adds no page, and
// within a matched page only items with the same ID and "TYP" on both sides are touched.
bool mDllIfaceOptionPageListBaseC::storeValues(mDllIfaceOptionPageC& page) {
    if (!isIdentified(page)) {
        return false;
    }
    mDllIfaceOptionPageC mine = findPage(page.getId());
    if (mine.hasNode() == 0) {
        return false;
    }
    mine.takeValues(page);
    return true;
}

bool mDllIfaceOptionPageListBaseC::loadValues(mDllIfaceOptionPageC& page) {
    if (!isIdentified(page)) {
        return false;
    }
    mDllIfaceOptionPageC mine = findPage(page.getId());
    if (mine.hasNode() == 0) {
        return false;
    }
    // The reverse direction of storeValues(): the caller's page is changed and the list's page is
    // the source.
    page.takeValues(mine);
    return true;
}

bool mDllIfaceOptionPageListBaseC::loadValues(mDllIfaceOptionPageListBaseC& pages) {
    if (pages.hasNode() == 0) {
        return false;
    }
    for (int32_t i = 0; i < pages.count(); ++i) {
        // A view over the other list's child, so the values loaded into it are written into that
        // list. A page that finds no match here keeps its values, and the loop goes on.
        mDllIfaceOptionPageC theirs = pages.getAt(i);
        loadValues(theirs);
    }
    return true;
}
