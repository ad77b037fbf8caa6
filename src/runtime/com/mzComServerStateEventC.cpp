// The module's server-state list: linking and unlinking of observers and the start and stop
// walks, which call observers from a sorted snapshot with the list lock released.
#include "runtime/com/mzComServerStateEventC.h"

#include "runtime/base/atomicWord.h"
#include "runtime/base/moduleCleanup.h"
#include "runtime/base/mzCriticalSectionC.h"

#include <algorithm>
#include <vector>

namespace {

mzComServerStateListS g_list{0, nullptr, nullptr, &serverStartAll, &serverStopAll};
// Guards the links of every observer, g_list and g_lastGeneration. Zero-filled, so it works
// for observers constructed by static initialisers before anything else has run.
mzCriticalSectionC g_listLock{};
int32_t g_lockCleanupRegistered = 0;
uint64_t g_lastGeneration = 0;

void deleteListLock() {
    criticalSectionDelete(&g_listLock);
}

// Enters the list lock; the first use puts its deletion on the process clean-up list, last
// of all, since observers owned by singletons unlink while that list runs.
mzCriticalSectionC* listLock() {
    if (atomicCompareExchange32(&g_lockCleanupRegistered, 0, 1)) {
        registerModuleCleanup(&deleteListLock, INT32_MIN);
    }
    return &g_listLock;
}

int32_t readState(const mzComServerStateListS& list) {
    return atomicAdd32(const_cast<int32_t*>(&list.state), 0);
}

// Written only under the list lock; read without it by notifyIfRunning.
void writeState(mzComServerStateListS& list, int32_t state) {
    while (!atomicCompareExchange32(&list.state, readState(list), state)) {
    }
}

// Leaves the list lock for the scope of an observer call and enters it again afterwards.
class listUnlockedScopeC {
public:
    listUnlockedScopeC() { criticalSectionLeave(&g_listLock); }
    ~listUnlockedScopeC() { criticalSectionEnter(&g_listLock); }
    listUnlockedScopeC(const listUnlockedScopeC&) = delete;
    listUnlockedScopeC& operator=(const listUnlockedScopeC&) = delete;
};

} // namespace

// The walks' view of the observers' links.
struct mzComServerStateWalkS {
    struct entryS {
        mzComServerStateEventC* m_observer;
        uint64_t m_generation;
        int32_t m_priority;
    };

    // The linked observers, highest priority first, equal priorities in creation order.
    static std::vector<entryS> sortedSnapshot(const mzComServerStateListS& list) {
        std::vector<entryS> entries;
        for (mzComServerStateEventC* o = list.first; o != nullptr; o = o->m_next) {
            entries.push_back({o, o->m_generation, o->m_priority});
        }
        std::stable_sort(entries.begin(), entries.end(), [](const entryS& a, const entryS& b) {
            return a.m_priority > b.m_priority;
        });
        return entries;
    }

    // True when the snapshot's observer is still linked and is still the same object: another
    // observer built at the freed address carries a newer generation.
    static bool isCurrent(const entryS& entry, const mzComServerStateListS& list) {
        return mzComServerStateEventC::isLinked(entry.m_observer, list) &&
               entry.m_observer->m_generation == entry.m_generation;
    }

    static uint64_t nextGeneration() { return ++g_lastGeneration; }
};

mzComServerStateListS& serverStateList() {
    return g_list;
}

mzComServerStateEventC::mzComServerStateEventC(int32_t priority) : m_priority(priority) {
    mzCriticalSectionGuardC guard(listLock());
    m_generation = mzComServerStateWalkS::nextGeneration();
    link();
}

mzComServerStateEventC::mzComServerStateEventC(const mzComServerStateEventC& other)
    : mzComServerStateEventC(other.m_priority) {}

mzComServerStateEventC& mzComServerStateEventC::operator=(const mzComServerStateEventC& other) {
    mzCriticalSectionGuardC guard(listLock());
    const int32_t priority = other.m_priority;
    unlink();
    m_priority = priority;
    link();
    return *this;
}

mzComServerStateEventC::~mzComServerStateEventC() {
    unlink();
}

uint32_t mzComServerStateEventC::serverInit() {
    return 0;
}

uint32_t mzComServerStateEventC::serverDone() {
    return 0;
}

void mzComServerStateEventC::notifyIfRunning() {
    if (readState(g_list) != 0) {
        (void)serverInit();
    }
}

bool mzComServerStateEventC::isLinked(const mzComServerStateEventC* observer,
                                      const mzComServerStateListS& list) {
    mzCriticalSectionGuardC guard(listLock());
    for (const mzComServerStateEventC* o = list.first; o != nullptr; o = o->m_next) {
        if (o == observer) {
            return true;
        }
    }
    return false;
}

void mzComServerStateEventC::link() {
    mzCriticalSectionGuardC guard(listLock());
    m_prev = g_list.last;
    m_next = nullptr;
    if (g_list.last != nullptr) {
        g_list.last->m_next = this;
    }
    g_list.last = this;
    if (g_list.first == nullptr) {
        g_list.first = this;
    }
}

void mzComServerStateEventC::unlink() {
    mzCriticalSectionGuardC guard(listLock());
    if (m_next != nullptr) {
        m_next->m_prev = m_prev;
    }
    if (m_prev != nullptr) {
        m_prev->m_next = m_next;
    }
    if (g_list.first == this) {
        g_list.first = m_next;
    }
    if (g_list.last == this) {
        g_list.last = m_prev;
    }
    m_next = nullptr;
    m_prev = nullptr;
}

std::vector<mzComServerStateEventC*> serverStartOrder(const mzComServerStateListS& list) {
    mzCriticalSectionGuardC guard(listLock());
    std::vector<mzComServerStateEventC*> order;
    for (const auto& entry : mzComServerStateWalkS::sortedSnapshot(list)) {
        order.push_back(entry.m_observer);
    }
    return order;
}

void serverStartAll(mzComServerStateListS& list) {
    mzCriticalSectionGuardC guard(listLock());
    if (readState(list) != 0) {
        return;
    }
    writeState(list, 1);
    for (const auto& entry : mzComServerStateWalkS::sortedSnapshot(list)) {
        if (!mzComServerStateWalkS::isCurrent(entry, list)) {
            continue;
        }
        listUnlockedScopeC unlocked;
        try {
            (void)entry.m_observer->serverInit();
        } catch (...) {
            // The walk runs for the engine and ignores what observers answer; a throwing
            // observer counts as a failed answer and the others still start.
        }
    }
    writeState(list, 2);
}

void serverStopAll(mzComServerStateListS& list) {
    mzCriticalSectionGuardC guard(listLock());
    if (readState(list) == 0) {
        return;
    }
    writeState(list, 0);
    const auto entries = mzComServerStateWalkS::sortedSnapshot(list);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (!mzComServerStateWalkS::isCurrent(*entry, list)) {
            continue;
        }
        listUnlockedScopeC unlocked;
        try {
            (void)entry->m_observer->serverDone();
        } catch (...) {
            // As in the start walk: the stop walk goes on for every observer.
        }
    }
}
