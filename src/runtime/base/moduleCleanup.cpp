// The process clean-up list and its walks.

#include "runtime/base/moduleCleanup.h"

#include "runtime/base/baselog.h"
#include "runtime/base/modulesGlobal.h"
#include "runtime/base/mzTlsGlobal.h"

#include "os/osModule.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>

void mzCleanupListC::add(mzCleanupFunctionT function, int32_t priority) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back({priority, function});
}

void mzCleanupListC::runSorted(std::vector<entryS>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const entryS& a, const entryS& b) { return a.m_priority > b.m_priority; });
    for (const entryS& entry : entries) {
        try {
            entry.m_function();
        } catch (...) {
            // A failing clean-up must not keep the others from running; nobody is left to
            // report it to at unload.
        }
    }
}

void mzCleanupListC::runAll() {
    std::vector<entryS> taken;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_walked) {
            return;
        }
        m_walked = true;
        taken.swap(m_entries);
    }
    runSorted(taken);
}

void mzCleanupListC::runModule(std::u16string_view modulePath) {
    std::vector<entryS> taken;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        taken.swap(m_entries);
    }
    // Module paths are looked up without the lock: the lookup may build the module registry,
    // which registers its own clean-up here.
    std::vector<entryS> matching;
    std::vector<entryS> others;
    for (const entryS& entry : taken) {
        bool inModule =
            modulePathOfAddress(reinterpret_cast<const void*>(entry.m_function)) == modulePath;
        (inModule ? matching : others).push_back(entry);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Entries registered meanwhile come after the ones that were already there.
        others.insert(others.end(), m_entries.begin(), m_entries.end());
        m_entries.swap(others);
    }
    runSorted(matching);
}

size_t mzCleanupListC::entryCount(mzCleanupFunctionT function) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(),
                      [&](const entryS& entry) { return entry.m_function == function; }));
}

mzCleanupListC& processCleanupList() {
    // Never destroyed: exit-time code may still register after the walk.
    static mzCleanupListC* list = [] {
        auto* made = new mzCleanupListC();
        osKeepForProcessLife(made);
        return made;
    }();
    return *list;
}

void registerModuleCleanup(mzCleanupFunctionT function, int32_t priority) {
    static std::atomic<int32_t> exitHookInstalled{0};
    int32_t notYet = 0;
    if (exitHookInstalled.compare_exchange_strong(notYet, 1)) {
        // Linked into a shared library, atexit runs the walk when that library is unloaded.
        std::atexit(runCleanupListAtExit);
    }
    processCleanupList().add(function, priority);
}

void runCleanupListAtExit() {
    processCleanupList().runAll();
}

void runModuleCleanup(const void* codeAddress) {
    std::u16string modulePath = modulePathOfAddress(codeAddress);
    baselog_global_cleanup(modulePath);
    processCleanupList().runModule(modulePath);
    tlsReleaseModuleSlots(modulePath);
}
