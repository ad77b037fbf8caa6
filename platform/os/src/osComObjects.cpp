// The thread's message filter, the process's running-object table with item monikers, id texts,
// the fault switches and the dispatch object of the tests (os/osCom.h, os/osComTypes.h).

#include "os/osCom.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

std::atomic<int32_t> g_liveTestObjects{0};

// A counted object of the platform's own; the last Release deletes it.
template <class I> class countedT : public I {
public:
    // The count starts at 1, so whoever creates the object already owns a reference and must
    // release it without a prior AddRef.
    countedT(const osGuidS& iid) : m_iid(iid) { ++g_liveTestObjects; }
    virtual ~countedT() { --g_liveTestObjects; }
    countedT(const countedT&) = delete;
    countedT& operator=(const countedT&) = delete;

    osHResult QueryInterface(const osGuidS& iid, void** out) override {
        if (out == nullptr) {
            return kOsPointer;
        }
        // Only two identities are answered: the base interface and the one id handed to the
        // constructor. Any other id nulls the output, so a caller never keeps a stale pointer
        // after a refusal.
        if (iid != kOsIidIUnknown && iid != m_iid) {
            *out = nullptr;
            return kOsNoInterface;
        }
        // The reference taken here belongs to the caller, who must release the returned pointer
        // separately from the one it asked through.
        AddRef();
        *out = static_cast<I*>(this);
        return kOsOk;
    }
    uint32_t AddRef() override { return ++m_count; }
    uint32_t Release() override {
        // The new count is kept in a local because m_count no longer exists once the object has
        // deleted itself.
        const uint32_t left = --m_count;
        if (left == 0) {
            delete this;
        }
        return left;
    }

private:
    std::atomic<uint32_t> m_count{1};
    osGuidS m_iid;
};

// ---- fault switches ---------------------------------------------------------------------------

struct faultsS {
    std::mutex mutex;
    // Keyed by call name; the transparent comparator lets takeFault search with a string_view
    // without building a string.
    std::map<std::string, osHResult, std::less<>> next;
};

faultsS& faults() {
    static faultsS f;
    return f;
}

// The status a switched call fails with (once), or kOsOk.
osHResult takeFault(std::string_view call) {
    faultsS& f = faults();
    const std::lock_guard<std::mutex> lock(f.mutex);
    auto found = f.next.find(call);
    if (found == f.next.end()) {
        return kOsOk;
    }
    const osHResult status = found->second;
    // Erasing the entry makes the fault single-use: after one osComFailNext for "Register", the
    // first Register fails and the second goes through.
    f.next.erase(found);
    return status;
}

// ---- message filters ----------------------------------------------------------------------------

thread_local osIMessageFilter* t_messageFilter = nullptr;

// ---- monikers and the running-object table ------------------------------------------------------

class itemMonikerC final : public countedT<osIMoniker> {
public:
    explicit itemMonikerC(std::u16string name)
        : countedT(kOsIidIMoniker), m_name(std::move(name)) {}

    osHResult GetDisplayName(std::u16string* out) override {
        if (out == nullptr) {
            return kOsPointer;
        }
        *out = m_name;
        return kOsOk;
    }

private:
    std::u16string m_name;
};

// A null moniker and one that fails to give its name both come out as empty text, so callers need
// no separate error path.
std::u16string displayNameOf(osIMoniker* name) {
    std::u16string text;
    if (name == nullptr || !osSucceeded(name->GetDisplayName(&text))) {
        return {};
    }
    return text;
}

// Never deleted: it lives as long as the process, as the system's table does.
class runningObjectTableC final : public osIRunningObjectTable {
public:
    osHResult QueryInterface(const osGuidS& iid, void** out) override {
        if (out == nullptr) {
            return kOsPointer;
        }
        if (iid != kOsIidIUnknown && iid != kOsIidIRunningObjects) {
            *out = nullptr;
            return kOsNoInterface;
        }
        *out = this;
        return kOsOk;
    }
    // The count is fixed because the table is a function-level static: unbalanced AddRef and
    // Release calls from users cannot destroy it.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

    osHResult Register(uint32_t /*flags*/, osIUnknown* object, osIMoniker* name,
                       uint32_t* cookie) override {
        if (object == nullptr || name == nullptr || cookie == nullptr) {
            return kOsInvalidArg;
        }
        // The fault is taken before the object gains a reference, so a switched failure leaves
        // neither an entry nor a reference behind.
        if (const osHResult fault = takeFault("Register"); fault != kOsOk) {
            return fault;
        }
        // This is the table's own reference; Revoke gives it back. The caller keeps the one it
        // came with.
        object->AddRef();
        const std::lock_guard<std::mutex> lock(m_mutex);
        *cookie = m_next++;
        m_entries[*cookie] = {displayNameOf(name), object};
        return kOsOk;
    }

