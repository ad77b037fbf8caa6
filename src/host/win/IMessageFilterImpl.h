// The plug-in's message filter: while it lives it is the thread's filter, telling the component
// library to retry refused calls later and to handle incoming ones.
#pragma once

#include "os/osCom.h"

#include <cstdint>

namespace KivoCadWin {

/// Installed as the calling thread's message filter by its constructor; the destructor puts
/// the previous filter back, so filters must end in the reverse order of their making on one
/// thread. Its owner's scope decides its life: AddRef and Release only count (not atomically;
/// the filter belongs to the thread that made it).
class IMessageFilterImpl final : public osIMessageFilter {
public:
    IMessageFilterImpl();
    ~IMessageFilterImpl();
    IMessageFilterImpl(const IMessageFilterImpl&) = delete;
    IMessageFilterImpl& operator=(const IMessageFilterImpl&) = delete;

    /// The root interface and osIMessageFilter: the object itself; else kOsNoInterface.
    osHResult QueryInterface(const osGuidS& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    /// kOsServerCallIsHandled.
    uint32_t HandleInComingCall(uint32_t callType, void* caller, uint32_t tickCount,
                                void* interfaceInfo) override;
    /// 0xFFFFFFFF (cancel) for kOsServerCallRejected, else 5000 (retry after 5000 ms).
    uint32_t RetryRejectedCall(void* callee, uint32_t tickCount, uint32_t rejectType) override;
    /// kOsPendingMsgWaitNoProcess.
    uint32_t MessagePending(void* callee, uint32_t tickCount, uint32_t pendingType) override;

private:
    uint32_t m_count = 1;
    osIMessageFilter* m_previous = nullptr;
};

} // namespace KivoCadWin
