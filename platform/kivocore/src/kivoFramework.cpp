// The engine's application framework: one object per engine through which an application
// registers (its information, its application object, its signal connections), its service
// side, and its dispatch object called by name ("connectsignal", "EventLoop", "ServiceLoop",
// "externalConnectionCount"). The catalogue reads what it recorded through the test controls.

#include "internal/kivoCallable.h"
#include "internal/kivoEngine.h"
#include "internal/kivoStringService.h"
#include "internal/kivoVariantService.h"
#include "kivocore/kivoServiceObjectT.h"
#include "kivocore/kivoTestControls.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char16_t* kFrameworkSource = u"framework";
// The flags value that makes setApplicationObject give the object up; 0 makes it hold one, and
// other values are refused.
constexpr uint32_t kLetGo = 128;
// A failure count with this value is not counted down, so the operation keeps failing until the
// count is set again or the reset clears it.
constexpr uint32_t kAlways = 0xFFFFFFFF;

struct connectionS {
    std::u16string m_signal;
    kivoValueC m_object; // holds its own reference
    std::u16string m_handler;
};

// The operations a test can make fail, in one table.
enum class operationE : size_t {
    GetFramework,
    SetApplicationInfo,
    SetApplicationObject,
    GetFrameworkObject,
    InitApplicationDone,
    SetParentWindow,
    Quit,
    Count,
};

// Indexed by operationE, so the order has to be that of the enum. The assertion below catches a
// missing name but not two names in swapped places.
const char* const kOperationNames[] = {"getFramework",
                                       "setApplicationInfo",
                                       "setApplicationObject",
                                       "getFrameworkObject",
                                       "initApplicationDone",
                                       "setParentWindow",
                                       "quit"};
static_assert(std::size(kOperationNames) == size_t(operationE::Count));

// Everything the framework was given. One mutex guards it; it is never held while the
// framework calls out (queries and calls of the application, releases of held objects).
struct frameworkStateS {
    // Not recursive: an application called or released under it that came back into the framework
    // on the same thread would lock it twice.
    std::mutex m_mutex;
    std::u16string m_info[5];
    uint32_t m_infoCalls = 0;
    uint32_t m_initCalls = 0;
    int32_t m_initValue = 0;
    uint64_t m_parentWindow = 0;
    uint32_t m_quitCalls = 0;
    mzIDispatch* m_application = nullptr; // one reference while held
    // Counts the calls that held an object, so setting the same object twice adds 2 although one
    // reference is kept.
    uint32_t m_holds = 0;
    uint32_t m_letGoes = 0;
    std::vector<connectionS> m_connections;
    // Set by a test control, not derived from m_connections.
    int32_t m_connectionCount = 0;
    uint32_t m_failures[size_t(operationE::Count)] = {};
};

frameworkStateS& frameworkState() {
    static frameworkStateS* const instance = new frameworkStateS;
    return *instance;
}

// True when the test switch makes this call of the operation fail (counting it down).
bool failsNow(operationE operation) {
    // With a count of 2 the next two calls fail and the third goes through. Test and countdown
    // share one lock, so two threads cannot use up the same failure.
    std::lock_guard guard(frameworkState().m_mutex);
    uint32_t& count = frameworkState().m_failures[size_t(operation)];
    if (count == 0) {
        return false;
    }
    if (count != kAlways) {
        --count;
    }
    return true;
}

// The outcome of the read is dropped, so a text that cannot be read does not make
// setApplicationInfo fail.
std::u16string textOf(const mzComStringC& text) {
    std::u16string units;
    (void)kivoReadText(*mzHandleCellOf(text), &units);
    return units;
}

// The framework's dispatch object: the one object of the engine called by name for signal
// connections and the event loops.
class kivoFrameworkDispatchC final : public kivoCallableT<mzIDispatch> {
public:
    kivoFrameworkDispatchC() : kivoCallableT({"mzIDispatch"}) {}

