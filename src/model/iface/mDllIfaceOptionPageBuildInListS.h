// mDllIfaceOptionPageBuildInListS, the process-wide list of the option pages built into this
// system: created on first use holding one batch export page, destroyed by the module
// clean-up (priority 1000). Its pages own their trees; what it hands out are copies.
#pragma once

#include "model/iface/mDllIfaceOptionPageC.h"

#include "model/meta/pageMemC.h"

#include "runtime/base/mzSingletonT.h"

#include "runtime/com/mzComStringC.h"

#include <mutex>

/// The list. instance() may be called from any thread (creation and destruction follow the
/// singleton's state word, waiters polling every 50 ms); the held pages are guarded by the
/// list's lock, so adding and getting pages may run at once.
struct mDllIfaceOptionPageBuildInListS : mzSingletonT<mDllIfaceOptionPageBuildInListS, 1000> {
    static constexpr const char* kSingletonTypeName = "struct mDllIfaceOptionPageBuildInListS";

    /// Appends a copy of the page (an owning page is cloned, a view shares its node).
    static void addBuildInPage(const mDllIfaceOptionPageC& page);
    /// A copy, owning its tree, of the first held page whose ID equals the text exactly; an
    /// empty page when none.
    static mDllIfaceOptionPageC getBuildInPage(const mzComStringC& id);
    /// The clean-up function: destroys the list and its pages; a later instance() builds a new
    /// one.
    static void destroyInstance() { destroySingleton(); }

private:
    friend mzSingletonT<mDllIfaceOptionPageBuildInListS, 1000>;
    mDllIfaceOptionPageBuildInListS();
    ~mDllIfaceOptionPageBuildInListS() = default;

    std::mutex m_mutex; // guards m_pages
    pageMemC<mDllIfaceOptionPageC> m_pages;
};
