// Component-library initialisation, running-object registration, the type test and the bridge
// to the runtime's objects called by name.

#include "host/win/comUtilities.h"

#include "runtime/base/mzTlsGlobal.h"
#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "kivocore/mzIComDispatchWrapper.h"

#include "os/osCom.h"

namespace KivoCadWin {

namespace {

void logTrace(const char16_t* text) {
    MZ_LOG(mzLogChannelCodetrack, kLogLevelTrace, mzComStringC(text));
}

// The proxy's wrapper interface (one reference in the cell), or an empty cell.
mzComPtrT<mzIUnknown> wrapperOf(const mzIDispatchC& proxy) {
    mzComPtrT<mzIUnknown> wrapper;
    if (proxy.get() != nullptr) {
        (void)proxy.get()->QueryInterface(mzComIIDs::mzIComDispatchWrapper, wrapper);
    }
    return wrapper;
}

// Makes the runtime's wrapper object by name and stores the foreign dispatch pointer in it. An
// empty proxy is the answer when the object cannot be made or lacks the wrapper interface, so
// callers test for that.
mzIDispatchC createScriptingProxyBody(osIDispatch* inDsp) {
    mzComPtrT<mzIUnknown> created;
    if (mzComCreateObject("comadapter.dspwrapper", mzComIIDs::mzIDispatch, created) != 0 ||
        created.get() == nullptr) {
        return {};
    }
    const mzIDispatchC proxy(created);
    const mzComPtrT<mzIUnknown> wrapper = wrapperOf(proxy);
    if (wrapper.get() == nullptr) {
        return {};
    }
    (void)static_cast<mzIComDispatchWrapper*>(wrapper.get())->setWrappedDispatch(inDsp);
    logTrace(u"create ok");
    return proxy;
}

} // namespace

comInitializeGuardC::comInitializeGuardC() : m_result(osCoInitialize(nullptr)) {}

comInitializeGuardC::~comInitializeGuardC() {
    if (m_result == kOsOk) {
        osCoUninitialize();
    }
}

bool ensureThreadComInitialized() {
    return comInitThread();
}

// The record belongs to a thread-local slot, with destroyComInitRecord as the slot's clean-up
// function. The slot is given back in the destructor, so this object must outlive the use of the
// records it hands out.
threadComInitC::threadComInitC() : m_slot(tlsSlotAlloc(&destroyComInitRecord)) {}

threadComInitC::~threadComInitC() {
    tlsSlotRelease(m_slot);
}

comInitRecord& threadComInitC::ensureThreadComInitialized() {
    return comInitRecordIn(m_slot);
}

// Answers 1 or 0, not a component-library status. The cookie is what revokeFromROT later needs to
// remove the entry; a failure before Register leaves it unwritten.
int32_t RegisterWithROT(osIUnknown* object, int32_t flags, const osGuidS& classId,
                        uint32_t* cookie) {
    MZ_TRACE_FRAME("RegisterWithROT");
    osIRunningObjectTable* table = nullptr;
    if (!osSucceeded(osGetRunningObjectTable(0, &table))) {
        logTrace(u"RegisterWithROT: Error, cant get ROT");
        return 0;
    }
    // The scope starts once the table has been obtained, and from here it releases the table on
    // every return.
    const osReleaseOnExitT<osIRunningObjectTable> tableScope(table);
    osIMoniker* moniker = nullptr;
    // The entry's name is the delimiter "!" followed by the class id as text, so a client that
    // looks the object up must build the same name.
    if (!osSucceeded(osCreateItemMoniker(u"!", osStringFromClsid(classId), &moniker))) {
        logTrace(u"RegisterWithROT: Error, cannot create moniker");
        return 0;
    }
    const osReleaseOnExitT<osIMoniker> monikerScope(moniker);
    if (!osSucceeded(table->Register(static_cast<uint32_t>(flags), object, moniker, cookie))) {
        logTrace(u"RegisterWithROT: Error, cannot register");
        return 0;
    }
    return 1;
}

bool revokeFromROT(uint32_t cookie) {
    osIRunningObjectTable* table = nullptr;
    if (!osSucceeded(osGetRunningObjectTable(0, &table))) {
        return false;
    }
    const osReleaseOnExitT<osIRunningObjectTable> tableScope(table);
    // Compares with kOsOk exactly, so any other success code also answers false.
    return table->Revoke(cookie) == kOsOk;
}

// Compares the id of the object's own type description and does not query for an interface. An
// object that supports guid besides the interface it describes therefore answers 0, as does one
// without type information.
int32_t TestObjectGUIDCOM(osIDispatch* object, const osGuidS& guid) {
    MZ_TRACE_FRAME("TestObjectGUIDCOM");
    if (object == nullptr) {
        return 0;
    }
    osITypeInfo* typeInfo = nullptr;
    if (!osSucceeded(object->GetTypeInfo(0, 0, &typeInfo)) || typeInfo == nullptr) {
        return 0;
    }
    const osReleaseOnExitT<osITypeInfo> typeInfoScope(typeInfo);
    osTypeAttrS* attributes = nullptr;
    if (!osSucceeded(typeInfo->GetTypeAttr(&attributes)) || attributes == nullptr) {
        return 0;
    }
    // The comparison is stored before ReleaseTypeAttr, after which the attributes may no longer be
    // read.
    const bool same = attributes->m_guid == guid;
    typeInfo->ReleaseTypeAttr(attributes);
    return same ? 1 : 0;
}

mzIDispatchC createScriptingProxy(osIDispatch* inDsp) {
    return MZ_TRACED("createScriptingProxy(inDsp)", createScriptingProxyBody(inDsp));
}

// The reverse of createScriptingProxy. The output is cleared first, so it is null on both failing
// returns; out itself must not be null.
bool resolveScriptingProxy(const mzIDispatchC& inDsp, osIDispatch** out) {
    *out = nullptr;
    const mzComPtrT<mzIUnknown> wrapper = wrapperOf(inDsp);
    if (wrapper.get() == nullptr) {
        return false;
    }
    void* wrapped = nullptr;
    // The pointer comes back untyped, so the cast below relies on the wrapper holding an
    // osIDispatch, as createScriptingProxyBody stores it.
    if (static_cast<mzIComDispatchWrapper*>(wrapper.get())->wrappedDispatch(&wrapped) != 0) {
        return false;
    }
    *out = static_cast<osIDispatch*>(wrapped);
    return true;
}

mzComStringC traceResultText(uint32_t value) {
    return mzComStringC::number(value);
}

mzComStringC traceResultTextUnknown() {
    return mzComStringC(u"unknown");
}

} // namespace KivoCadWin
