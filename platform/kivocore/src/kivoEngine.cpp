// The remoting engine of the core library, in process only (nothing listens on a socket or a
// pipe): server start and stop with the modules' observer walks, the class-factory table,
// the running-object table, creation by class name and the per-thread work queues of pump.

#include "internal/kivoEngine.h"

#include "internal/kivoCallable.h"
#include "internal/kivoObjectParts.h"
#include "internal/kivoRegistries.h"
#include "kivocore/kivoServiceObjectT.h"
#include "kivocore/mzIClassFactory.h"
#include "os/osThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Withdrawing a posted item compares m_context alone, so the context serves as the item's key as
// well as its argument.
struct workS {
    kivoEngineWorkFn m_work;
    void* m_context;
};

// The entry owns one reference to m_object, taken by addRegistration and given back by
// removeRegistration.
struct registrationS {
    int32_t m_cookie;
    mzIIDS m_name; // the interface of a factory, the name of a running object
    mzIUnknown* m_object;
};

// The engine's state. One mutex guards everything; it is never held while the engine calls
// out (walks, factories, queries, released objects), so those calls may come back in.
class kivoEngineStateC {
public:
    std::mutex m_mutex;
    std::condition_variable m_workArrived;
    // Borrowed pointers in order of attachment, without duplicates; a list has to stay alive until
    // it is detached.
    std::vector<mzComServerStateListS*> m_lists;
    // Holds the address of a started cell once, however often it starts. The server runs until the
    // last one is forgotten.
    std::vector<mzComCellS*> m_startedCells;
    std::vector<registrationS> m_factories;
    std::vector<registrationS> m_runningObjects;
    // Keyed by thread id. Queues are never erased from the map, and std::map keeps its elements in
    // place, so pump and kivoEngineRunUntil can hold a reference to their queue while the mutex is
    // free.
    std::map<uint32_t, std::deque<workS>> m_work;
    // Both tables draw from this counter: if a factory gets cookie 1, the next running object gets
    // 2, and passing 2 to revokeFactory finds nothing.
    int32_t m_nextCookie = 1;
    bool m_running = false;
    // Counts successful startServer calls, repeated ones for the same cell included, and never
    // goes down.
    uint32_t m_serverStarts = 0;
    // How many of the coming startServer calls still have to fail.
    uint32_t m_failStarts = 0;
    // Handed to factories listing their classes, which add to it atomically.
    alignas(std::atomic_ref<int32_t>::required_alignment) int32_t m_classChanges = 0;
};

// Created on first use and never deleted, so modules that detach or post while static objects are
// being destroyed still find a valid mutex and tables.
kivoEngineStateC& engineState() {
    static kivoEngineStateC* const instance = new kivoEngineStateC;
    return *instance;
}

// Atomic because kivoGetEngine reads it without taking the engine mutex.
std::atomic<bool> g_unavailable{false};

// Callers pass a copy of the attached lists, so a list that attaches or detaches others during the
// walk does not disturb the loop.
void runStartWalks(const std::vector<mzComServerStateListS*>& lists) {
    for (mzComServerStateListS* list : lists) {
        list->startAll(*list);
    }
}

// Lists stop in the reverse order of their attachment.
void runStopWalks(const std::vector<mzComServerStateListS*>& lists) {
    // Lists attached as A, B, C stop as C, B, A, so a later list can still rely on an earlier one
    // while it stops.
    for (auto list = lists.rbegin(); list != lists.rend(); ++list) {
        (*list)->stopAll(**list);
    }
}

// The reference is taken before the entry becomes visible; otherwise another thread could find and
// remove an object that the table does not yet own.
int32_t addRegistration(std::vector<registrationS>& table, const mzIIDS& name, mzIUnknown* object) {
    object->AddRef();
    std::lock_guard guard(engineState().m_mutex);
    const int32_t cookie = engineState().m_nextCookie++;
    table.push_back({cookie, name, object});
    return cookie;
}

// Answers 1 for a cookie that is not in this table, which includes one that was already removed.
uint32_t removeRegistration(std::vector<registrationS>& table, int32_t cookie) {
    mzIUnknown* object = nullptr;
    {
        std::lock_guard guard(engineState().m_mutex);
        const auto it = std::find_if(table.begin(), table.end(),
                                     [&](const registrationS& r) { return r.m_cookie == cookie; });
        if (it == table.end()) {
            return 1;
        }
        object = it->m_object;
        table.erase(it);
    }
    // This may be the last reference, and the object's destruction may call the engine again. The
    // mutex is not recursive, so releasing under the lock could deadlock.
    object->Release();
    return 0;
}

