// The built-in page list (see mDllIfaceOptionPageBuildInListS.h).

#include "model/iface/mDllIfaceOptionPageBuildInListS.h"

#include "model/iface/mDllBatchExportPageC.h"

mDllIfaceOptionPageBuildInListS::mDllIfaceOptionPageBuildInListS() {
    m_pages.append(mDllBatchExportPageC::create(1));
}

// The list must exist before its lock can be taken. IDs are not checked: a page with an ID already
// held is appended, but getBuildInPage() keeps answering the earlier one.
void mDllIfaceOptionPageBuildInListS::addBuildInPage(const mDllIfaceOptionPageC& page) {
    mDllIfaceOptionPageBuildInListS* list = instance();
    const std::lock_guard<std::mutex> lock(list->m_mutex);
    list->m_pages.append(page);
}

mDllIfaceOptionPageC mDllIfaceOptionPageBuildInListS::getBuildInPage(const mzComStringC& id) {
    mDllIfaceOptionPageBuildInListS* list = instance();
    const std::lock_guard<std::mutex> lock(list->m_mutex);
    for (uint64_t i = 0; i < list->m_pages.count(); ++i) {
        // Held by non-const reference because getId() may append a missing "ID", so even a lookup
        // changes the tree and needs the lock.
        mDllIfaceOptionPageC& held = list->m_pages.at(i);
        if (held.getId() == id) {
            return held; // held pages own their trees, so the copy is a clone
        }
    }
    return mDllIfaceOptionPageC();
}