    osHResult Revoke(uint32_t cookie) override {
        osIUnknown* object = nullptr;
        {
            // The inner block ends the lock before the final Release below. The mutex is not
            // recursive, so an object whose destruction calls Revoke would otherwise block on its
            // own thread.
            const std::lock_guard<std::mutex> lock(m_mutex);
            auto found = m_entries.find(cookie);
            if (found == m_entries.end()) {
                return kOsInvalidArg;
            }
            object = found->second.m_object;
            m_entries.erase(found);
        }
        object->Release(); // outside the lock: it may revoke others on its way out
        return kOsOk;
    }

    osHResult IsRunning(osIMoniker* name) override {
        // find hands over a reference even though only existence is asked, so it must be released
        // before answering.
        osIUnknown* object = find(displayNameOf(name));
        if (object == nullptr) {
            return kOsFalse;
        }
        object->Release();
        return kOsOk;
    }

    osHResult GetObject(osIMoniker* name, osIUnknown** out) override {
        if (out == nullptr) {
            return kOsPointer;
        }
        *out = find(displayNameOf(name));
        return *out != nullptr ? kOsOk : kOsMkUnavailable;
    }

private:
    struct entryS {
        std::u16string m_name;
        osIUnknown* m_object = nullptr;
    };

    // The object registered under name with a reference for the caller, or null.
    osIUnknown* find(const std::u16string& name) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The map is ordered by cookie, so when several objects share a name the lowest cookie
        // wins. With cookies 1 and 3 under the same name, 1 is found until it is revoked, then 3.
        for (const auto& [cookie, entry] : m_entries) {
            if (entry.m_name == name) {
                // The reference is added while the lock is held; otherwise a Revoke on another
                // thread could drop the last one between the lookup and the return.
                entry.m_object->AddRef();
                return entry.m_object;
            }
        }
        return nullptr;
    }

    std::mutex m_mutex;
    std::map<uint32_t, entryS> m_entries;
    // Cookies count up from 1 and are not reused after a Revoke, so an old cookie does not reach a
    // newer entry.
    uint32_t m_next = 1;
};

runningObjectTableC& runningObjects() {
    static runningObjectTableC table;
    return table;
}

// ---- the dispatch object of the tests -----------------------------------------------------------

constexpr int32_t kMemberValue = 1;
constexpr int32_t kMemberRaise = 2;

class testTypeInfoC final : public countedT<osITypeInfo> {
public:
    explicit testTypeInfoC(const osGuidS& typeId) : countedT(kOsIidITypeInfo), m_typeId(typeId) {}

    // Each call allocates a fresh structure that the caller must hand back through
    // ReleaseTypeAttr, which deletes it.
    osHResult GetTypeAttr(osTypeAttrS** out) override {
        if (out == nullptr) {
            return kOsPointer;
        }
        *out = new osTypeAttrS{m_typeId};
        return kOsOk;
    }
    void ReleaseTypeAttr(osTypeAttrS* attributes) override { delete attributes; }

private:
    osGuidS m_typeId;
};

class testDispatchC final : public countedT<osIDispatch> {
public:
    testDispatchC(const osGuidS& typeId, bool withTypeInfo)
        : countedT(kOsIidIDispatch), m_typeId(typeId), m_withTypeInfo(withTypeInfo) {}

    osHResult GetTypeInfoCount(uint32_t* out) override {
        if (out == nullptr) {
            return kOsPointer;
        }
        *out = m_withTypeInfo ? 1 : 0;
        return kOsOk;
    }

    osHResult GetTypeInfo(uint32_t index, uint32_t /*locale*/, osITypeInfo** out) override {
        if (out == nullptr) {
            return kOsPointer;
        }
        *out = nullptr;
        // One type description exists at most, at index 0, in line with the count of 0 or 1 from
        // GetTypeInfoCount. The output is already null when this fails.
        if (!m_withTypeInfo || index != 0) {
            return kOsFail;
        }
        *out = new testTypeInfoC(m_typeId);
        return kOsOk;
    }

    osHResult GetIDsOfNames(const osGuidS& /*reserved*/, const char16_t* const* names,
                            uint32_t count, uint32_t /*locale*/, int32_t* ids) override {
        // Just one name per request is accepted, so names of arguments cannot be looked up along
        // with the member.
        if (names == nullptr || ids == nullptr || count != 1 || names[0] == nullptr) {
            return kOsInvalidArg;
        }
        const std::u16string_view name(names[0]);
        // The comparison is case-sensitive: "Value" gives 1 and "Raise" gives 2, while "value"
        // stores -1 and answers kOsDispUnknownName.
        ids[0] = name == u"Value" ? kMemberValue : name == u"Raise" ? kMemberRaise : -1;
        return ids[0] < 0 ? kOsDispUnknownName : kOsOk;
    }