// The newest registration of name, with a reference for the caller; null when there is none.
mzIUnknown* findRegistration(const std::vector<registrationS>& table, const mzIIDS& name) {
    std::lock_guard guard(engineState().m_mutex);
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (kivoSameName(it->m_name, name)) {
            // Taken while the lock is held: after unlocking, a removal on another thread could
            // drop the last reference before the caller has its own.
            it->m_object->AddRef();
            return it->m_object;
        }
    }
    return nullptr;
}

// The registered factories, newest first, each with a reference for the caller.
std::vector<mzIUnknown*> factoriesNewestFirst() {
    // Working from a snapshot lets a factory register or revoke factories while it is being asked,
    // without invalidating the iteration.
    std::lock_guard guard(engineState().m_mutex);
    std::vector<mzIUnknown*> factories;
    for (auto it = engineState().m_factories.rbegin(); it != engineState().m_factories.rend();
         ++it) {
        it->m_object->AddRef();
        factories.push_back(it->m_object);
    }
    return factories;
}

// Creates className through the first factory that knows it into out; false when none does.
bool createThroughFactories(mzIUnknown* outer, const mzIIDS& className, mzComCellS& out) {
    bool created = false;
    // The loop runs to the end even after a success, because the snapshot's remaining references
    // must still be released; the test of created merely stops further factories from being asked.
    for (mzIUnknown* factory : factoriesNewestFirst()) {
        mzComCellS classFactory;
        if (!created && factory->QueryInterface(mzIIDS("mzIClassFactory"), classFactory) == 0) {
            created = static_cast<mzIClassFactory*>(classFactory.pointer)
                          ->createInstance(outer, className, out) == 0;
            classFactory.pointer->Release();
        }
        factory->Release();
    }
    return created;
}

// The interface id given at registration is stored but plays no part in creation:
// createClassObject asks the factories in turn, whatever id they were registered under.
class kivoFactoryTableC final : public kivoPartT<mzIComEngineFactory> {
public:
    using kivoPartT::kivoPartT;

    uint32_t registerFactory(const mzIIDS& interfaceId, mzIUnknown* factory, uint32_t /*flags*/,
                             int32_t* cookie) override {
        if (factory == nullptr) {
            return 1;
        }
        const int32_t made = addRegistration(engineState().m_factories, interfaceId, factory);
        if (cookie != nullptr) {
            *cookie = made;
        }
        return 0;
    }
    uint32_t revokeFactory(int32_t cookie) override {
        return removeRegistration(engineState().m_factories, cookie);
    }
    uint32_t createClassObject(mzIUnknown* outer, const mzIIDS& className,
                               mzComCellS& out) override {
        // Registered factories are asked before the engine's own classes, so a module can replace
        // a built-in class by registering a factory that creates the same name.
        if (createThroughFactories(outer, className, out)) {
            return 0;
        }
        mzIUnknown* own = kivoEngineClassObject(className);
        if (own == nullptr) {
            return 1;
        }
        kivoHandOut(out, own);
        // Gives up the reference that came with own, once the cell has been filled.
        own->Release();
        return 0;
    }
    uint32_t extraOperation(void*, uint32_t, void*, void*) override { return 1; }
};

class kivoRunningObjectTableC final : public kivoPartT<mzIComEngineROT2> {
public:
    using kivoPartT::kivoPartT;

    uint32_t getRunningObject(const mzIIDS& name, const mzIIDS& interfaceId, uint32_t /*flags*/,
                              mzComCellS& out) override {
        // The temporary reference keeps the object alive during the query even if another thread
        // removes it from the table meanwhile. A failed query's code is returned unchanged.
        mzIUnknown* object = findRegistration(engineState().m_runningObjects, name);
        if (object == nullptr) {
            return 1;
        }
        const uint32_t result = object->QueryInterface(interfaceId, out);
        object->Release();
        return result;
    }
    uint32_t addRunningObject(mzIUnknown* object, const mzIIDS& name, uint32_t /*flags*/,
                              int32_t* cookie) override {
        if (object == nullptr) {
            return 1;
        }
        const int32_t made = addRegistration(engineState().m_runningObjects, name, object);
        if (cookie != nullptr) {
            *cookie = made;
        }
        return 0;
    }
    uint32_t removeRunningObject(int32_t cookie) override {
        return removeRegistration(engineState().m_runningObjects, cookie);
    }
    // The extra value selects nothing in process: every object is local.
    uint32_t getRunningObjectEx(const mzIIDS& name, const mzIIDS& interfaceId, uint32_t flags,
                                int32_t /*extra*/, mzComCellS& out) override {
        return getRunningObject(name, interfaceId, flags, out);
    }
};

