// The tear-off interfaces of script-visible objects: external-connection notices, the native
// object behind an interface pointer, the thread calls must run on, the creator thread and weak
// references; each query for one of them makes a new tear-off.

#include "runtime/com/internal/proxyObjectCPrivate.h"
#include "runtime/com/mzComTearOffIfaceT.h"
#include "runtime/com/mzIWeakRefC.h"
#include "runtime/com/proxyObjectC.h"

#include <mutex>

namespace {

// The object whose address identifies this library to native-pointer callers.
const char g_moduleKey = 0;

class mzIComExternalConnectionImplC final
    : public mzComTearOffIfaceT<mzIComExternalConnection, proxyObjectC> {
public:
    using mzComTearOffIfaceT::mzComTearOffIfaceT;

    uint32_t addRemoteConnection(const mzIIDS& channel) override {
        return owner()->addRemoteConnection(channel);
    }
    uint32_t releaseRemoteConnection(const mzIIDS& channel,
                                     mzIComExternalConnectionReleaseStateE state) override {
        return owner()->releaseRemoteConnection(channel, state);
    }
};

class mzINativePointerImplC final : public mzComTearOffIfaceT<mzIComNativePointer, proxyObjectC> {
public:
    using mzComTearOffIfaceT::mzComTearOffIfaceT;

    uint32_t className(mzComStringC& out) override {
        out = owner()->className();
        return 0;
    }
    // Native pointers are never handed to other modules.
    uint32_t nativePointer(const mzComStringC& className, const void* moduleKey,
                           void** out) override {
        if (moduleKey != proxyModuleKey() || out == nullptr) {
            return 1;
        }
        *out = owner()->castToClass(className);
        return *out != nullptr ? 0 : 1;
    }
};

class mzIThreadAffinityImplC final : public mzComTearOffIfaceT<mzIThreadAffinity, proxyObjectC> {
public:
    using mzComTearOffIfaceT::mzComTearOffIfaceT;

    uint32_t threadAffinity(uint64_t* out) override {
        if (out == nullptr) {
            return 1;
        }
        *out = owner()->threadAffinity();
        return 0;
    }
};

class mzIThreadCreatorInfoImplC final
    : public mzComTearOffIfaceT<mzIThreadCreatorInfo, proxyObjectC> {
public:
    using mzComTearOffIfaceT::mzComTearOffIfaceT;

    uint32_t creatorInfo() override { return 1; }
    uint32_t creatorThread(uint64_t* out) override {
        if (out == nullptr) {
            return 1;
        }
        *out = owner()->creatorThread();
        return 0;
    }
};

// Keeps the weak reference it made and detaches it when its last reference goes, before it
// lets go of the owner: the reference resolves only while this tear-off (and so the owner)
// lives, also while another thread resolves it as the owner goes.
class mzIWeakReferableImplC final : public mzComTearOffIfaceT<mzIWeakReferable, proxyObjectC> {
public:
    using mzComTearOffIfaceT::mzComTearOffIfaceT;

    uint32_t weakReference(mzComCellS& out) override {
        mzComPtrT<mzIUnknown> target;
        (void)QueryInterface(mzComIIDs::mzIUnknown, target);
        const std::lock_guard guard(m_mutex);
        if (!m_reference.isValid()) {
            m_made = new mzIWeakRefC(target.get());
            m_reference = mzComPtrT<mzIWeakRef>(static_cast<mzIWeakRef*>(m_made));
        }
        return m_reference->QueryInterface(mzComIIDs::mzIWeakRef, out);
    }

protected:
    void lastReference() override {
        const std::lock_guard guard(m_mutex);
        if (m_made != nullptr) {
            (void)m_made->detach();
        }
    }

private:
    std::mutex m_mutex; // guards the making of the reference
    mzComPtrT<mzIWeakRef> m_reference;
    mzIWeakRefC* m_made = nullptr; // the object behind m_reference
};

} // namespace

const void* proxyModuleKey() {
    return &g_moduleKey;
}

bool proxyHandOutTearOff(proxyObjectC* owner, const mzIIDS& iid, mzComCellS& out) {
    if (iid == mzComIIDs::mzIComNativePointer) {
        return mzComHandOutTearOff<mzINativePointerImplC>(owner, out) == 0;
    }
    if (iid == mzComIIDs::mzIThreadAffinity) {
        return mzComHandOutTearOff<mzIThreadAffinityImplC>(owner, out) == 0;
    }
    if (iid == mzComIIDs::mzIThreadCreatorInfo) {
        return mzComHandOutTearOff<mzIThreadCreatorInfoImplC>(owner, out) == 0;
    }
    if (iid == mzComIIDs::mzIComExternalConnection) {
        return mzComHandOutTearOff<mzIComExternalConnectionImplC>(owner, out) == 0;
    }
    if (iid == mzComIIDs::mzIWeakReferable) {
        return mzComHandOutTearOff<mzIWeakReferableImplC>(owner, out) == 0;
    }
    return false;
}