    osHResult Invoke(int32_t member, const osGuidS& /*reserved*/, uint32_t locale, uint16_t flags,
                     osDispParamsS* parameters, osVariantS* result, osExcepInfoS* /*exception*/,
                     uint32_t* /*argumentError*/) override {
        // The arguments are copied into the record, so it remains readable after the caller's
        // parameter arrays are gone.
        osTestDispatchCallS call{member, flags, locale, {}, {}};
        if (parameters != nullptr) {
            call.m_arguments.assign(parameters->m_arguments,
                                    parameters->m_arguments + parameters->m_argumentCount);
            call.m_namedIds.assign(parameters->m_namedIds,
                                   parameters->m_namedIds + parameters->m_namedCount);
        }
        {
            // The call is recorded before the member is checked, so raising and unknown members
            // show up in calls() too. The block must close before put or get runs, since both take
            // the same non-recursive mutex.
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_calls.push_back(call);
        }
        if (member == kMemberRaise) {
            // Leaves by a C++ exception instead of a status, which lets tests exercise a caller's
            // handling of a throwing member.
            throw std::runtime_error("Raise");
        }
        if (member != kMemberValue) {
            return kOsDispMemberNotFound;
        }
        // The put flag alone decides the direction; any other flags read the value.
        return (flags & kOsDispatchPropertyPut) != 0 ? put(call) : get(result);
    }

    std::vector<osTestDispatchCallS> calls() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

private:
    osHResult put(const osTestDispatchCallS& call) {
        // A put needs exactly one argument, and a refused put leaves the stored value as it was.
        if (call.m_arguments.size() != 1) {
            return kOsInvalidArg;
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_value = call.m_arguments[0];
        return kOsOk;
    }
    osHResult get(osVariantS* result) {
        if (result == nullptr) {
            return kOsPointer;
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        *result = m_value;
        return kOsOk;
    }

    osGuidS m_typeId;
    bool m_withTypeInfo;
    std::mutex m_mutex;
    osVariantS m_value;
    std::vector<osTestDispatchCallS> m_calls;
};

} // namespace

std::u16string osStringFromClsid(const osGuidS& id) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  unsigned(id.m_data1), unsigned(id.m_data2), unsigned(id.m_data3),
                  unsigned(id.m_data4[0]), unsigned(id.m_data4[1]), unsigned(id.m_data4[2]),
                  unsigned(id.m_data4[3]), unsigned(id.m_data4[4]), unsigned(id.m_data4[5]),
                  unsigned(id.m_data4[6]), unsigned(id.m_data4[7]));
    // The text is always 38 characters: 32 hex digits, 4 hyphens and 2 braces. With the terminator
    // that is 39, which fits the buffer of 40.
    return std::u16string(text, text + 38);
}

osHResult osCoRegisterMessageFilter(osIMessageFilter* filter, osIMessageFilter** previous) {
    // The new filter is referenced before the old one is let go, so registering the current filter
    // again cannot destroy it in between. Null removes the filter.
    if (filter != nullptr) {
        filter->AddRef();
    }
    // The thread's reference to the replaced filter passes to the caller when previous is given,
    // and the caller must release it; otherwise it is released here.
    osIMessageFilter* replaced = t_messageFilter;
    t_messageFilter = filter;
    if (previous != nullptr) {
        *previous = replaced;
    } else if (replaced != nullptr) {
        replaced->Release();
    }
    return kOsOk;
}

osIMessageFilter* osCurrentMessageFilter() {
    // Borrowed pointer: no reference is added, so it holds only while the filter stays registered
    // on this thread.
    return t_messageFilter;
}

osHResult osGetRunningObjectTable(uint32_t reserved, osIRunningObjectTable** out) {
    if (out == nullptr) {
        return kOsPointer;
    }
    *out = nullptr;
    if (reserved != 0) {
        return kOsInvalidArg;
    }
    if (const osHResult fault = takeFault("GetRunningObjectTable"); fault != kOsOk) {
        return fault;
    }
    *out = &runningObjects();
    return kOsOk;
}

osHResult osCreateItemMoniker(std::u16string_view delimiter, std::u16string_view item,
                              osIMoniker** out) {
    if (out == nullptr) {
        return kOsPointer;
    }
    *out = nullptr;
    // The output is nulled before the fault check, so a switched failure still leaves the caller
    // with a null pointer.
    if (const osHResult fault = takeFault("CreateItemMoniker"); fault != kOsOk) {
        return fault;
    }
    *out = new itemMonikerC(std::u16string(delimiter) + std::u16string(item));
    return kOsOk;
}

void osComFailNext(std::string_view call, osHResult status) {
    faultsS& f = faults();
    const std::lock_guard<std::mutex> lock(f.mutex);
    // A second status for the same call replaces the first instead of queueing. Names that take
    // effect are "Register", "GetRunningObjectTable" and "CreateItemMoniker"; any other just stays
    // in the map.
    f.next[std::string(call)] = status;
}

osIDispatch* osNewTestDispatch(const osGuidS& typeId, bool withTypeInfo) {
    return new testDispatchC(typeId, withTypeInfo);
}

std::vector<osTestDispatchCallS> osTestDispatchCalls(osIDispatch* object) {
    // The cast gives null for a null pointer or a dispatch object of another class, and the answer
    // is then an empty list.
    auto* test = dynamic_cast<testDispatchC*>(object);
    return test != nullptr ? test->calls() : std::vector<osTestDispatchCallS>{};
}

int32_t osLiveComTestObjects() {
    return g_liveTestObjects.load();
}