// No other process is ever connected, so no remote object can be had.
class kivoRemoteApiC final : public kivoPartT<mzIComRemoteApi> {
public:
    using kivoPartT::kivoPartT;

    uint32_t getRemoteObject(void*, uint64_t, uint32_t, mzComCellS&) override { return 1; }
};

// One object answers for several interfaces through its part members, which are built with a
// pointer to it and live exactly as long as it does.
class kivoEngineC final : public kivoServiceObjectT<mzIComEngine> {
public:
    kivoEngineC() : kivoServiceObjectT("mzIComEngine") {}

    uint32_t pump(uint32_t milliseconds, uint32_t flags, void* context) override;
    uint32_t startServer(mzComCellS* engineCell, uint32_t flags) override;
    void forgetCell(mzComCellS* engineCell) override;
    void attachServerStateList(mzComServerStateListS* list) override;
    void detachServerStateList(mzComServerStateListS* list) override;
    uint32_t getFramework(mzComCellS* out) override {
        return out != nullptr && kivoEngineFramework(out) ? 0 : 1;
    }

private:
    mzIUnknown* partFor(const mzIIDS& iid) override {
        if (kivoIsIdentity(iid, "mzIComEngineFactory")) {
            return &m_factories;
        }
        // Both names lead to the same part, so they see one table of running objects.
        if (kivoIsIdentity(iid, "mzIComEngineROT") || kivoIsIdentity(iid, "mzIComEngineROT2")) {
            return &m_runningObjects;
        }
        if (kivoIsIdentity(iid, "mzIComRemoteApi")) {
            return &m_remoteApi;
        }
        if (kivoIsIdentity(iid, "mzIResourceRegistry")) {
            return &m_resources;
        }
        if (kivoIsIdentity(iid, "mzITranslationRegistry")) {
            return &m_translations;
        }
        return kivoServiceObjectT::partFor(iid);
    }

    kivoFactoryTableC m_factories{this};
    kivoRunningObjectTableC m_runningObjects{this};
    kivoRemoteApiC m_remoteApi{this};
    kivoResourceRegistryC m_resources{this};
    kivoTranslationRegistryC m_translations{this};
};

// The time limit covers only the wait for the first item, not the work. With pump(50), an item
// arriving after 20 ms and running for 100 ms makes the call last about 120 ms. With 0 it runs
// what is queued and returns. The answer is 0 even when nothing arrived.
uint32_t kivoEngineC::pump(uint32_t milliseconds, uint32_t /*flags*/, void* /*context*/) {
    const uint32_t thread = osCurrentThreadId();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::unique_lock guard(engineState().m_mutex);
    std::deque<workS>& queue = engineState().m_work[thread];
    // The condition variable is shared by all threads, so the predicate sends a thread back to
    // waiting when the wake-up was for another queue.
    engineState().m_workArrived.wait_until(guard, until, [&] { return !queue.empty(); });
    // Work posted while earlier work runs is run by this pump too.
    while (!queue.empty()) {
        // The item is copied and removed before the lock is dropped: the work may itself pump on
        // this thread, and must not find itself still queued.
        const workS work = queue.front();
        queue.pop_front();
        guard.unlock();
        work.m_work(work.m_context);
        guard.lock();
    }
    return 0;
}

// The cell's address identifies the starter, and must be the one later passed to forgetCell. A
// forced failure returns before any state changes.
uint32_t kivoEngineC::startServer(mzComCellS* engineCell, uint32_t /*flags*/) {
    std::vector<mzComServerStateListS*> lists;
    {
        std::lock_guard guard(engineState().m_mutex);
        if (engineState().m_failStarts > 0) {
            --engineState().m_failStarts;
            return 1;
        }
        auto& cells = engineState().m_startedCells;
        if (std::find(cells.begin(), cells.end(), engineCell) == cells.end()) {
            cells.push_back(engineCell);
        }
        // Set under the same lock as the copy of the lists: a list attached after the copy sees a
        // running server and is started by attachServerStateList itself.
        engineState().m_running = true;
        ++engineState().m_serverStarts;
        lists = engineState().m_lists;
    }
    // Each walk does nothing for a list that already runs.
    runStartWalks(lists);
    return 0;
}

// If cells A and B have started, forgetting A changes nothing for the lists and forgetting B stops
// them. A cell that never started, or was already forgotten, is ignored.
void kivoEngineC::forgetCell(mzComCellS* engineCell) {
    std::vector<mzComServerStateListS*> lists;
    {
        std::lock_guard guard(engineState().m_mutex);
        auto& cells = engineState().m_startedCells;
        const auto it = std::find(cells.begin(), cells.end(), engineCell);
        if (it == cells.end()) {
            return;
        }
        cells.erase(it);
        if (!cells.empty() || !engineState().m_running) {
            return;
        }
        engineState().m_running = false;
        lists = engineState().m_lists;
    }
    runStopWalks(lists);
}