    // Tries the members in turn. A known name with unsuitable flags falls through to the "is not a
    // member" failure, as connectsignal does without the method flag.
    uint32_t invokeByName(const mzComStringC& name, uint32_t flags,
                          const mzComVariantArrayC& arguments, mzComVariantC& result,
                          mzComCellS& error) override {
        const std::u16string member = kivoCallName(name);
        std::vector<kivoValueC> values = kivoCallArguments(arguments);
        if (kivoIsMember(member, u"connectsignal") && (flags & kDispatchMethod) != 0) {
            return connect(values, result, error);
        }
        // No loop runs here: each call pumps the engine once and sets the result 0, whatever the
        // flags and arguments.
        if (kivoIsMember(member, u"EventLoop") || kivoIsMember(member, u"ServiceLoop")) {
            kivoEnginePumpOnce();
            return kivoSetCallResult(result, kivoValueC::ofInt(0)) ? 0 : 1;
        }
        if (kivoIsMember(member, u"externalConnectionCount") &&
            (flags & kDispatchPropertyPut) == 0) {
            int32_t count = 0;
            {
                std::lock_guard guard(frameworkState().m_mutex);
                count = frameworkState().m_connectionCount;
            }
            return kivoSetCallResult(result, kivoValueC::ofInt(count)) ? 0 : 1;
        }
        return kivoCallFailed(error, kFrameworkSource, u"'" + member + u"' is not a member", 4);
    }

private:
    // Records (signal text, object, handler name); unknown signal texts are recorded too.
    static uint32_t connect(std::vector<kivoValueC>& values, mzComVariantC& result,
                            mzComCellS& error) {
        std::u16string signal;
        std::u16string handler;
        // The size is tested first because the later terms index the vector. Refusing a null
        // object here is what lets callHandler query the object without a check of its own.
        if (values.size() != 3 || !values[0].toText(&signal) ||
            values[1].kind() != mzVariantKindE::Object || values[1].object() == nullptr ||
            !values[2].toText(&handler)) {
            return kivoCallFailed(error, kFrameworkSource,
                                  u"connectsignal takes (signal, object, handler name)", 1);
        }
        {
            std::lock_guard guard(frameworkState().m_mutex);
            // There is no search for duplicates: the same signal, object and handler connected
            // twice are recorded twice, and the handler is then called twice when the signal
            // fires.
            frameworkState().m_connections.push_back({signal, std::move(values[1]), handler});
        }
        return kivoSetCallResult(result, kivoValueC::ofInt(1)) ? 0 : 1;
    }
};

kivoFrameworkDispatchC& frameworkDispatch() {
    static kivoFrameworkDispatchC* const instance = new kivoFrameworkDispatchC;
    return *instance;
}

class kivoFrameworkC;

// The service interface of the framework object, reached through its partFor. Requests and setups
// are accepted without being recorded; quit adds to a count and ends nothing.
class kivoServiceSideC final : public kivoPartT<mzIComServiceFramework> {
public:
    using kivoPartT::kivoPartT;

    uint32_t serviceRequest(void*, void*) override { return 0; }
    uint32_t serviceSetup(void*, void*) override { return 0; }
    uint32_t quit() override {
        if (failsNow(operationE::Quit)) {
            return 1;
        }
        std::lock_guard guard(frameworkState().m_mutex);
        ++frameworkState().m_quitCalls;
        return 0;
    }
};

class kivoFrameworkC final : public kivoServiceObjectT<mzIComFramework> {
public:
    kivoFrameworkC() : kivoServiceObjectT("mzIComFramework") {}

