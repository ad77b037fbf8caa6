// The per-thread initialisation of the component library (the Linux form of CoInitialize and
// CoUninitialize) with process-wide totals for tests; the thread's message filter, the
// process's running-object table with item monikers, and a dispatch object for tests.
#pragma once

#include "os/osComTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Initialises the component library for the calling thread: 0 for the thread's first
// initialisation, 1 when the thread is already initialised (its count goes up either way).
// reserved is ignored, as on Windows where it must be null.
int32_t osCoInitialize(void* reserved);
// Counts the calling thread's initialisations down (nothing when it has none).
void osCoUninitialize();

// Test control: the calling thread's current count, and the process-wide totals of calls.
struct osComStatsS {
    uint64_t m_initialisations;
    uint64_t m_uninitialisations;
};
int32_t osComThreadCount();
osComStatsS osComStats();

// ---- message filters, running objects, test objects (osComObjects.cpp) ------------------------

// clang-format off
inline constexpr uint32_t kOsServerCallIsHandled   = 0;
inline constexpr uint32_t kOsServerCallRejected    = 1;
inline constexpr uint32_t kOsServerCallRetryLater  = 2;
inline constexpr uint32_t kOsPendingMsgWaitNoProcess = 2;
// clang-format on

/// What a thread answers when a call reaches it or one of its calls is refused.
struct osIMessageFilter : osIUnknown {
    virtual uint32_t HandleInComingCall(uint32_t callType, void* caller, uint32_t tickCount,
                                        void* interfaceInfo) = 0;
    /// Milliseconds to wait before retrying, or 0xFFFFFFFF to cancel the call.
    virtual uint32_t RetryRejectedCall(void* callee, uint32_t tickCount, uint32_t rejectType) = 0;
    virtual uint32_t MessagePending(void* callee, uint32_t tickCount, uint32_t pendingType) = 0;

protected:
    ~osIMessageFilter() = default;
};

/// Makes filter (null: none) the calling thread's message filter, adding a reference to it.
/// The filter it replaces goes to *previous with its reference, or is released when previous
/// is null. Always kOsOk.
osHResult osCoRegisterMessageFilter(osIMessageFilter* filter, osIMessageFilter** previous);
/// Test control: the calling thread's filter (no reference added).
osIMessageFilter* osCurrentMessageFilter();

/// A name of a running object. An item moniker's display name is its delimiter and item.
struct osIMoniker : osIUnknown {
    virtual osHResult GetDisplayName(std::u16string* out) = 0;

protected:
    ~osIMoniker() = default;
};

/// The process's table of running objects, keyed by moniker display names (compared exactly).
struct osIRunningObjectTable : osIUnknown {
    /// Keeps a reference to object under name and writes a cookie that is never 0.
    /// kOsInvalidArg for a null object, name or cookie.
    virtual osHResult Register(uint32_t flags, osIUnknown* object, osIMoniker* name,
                               uint32_t* cookie) = 0;
    /// kOsOk when the cookie was registered (its reference is released), else kOsInvalidArg.
    virtual osHResult Revoke(uint32_t cookie) = 0;
    /// kOsOk when an object runs under name, else kOsFalse.
    virtual osHResult IsRunning(osIMoniker* name) = 0;
    /// The object under name with a reference, or kOsMkUnavailable.
    virtual osHResult GetObject(osIMoniker* name, osIUnknown** out) = 0;

protected:
    ~osIRunningObjectTable() = default;
};

/// The table with a reference; reserved must be 0 (else kOsInvalidArg).
osHResult osGetRunningObjectTable(uint32_t reserved, osIRunningObjectTable** out);
/// A new item moniker with one reference.
osHResult osCreateItemMoniker(std::u16string_view delimiter, std::u16string_view item,
                              osIMoniker** out);

// ---- test controls ----------------------------------------------------------------------------

/// The next call of that name ("GetRunningObjectTable", "CreateItemMoniker", "Register") fails
/// with status (once).
void osComFailNext(std::string_view call, osHResult status);

/// One call that reached a test dispatch object.
struct osTestDispatchCallS {
    int32_t m_member = 0;
    uint16_t m_flags = 0;
    uint32_t m_locale = 0;
    std::vector<osVariantS> m_arguments;
    std::vector<int32_t> m_namedIds;
};

/// A new dispatch object with one reference whose type information has the id typeId (or
/// which has none when withTypeInfo is false). Its members: "Value" (id 1: a get answers what
/// the last put stored), "Raise" (id 2: throws a C++ exception); other names are unknown.
osIDispatch* osNewTestDispatch(const osGuidS& typeId, bool withTypeInfo);
/// The calls object (one made by osNewTestDispatch) has received, oldest first.
std::vector<osTestDispatchCallS> osTestDispatchCalls(osIDispatch* object);
/// How many test dispatch objects, type informations and monikers are alive.
int32_t osLiveComTestObjects();