// A list that arrives while the server runs is started at once; otherwise it waits for
// startServer. Null and already attached lists are ignored.
void kivoEngineC::attachServerStateList(mzComServerStateListS* list) {
    {
        std::lock_guard guard(engineState().m_mutex);
        auto& lists = engineState().m_lists;
        if (list == nullptr || std::find(lists.begin(), lists.end(), list) != lists.end()) {
            return;
        }
        lists.push_back(list);
        if (!engineState().m_running) {
            return;
        }
    }
    list->startAll(*list);
}

// Removal comes before the stop, so walks begun later no longer reach the list. One that is not
// attached is left alone, not stopped.
void kivoEngineC::detachServerStateList(mzComServerStateListS* list) {
    {
        std::lock_guard guard(engineState().m_mutex);
        auto& lists = engineState().m_lists;
        const auto it = std::find(lists.begin(), lists.end(), list);
        if (it == lists.end()) {
            return;
        }
        lists.erase(it);
        if (!engineState().m_running) {
            return;
        }
    }
    list->stopAll(*list);
}

// Never deleted, like the state, so pointers handed out by kivoGetEngine stay valid until the
// process ends.
kivoEngineC& engine() {
    static kivoEngineC* const instance = new kivoEngineC;
    return *instance;
}

} // namespace

uint32_t kivoGetEngine(mzComCellS* out) {
    if (out == nullptr || g_unavailable.load()) {
        return 1;
    }
    kivoHandOut(*out, &engine());
    return 0;
}

// Runs what is already queued for the calling thread, without waiting.
void kivoEnginePumpOnce() {
    (void)engine().pump(0, 0, nullptr);
}

// The thread need not have pumped yet: its queue is created here if necessary, and the item stays
// there until that thread pumps or the item is withdrawn.
void kivoEnginePost(uint32_t threadId, kivoEngineWorkFn work, void* context) {
    if (work == nullptr) {
        return;
    }
    {
        std::lock_guard guard(engineState().m_mutex);
        engineState().m_work[threadId].push_back({work, context});
    }
    // Threads with different queues wait on the same condition variable, so waking just one could
    // wake the wrong thread and leave the addressed one asleep.
    engineState().m_workArrived.notify_all();
}

// Waits for done while still running work posted to this thread, so a call that depends on such
// work can finish. When checkMs passes with neither, stillWaiting decides whether to go on; it
// must not be null. Returns false only when stillWaiting gives up and done is still unset.
bool kivoEngineRunUntil(const std::atomic<bool>& done, uint32_t checkMs,
                        bool (*stillWaiting)(void* context), void* context) {
    const uint32_t thread = osCurrentThreadId();
    std::unique_lock guard(engineState().m_mutex);
    std::deque<workS>& queue = engineState().m_work[thread];
    // Tested before each item, so once done is set the remaining work stays queued for a later
    // pump.
    while (!done.load()) {
        if (!queue.empty()) {
            const workS work = queue.front();
            queue.pop_front();
            guard.unlock();
            work.m_work(work.m_context);
            guard.lock();
            continue;
        }
        const bool woken =
            engineState().m_workArrived.wait_for(guard, std::chrono::milliseconds(checkMs),
                                                 [&] { return done.load() || !queue.empty(); });
        if (!woken) {
            guard.unlock();
            const bool keepWaiting = stillWaiting(context);
            guard.lock();
            if (!keepWaiting) {
                // The flag may have been set while stillWaiting ran without the lock, so it is
                // read again rather than reporting failure.
                return done.load();
            }
        }
    }
    return true;
}

void kivoEngineSignal(std::atomic<bool>& done) {
    {
        // The store needs the mutex although the flag is atomic. Without it, the flag could change
        // between a waiter's test and its sleep, the notification would be missed, and the waiter
        // would sleep on until its check interval ends.
        std::lock_guard guard(engineState().m_mutex);
        done.store(true);
    }
    engineState().m_workArrived.notify_all();
}

// True means the item was still queued and will not run. False means it has already been taken out
// to run, or was never posted to this thread. Only the first match goes, so a context posted twice
// needs two calls.
bool kivoEngineWithdraw(uint32_t threadId, void* context) {
    std::lock_guard guard(engineState().m_mutex);
    std::deque<workS>& queue = engineState().m_work[threadId];
    const auto it = std::find_if(queue.begin(), queue.end(),
                                 [&](const workS& work) { return work.m_context == context; });
    if (it == queue.end()) {
        return false;
    }
    queue.erase(it);
    return true;
}