    // The two message interfaces are answered by the application the framework holds, so the
    // object handed out for them comes from the application. Other queries go to the base class.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        if (kivoIsIdentity(iid, "mzIComAppMessageIface") ||
            kivoIsIdentity(iid, "mzIComAppMessageIfaceExt")) {
            return queryApplication(iid, out);
        }
        return kivoServiceObjectT::QueryInterface(iid, out);
    }

    uint32_t setApplicationInfo(const mzComStringC& name, const mzComStringC& version,
                                const mzComStringC& product, const mzComStringC& group,
                                const mzComStringC& displayName) override {
        if (failsNow(operationE::SetApplicationInfo)) {
            return 1;
        }
        // The texts are read before the lock is taken, so the string service is not called under
        // it and the five values are replaced together.
        std::u16string info[5] = {textOf(name), textOf(version), textOf(product), textOf(group),
                                  textOf(displayName)};
        std::lock_guard guard(frameworkState().m_mutex);
        std::move(std::begin(info), std::end(info), std::begin(frameworkState().m_info));
        ++frameworkState().m_infoCalls;
        return 0;
    }
    uint32_t setApplicationObject(mzIDispatch* application, uint32_t flags) override {
        // failsNow comes last, so a call with wrong arguments does not use up an injected failure.
        // A null application is refused with flags 0 but accepted with kLetGo, where it changes
        // nothing and answers 0.
        if ((flags != 0 && flags != kLetGo) || (flags == 0 && application == nullptr) ||
            failsNow(operationE::SetApplicationObject)) {
            return 1;
        }
        return flags == 0 ? hold(application) : letGo(application);
    }
    uint32_t reserved5() override { return 1; }
    uint32_t reserved6() override { return 1; }
    uint32_t getFrameworkObject(mzComCellS* out) override {
        if (out == nullptr || failsNow(operationE::GetFrameworkObject)) {
            return 1;
        }
        kivoHandOut(*out, &frameworkDispatch());
        return 0;
    }
    uint32_t initApplicationDone(int32_t value) override {
        if (failsNow(operationE::InitApplicationDone)) {
            return 1;
        }
        std::lock_guard guard(frameworkState().m_mutex);
        ++frameworkState().m_initCalls;
        frameworkState().m_initValue = value;
        return 0;
    }
    uint32_t setParentWindow(uint64_t window) override {
        if (failsNow(operationE::SetParentWindow)) {
            return 1;
        }
        std::lock_guard guard(frameworkState().m_mutex);
        frameworkState().m_parentWindow = window;
        return 0;
    }

private:
    mzIUnknown* partFor(const mzIIDS& iid) override {
        if (kivoIsIdentity(iid, "mzIComServiceFramework")) {
            return &m_serviceSide;
        }
        return kivoServiceObjectT::partFor(iid);
    }

    static uint32_t queryApplication(const mzIIDS& iid, mzComCellS& out) {
        mzIDispatch* application = nullptr;
        {
            // The reference added under the lock keeps the application alive through the query
            // below, which runs unlocked while another thread may let the object go.
            std::lock_guard guard(frameworkState().m_mutex);
            application = frameworkState().m_application;
            if (application != nullptr) {
                application->AddRef();
            }
        }
        if (application == nullptr) {
            kivoHandOut(out, nullptr);
            return 1;
        }
        const uint32_t answer = application->QueryInterface(iid, out);
        application->Release();
        // The application's own code is reduced to 0 or 1, so an answer of 4 comes back as 1.
        return answer == 0 ? 0 : 1;
    }
    static uint32_t hold(mzIDispatch* application) {
        // Taken before the exchange, so that setting the object already held cannot drop its last
        // reference: it gains one here and loses one below.
        application->AddRef();
        mzIDispatch* old = nullptr;
        {
            std::lock_guard guard(frameworkState().m_mutex);
            old = std::exchange(frameworkState().m_application, application);
            ++frameworkState().m_holds;
        }
        if (old != nullptr) {
            old->Release();
        }
        return 0;
    }
    // Lets go of the held object and of the connections to it; another object changes nothing.
    static uint32_t letGo(mzIDispatch* application) {
        mzIDispatch* old = nullptr;
        // Declared outside the locked block so that the dropped connections are destroyed after
        // the mutex is free.
        std::vector<connectionS> dropped;
        {
            std::lock_guard guard(frameworkState().m_mutex);
            if (application == nullptr || frameworkState().m_application != application) {
                return 0;
            }
            old = std::exchange(frameworkState().m_application, nullptr);
            ++frameworkState().m_letGoes;
            auto& connections = frameworkState().m_connections;
            // Stable because the order of the entries is the order in which a fired signal calls
            // them. With connections to A, B, A and C, letting A go keeps B and C in that order
            // and puts both A entries behind them.
            const auto kept = std::stable_partition(
                connections.begin(), connections.end(),
                [&](const connectionS& c) { return c.m_object.object() != application; });
            // The entries are moved out before the erase, which would otherwise release their
            // objects under the lock.
            std::move(kept, connections.end(), std::back_inserter(dropped));
            connections.erase(kept, connections.end());
        }
        // Gives back the reference that hold took. The dropped connections still exist at this
        // point and go when the function returns.
        old->Release();
        return 0;
    }

    kivoServiceSideC m_serviceSide{this};
};

