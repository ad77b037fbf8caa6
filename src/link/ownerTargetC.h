// ownerTargetC, the script object a remote CAD connection hands the catalogue as its owner: the
// catalogue calls its handlers with the items it delivers, and it forwards them to the
// connection's native callback and counts inserts and cancels for the waiting loop.
#pragma once

#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

#include <atomic>
#include <cstdint>

namespace KivoCadXchg {

class remoteCadConnectionCallbackC;

/// The owner target of one connection. The callback is not owned: it detaches itself when its
/// connection ends, after which the handlers reach nothing and answer 0. With anyThread the
/// catalogue may call it on any thread; the counts are atomic.
class ownerTargetC final : public proxyObjectC {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    /// Logs "ownerTargetC::ctor"; callable from any thread when anyThread is not 0.
    ownerTargetC(remoteCadConnectionCallbackC* callback, int32_t anyThread);
    ~ownerTargetC() override;

    /// The callback's insert handler with the item, then one insert more ("InsertHandler").
    int32_t insertHandler(mzIDispatchC item);
    /// The callback's cancel handler with the item, then one cancel more ("CancelHandler").
    int32_t cancelHandler(mzIDispatchC item);
    /// The callback's update handler with the item ("UpdateHandler").
    int32_t updateHandler(mzIDispatchC item);

    int32_t insertCount() const { return m_inserts.load(); }
    int32_t cancelCount() const { return m_cancels.load(); }
    /// From now on the handlers reach no callback.
    void detach() { m_callback.store(nullptr); }

private:
    std::atomic<int32_t> m_inserts{0};
    std::atomic<int32_t> m_cancels{0};
    std::atomic<remoteCadConnectionCallbackC*> m_callback;
};

} // namespace KivoCadXchg