// C linkage and default visibility let tests look these functions up by plain name, even when the
// library hides its symbols by default.
#define KIVO_TEST_CONTROL extern "C" __attribute__((visibility("default")))

KIVO_TEST_CONTROL void kivoTestEngineStats(kivoEngineStatsS* out) {
    if (out == nullptr) {
        return;
    }
    std::lock_guard guard(engineState().m_mutex);
    out->attachedLists = uint32_t(engineState().m_lists.size());
    out->startedCells = uint32_t(engineState().m_startedCells.size());
    out->running = engineState().m_running;
    out->serverStarts = engineState().m_serverStarts;
    out->factories = uint32_t(engineState().m_factories.size());
    out->runningObjects = uint32_t(engineState().m_runningObjects.size());
    // These calls are made with the engine mutex held, so the functions behind them must not come
    // back into the engine.
    out->marshallerRegistrations = kivoMarshallerRegistrations();
    out->marshallerFlag = kivoMarshallerFlag();
    out->liveCallableObjects = kivoLiveCallableObjects();
}

namespace {

// The registrar a factory reports its classes to while the engine lists them.
class kivoClassRegistrarC final : public mzIClassRegistrar {
public:
    kivoClassRegistrarC(void (*visit)(void*, const kivoListedClassS*), void* context)
        : m_visit(visit), m_context(context) {}

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        if (!kivoSameName(iid, mzIIDS("mzIUnknown")) &&
            !kivoSameName(iid, mzIIDS("mzIClassRegistrar"))) {
            return 1;
        }
        kivoHandOut(out, this);
        return 0;
    }
    // Lives on the engine's stack for one listing.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    uint32_t registerClass(mzIClassFactory* /*factory*/, const mzIIDS* className,
                           const std::u16string& modulePath) override {
        if (className == nullptr) {
            return 1;
        }
        // The extra zero byte terminates a name that fills its whole field. A class name whose
        // length is not 0 is reported as an empty text.
        char name[sizeof className->name + 1] = {};
        if (className->length == 0) {
            std::memcpy(name, className->name, sizeof className->name);
        }
        // The entry points into this stack frame and into the caller's modulePath, so a visitor
        // must copy whatever it wants to keep.
        const kivoListedClassS entry{name, modulePath.c_str()};
        if (m_visit != nullptr) {
            m_visit(m_context, &entry);
        }
        return 0;
    }

private:
    void (*m_visit)(void*, const kivoListedClassS*);
    void* m_context;
};

} // namespace

// Returns how many factories offered the class-factory interface, not how many classes were
// visited. A factory counts even if its listing fails.
KIVO_TEST_CONTROL uint32_t kivoTestListClasses(void (*visit)(void*, const kivoListedClassS*),
                                               void* context) {
    kivoClassRegistrarC registrar(visit, context);
    int32_t* counter = &engineState().m_classChanges;
    uint32_t asked = 0;
    for (mzIUnknown* factory : factoriesNewestFirst()) {
        mzComCellS classFactory;
        if (factory->QueryInterface(mzIIDS("mzIClassFactory"), classFactory) == 0) {
            (void)static_cast<mzIClassFactory*>(classFactory.pointer)
                ->enumerateClasses(&registrar, counter);
            classFactory.pointer->Release();
            ++asked;
        }
        factory->Release();
    }
    return asked;
}

KIVO_TEST_CONTROL int32_t kivoTestClassChanges() {
    // Factories may be adding to the counter at this moment, so the read must be atomic too; a
    // plain read would be a data race.
    return std::atomic_ref<int32_t>(engineState().m_classChanges).load();
}

// Returns the previous setting so that a test can restore it. Engine pointers handed out earlier
// keep working; only new kivoGetEngine calls fail.
KIVO_TEST_CONTROL bool kivoTestFailEngine(bool on) {
    return g_unavailable.exchange(on);
}

// With a count of 2 the next two startServer calls return 1 and the third succeeds; 0 cancels. The
// result is the number of failures that were still pending.
KIVO_TEST_CONTROL uint32_t kivoTestFailServerStarts(uint32_t count) {
    std::lock_guard guard(engineState().m_mutex);
    return std::exchange(engineState().m_failStarts, count);
}

KIVO_TEST_CONTROL void kivoTestEnginePost(uint32_t threadId, kivoEngineWorkFn work, void* context) {
    kivoEnginePost(threadId, work, context);
}