kivoFrameworkC& framework() {
    static kivoFrameworkC* const instance = new kivoFrameworkC;
    return *instance;
}

// Copies what fits beside the terminator: a text of 200 units becomes its first 127 and a zero,
// while one of up to 127 is copied whole.
void copyText(const std::u16string& text, char16_t (&out)[128]) {
    const size_t count = std::min(text.size(), std::size(out) - 1);
    std::copy_n(text.begin(), count, out);
    out[count] = u'\0';
}

// Calls handler by name on object with flags 1 and no arguments; answers the call's code.
uint32_t callHandler(mzIUnknown* object, const std::u16string& handler) {
    mzComCellS dispatch;
    // A successful query leaves a reference in dispatch, which each exit after this one has to
    // release.
    if (object->QueryInterface(mzIIDS("mzIDispatch"), dispatch) != 0) {
        return 1;
    }
    mzStringHandle name = 0;
    if (!kivoMakeText(handler, &name)) {
        dispatch.pointer->Release();
        return 1;
    }
    // Handles start at 0 and their storage is viewed as the argument types the interface takes.
    // The array handle stays 0 to pass no arguments.
    mzVariantHandle result = 0;
    mzVariantArrayHandle none = 0;
    mzComCellS error;
    const uint32_t code =
        static_cast<mzIDispatch*>(dispatch.pointer)
            ->invokeByName(reinterpret_cast<const mzComStringC&>(name), kDispatchMethod,
                           reinterpret_cast<const mzComVariantArrayC&>(none),
                           reinterpret_cast<mzComVariantC&>(result), error);
    // Whatever the call left belongs to this function, also when the code is not 0: the result is
    // destroyed, the error object released and the name freed.
    if (result != 0) {
        (void)kivoVariantService()->destroy(&result);
    }
    if (error.pointer != nullptr) {
        error.pointer->Release();
    }
    kivoFreeText(&name);
    dispatch.pointer->Release();
    return code;
}

} // namespace

// A false answer leaves *out untouched. The pointer itself is not tested, so it must not be null.
bool kivoEngineFramework(mzComCellS* out) {
    if (failsNow(operationE::GetFramework)) {
        return false;
    }
    kivoHandOut(*out, &framework());
    return true;
}

#define KIVO_TEST_CONTROL extern "C" __attribute__((visibility("default")))

KIVO_TEST_CONTROL void kivoTestFrameworkInfo(kivoFrameworkInfoS* out) {
    if (out == nullptr) {
        return;
    }
    // One lock covers the whole copy, so the texts and counters belong to the same moment.
    std::lock_guard guard(frameworkState().m_mutex);
    *out = kivoFrameworkInfoS{};
    copyText(frameworkState().m_info[0], out->name);
    copyText(frameworkState().m_info[1], out->version);
    copyText(frameworkState().m_info[2], out->product);
    copyText(frameworkState().m_info[3], out->group);
    copyText(frameworkState().m_info[4], out->displayName);
    out->infoCalls = frameworkState().m_infoCalls;
    out->initCalls = frameworkState().m_initCalls;
    out->initValue = frameworkState().m_initValue;
    out->parentWindow = frameworkState().m_parentWindow;
    out->quitCalls = frameworkState().m_quitCalls;
    // No reference is added for the caller, so this pointer does not keep the application alive.
    out->application = frameworkState().m_application;
    out->applicationHolds = frameworkState().m_holds;
    out->applicationLetGoes = frameworkState().m_letGoes;
}

