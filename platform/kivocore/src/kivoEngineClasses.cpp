// The remoting engine's own classes, created by class name: the system marshaller with its
// connection state, the mutex and shared-memory managers (one object per class serves every
// creation), and the classes called by name, the script symbol
// reference and the test object (a new object per creation). A further class is one more row.

#include "internal/kivoEngine.h"

#include "internal/kivoObjectParts.h"
#include "kivocore/kivoServiceObjectT.h"

#include <atomic>

namespace {

// In process there are no external connections: the count is 0 and there is no information.
class kivoConnectionStateC final : public kivoPartT<mzIExternalConState> {
public:
    using kivoPartT::kivoPartT;

    uint32_t readCount(int32_t* out) override { return answer<int32_t>(out, 0); }
    uint32_t readInfo(void** out) override { return answer<void*>(out, nullptr); }

private:
    template <class T> static uint32_t answer(T* out, T value) {
        if (out == nullptr) {
            return 1;
        }
        *out = value;
        return 0;
    }
};

class kivoConnectionStateV2C final : public kivoPartT<mzIExternalConStateV2> {
public:
    using kivoPartT::kivoPartT;

    uint32_t reserved1() override { return 1; }
    uint32_t reserved2() override { return 1; }
    uint32_t readCount(int32_t* out) override {
        if (out == nullptr) {
            return 1;
        }
        *out = 0;
        return 0;
    }
};

// The marshaller keeps how many registrations it accepted and the last flag; readState reads
// that flag back. Its fifth form carries calls to the threads that created their objects.
class kivoMarshallerC final : public kivoServiceObjectT<mzISystemMarshallerV5> {
public:
    kivoMarshallerC() : kivoServiceObjectT("mzISystemMarshaller") {}

    uint32_t registerFirst(const mzIIDS* key, const mzIIDS* value, void* module) override {
        return accept(key, value, module);
    }
    uint32_t registerSecond(const mzIIDS* key, const mzIIDS* value, void* module) override {
        return accept(key, value, module);
    }
    uint32_t reserved3() override { return 1; }
    uint32_t reserved4() override { return 1; }
    uint32_t reserved5() override { return 1; }
    uint32_t reserved6() override { return 1; }
    uint32_t reserved7() override { return 1; }
    uint32_t reserved8() override { return 1; }
    uint32_t reserved9() override { return 1; }
    uint32_t reserved10() override { return 1; }
    uint32_t reserved11() override { return 1; }
    uint32_t reserved12() override { return 1; }
    uint32_t reserved13() override { return 1; }
    uint32_t reserved14() override { return 1; }
    uint32_t reserved15() override { return 1; }
    uint32_t reserved16() override { return 1; }
    uint32_t reserved17() override { return 1; }
    uint32_t reserved18() override { return 1; }
    uint32_t reserved19() override { return 1; }
    uint32_t reserved20() override { return 1; }
    uint32_t reserved21() override { return 1; }
    uint32_t reserved22() override { return 1; }
    uint32_t setFlag(uint32_t flag) override {
        m_flag = flag;
        return 0;
    }
    uint32_t readState(int32_t* out) override {
        if (out == nullptr) {
            return 1;
        }
        *out = int32_t(m_flag.load());
        return 0;
    }

    uint32_t reserved25() override { return 1; }
    uint32_t reserved26() override { return 1; }
    uint32_t reserved27() override { return 1; }
    uint32_t marshal(uint64_t creatorThread, const mzComCellS& object, const mzComStringC& name,
                     uint32_t flags, const mzComVariantArrayC& arguments, mzComVariantC& result,
                     mzComCellS& error) override {
        return kivoMarshal(creatorThread, object, name, flags, arguments, result, error);
    }

    uint32_t registrations() const { return m_registrations; }
    uint32_t flag() const { return m_flag; }

private:
    bool offers(const mzIIDS& iid) const override {
        return kivoIsIdentity(iid, "mzISystemMarshallerV5") || kivoServiceObjectT::offers(iid);
    }
    mzIUnknown* partFor(const mzIIDS& iid) override {
        if (kivoIsIdentity(iid, "mzIExternalConState")) {
            return &m_connectionState;
        }
        if (kivoIsIdentity(iid, "mzIExternalConStateV2")) {
            return &m_connectionStateV2;
        }
        return kivoServiceObjectT::partFor(iid);
    }

    uint32_t accept(const mzIIDS* key, const mzIIDS* value, void* /*module*/) {
        if (key == nullptr || value == nullptr) {
            return 1;
        }
        ++m_registrations;
        return 0;
    }

    std::atomic<uint32_t> m_registrations{0};
    std::atomic<uint32_t> m_flag{0};
    kivoConnectionStateC m_connectionState{this};
    kivoConnectionStateV2C m_connectionStateV2{this};
};

// Mutexes and shared memory are shared between processes; in process they accept every call.
class kivoMutexManagerC final : public kivoServiceObjectT<mzIComMutexMgr> {
public:
    kivoMutexManagerC() : kivoServiceObjectT("mzIComMutexMgr") {}

    uint32_t mutexOperation(const mzIIDS* name, uint32_t, void*) override {
        return name == nullptr ? 1 : 0;
    }
};

class kivoSharedMemoryManagerC final : public kivoServiceObjectT<mzIComSharedMemoryMgr> {
public:
    kivoSharedMemoryManagerC() : kivoServiceObjectT("mzIComSharedMemoryMgr") {}

    uint32_t memoryOperation(void*, uint32_t, uint32_t, void*) override { return 0; }
};

kivoMarshallerC& marshaller() {
    static kivoMarshallerC* const instance = new kivoMarshallerC;
    return *instance;
}

// The one object of class T, with a reference for the caller.
template <class T> mzIUnknown* single() {
    static T* const instance = new T;
    instance->AddRef();
    return instance;
}

std::atomic<bool> g_noMarshaller{false};

mzIUnknown* marshallerObject() {
    if (g_noMarshaller.load()) {
        return nullptr;
    }
    marshaller().AddRef();
    return &marshaller();
}

struct classRowS {
    const char* m_name;
    mzIUnknown* (*m_object)(); // one reference for the caller
};

// clang-format off
const classRowS kClasses[] = {
    {"mzISystemMarshaller",   &marshallerObject},
    {"mzIComMutexMgr",        &single<kivoMutexManagerC>},
    {"mzIComSharedMemoryMgr", &single<kivoSharedMemoryManagerC>},
    {"MZSCR.Symbol",          &kivoNewScriptSymbol},
    {"MZSCR.Script",          &kivoNewScript},
    {"KIVOTEST.Dispatch",     &kivoNewTestDispatch},
    {"qtrtools.helpfu",       &kivoNewCatalogueTools},
    {"comadapter.dspwrapper", &kivoNewDispatchWrapper},
};
// clang-format on

} // namespace

mzIUnknown* kivoEngineClassObject(const mzIIDS& className) {
    for (const classRowS& row : kClasses) {
        if (kivoSameName(className, mzIIDS(row.m_name))) {
            return row.m_object();
        }
    }
    return nullptr;
}

uint32_t kivoMarshallerRegistrations() {
    return marshaller().registrations();
}

uint32_t kivoMarshallerFlag() {
    return marshaller().flag();
}

extern "C" __attribute__((visibility("default"))) bool kivoTestFailMarshaller(bool on) {
    return g_noMarshaller.exchange(on);
}
