// The plug-in's message filter.

#include "host/win/IMessageFilterImpl.h"

namespace KivoCadWin {

namespace {

constexpr uint32_t kCancelCall = 0xFFFFFFFF;
constexpr uint32_t kRetryAfterMilliseconds = 5000;

} // namespace

IMessageFilterImpl::IMessageFilterImpl() {
    (void)osCoRegisterMessageFilter(this, &m_previous);
}

IMessageFilterImpl::~IMessageFilterImpl() {
    // The library takes its own reference to the previous filter and drops its one to this
    // object; the reference handed to us at the construction goes too.
    (void)osCoRegisterMessageFilter(m_previous, nullptr);
    if (m_previous != nullptr) {
        m_previous->Release();
    }
}

osHResult IMessageFilterImpl::QueryInterface(const osGuidS& iid, void** out) {
    if (out == nullptr) {
        return kOsPointer;
    }
    if (iid != kOsIidIUnknown && iid != kOsIidIMessageFilter) {
        *out = nullptr;
        return kOsNoInterface;
    }
    *out = static_cast<osIMessageFilter*>(this);
    AddRef();
    return kOsOk;
}

uint32_t IMessageFilterImpl::AddRef() {
    return ++m_count;
}

uint32_t IMessageFilterImpl::Release() {
    return --m_count;
}

uint32_t IMessageFilterImpl::HandleInComingCall(uint32_t, void*, uint32_t, void*) {
    return kOsServerCallIsHandled;
}

uint32_t IMessageFilterImpl::RetryRejectedCall(void*, uint32_t, uint32_t rejectType) {
    return rejectType == kOsServerCallRejected ? kCancelCall : kRetryAfterMilliseconds;
}

uint32_t IMessageFilterImpl::MessagePending(void*, uint32_t, uint32_t) {
    return kOsPendingMsgWaitNoProcess;
}

} // namespace KivoCadWin