// Visits a copy made under the lock, so visit may itself call the framework or these controls. The
// entry points into that copy: a visitor that wants the texts or the object later has to copy the
// texts and take its own reference.
KIVO_TEST_CONTROL void
kivoTestFrameworkConnections(void (*visit)(void*, const kivoSignalConnectionS*), void* context) {
    if (visit == nullptr) {
        return;
    }
    std::vector<connectionS> connections;
    {
        std::lock_guard guard(frameworkState().m_mutex);
        connections = frameworkState().m_connections;
    }
    for (const connectionS& c : connections) {
        const kivoSignalConnectionS entry{c.m_signal.c_str(), c.m_object.object(),
                                          c.m_handler.c_str()};
        visit(context, &entry);
    }
}

// Calls the handler of each connection whose signal text equals the given one exactly, in recorded
// order. A failing handler does not stop the rest, and the answer is the first code that is not 0:
// codes 0, 4 and 1 give 4, with 3 calls counted.
KIVO_TEST_CONTROL uint32_t kivoTestFrameworkFireSignal(const char16_t* signal, uint32_t* called) {
    std::vector<connectionS> connections;
    {
        // Working on a copy lets a handler connect or let go during the loop; a connection it adds
        // is first called when the signal fires again.
        std::lock_guard guard(frameworkState().m_mutex);
        connections = frameworkState().m_connections;
    }
    const std::u16string wanted = signal != nullptr ? signal : u"";
    uint32_t first = 0;
    uint32_t calls = 0;
    for (const connectionS& c : connections) {
        if (c.m_signal != wanted) {
            continue;
        }
        const uint32_t code = callHandler(c.m_object.object(), c.m_handler);
        ++calls;
        if (first == 0) {
            first = code;
        }
    }
    if (called != nullptr) {
        *called = calls;
    }
    return first;
}

// Makes the next count calls of the named operation fail. The name must match exactly; null or an
// unknown name answers false. The count replaces what was left of an earlier one, so 0 switches
// the failure off.
KIVO_TEST_CONTROL bool kivoTestFrameworkFail(const char* operation, uint32_t count) {
    for (size_t i = 0; operation != nullptr && i < std::size(kOperationNames); ++i) {
        if (std::strcmp(operation, kOperationNames[i]) == 0) {
            std::lock_guard guard(frameworkState().m_mutex);
            frameworkState().m_failures[i] = count;
            return true;
        }
    }
    return false;
}

KIVO_TEST_CONTROL void kivoTestFrameworkSetConnectionCount(int32_t count) {
    std::lock_guard guard(frameworkState().m_mutex);
    frameworkState().m_connectionCount = count;
}

// Puts the record back to its starting state, failure switches included. What was held is taken
// out under the lock and released after it: the application at the end, the connections when the
// local vector goes out of scope.
KIVO_TEST_CONTROL void kivoTestFrameworkReset() {
    mzIDispatch* application = nullptr;
    std::vector<connectionS> connections;
    {
        std::lock_guard guard(frameworkState().m_mutex);
        application = std::exchange(frameworkState().m_application, nullptr);
        connections.swap(frameworkState().m_connections);
        for (std::u16string& text : frameworkState().m_info) {
            text.clear();
        }
        frameworkState().m_infoCalls = frameworkState().m_initCalls = frameworkState().m_quitCalls =
            0;
        frameworkState().m_holds = frameworkState().m_letGoes = 0;
        frameworkState().m_initValue = 0;
        frameworkState().m_parentWindow = 0;
        frameworkState().m_connectionCount = 0;
        std::fill(std::begin(frameworkState().m_failures), std::end(frameworkState().m_failures),
                  0U);
    }
    if (application != nullptr) {
        application->Release();
    }
}
