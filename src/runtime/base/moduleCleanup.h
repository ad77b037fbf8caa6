// The process clean-up list: functions that destroy singletons and other module state, run
// highest priority first when the module is unloaded or the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

using mzCleanupFunctionT = void (*)();

// A list of clean-up functions with priorities. Registrations never get lost, also when
// threads register at once or while the list is being walked. Its walk runs once: what is
// registered after it starts is kept but never run. Any thread may call; the functions run
// on the walking thread without the list's lock held, so they may register again.
class mzCleanupListC {
public:
    constexpr mzCleanupListC() = default;
    mzCleanupListC(const mzCleanupListC&) = delete;
    mzCleanupListC& operator=(const mzCleanupListC&) = delete;

    void add(mzCleanupFunctionT function, int32_t priority);
    // Runs and discards every entry, highest priority first (1000 before 0 before -5000).
    // An exception escaping an entry is dropped and the walk goes on. Runs at most once.
    void runAll();
    // Runs and removes the entries whose function lies in the module file of that path
    // (exact comparison), highest priority first; the others stay in their order.
    void runModule(std::u16string_view modulePath);
    // How many entries would run the function.
    size_t entryCount(mzCleanupFunctionT function) const;

private:
    struct entryS {
        int32_t m_priority;
        mzCleanupFunctionT m_function;
    };

    static void runSorted(std::vector<entryS>& entries);

    mutable std::mutex m_mutex; // guards m_entries and m_walked
    std::vector<entryS> m_entries;
    bool m_walked = false;
};

// The module's own list, which lives until the process ends.
mzCleanupListC& processCleanupList();

// Adds an entry to the module's list; the first call hands runCleanupListAtExit to the
// module's exit-time functions (run when the library is unloaded or the process ends).
void registerModuleCleanup(mzCleanupFunctionT function, int32_t priority);
// The exit walk of the module's list.
void runCleanupListAtExit();
// Runs the entries of the module's list whose function lies in the module that holds the
// code address, then releases that module's per-thread slots (tlsReleaseModuleSlots).
void runModuleCleanup(const void* codeAddress);
