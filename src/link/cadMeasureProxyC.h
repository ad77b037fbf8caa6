// cadMeasureProxyC, the base of the measuring object the catalogue gets as "iface.measure": it
// holds the catalogue's callback handler, publishes the script methods of a measurement
// (start a distance chain, end, abort, configure, set the handler) and forwards locking of the
// user interface and progress updates to the handler; the CAD side measures.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

#include <cstdint>

namespace KivoCadXchg {

/// Made by the derived class, lives by reference counting; script calls come on its creator
/// thread (the call by name marshals them).
class cadMeasureProxyC : public proxyObjectC {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    ~cadMeasureProxyC() override = default;

    // ---- the measurement, done by the CAD side ---------------------------------------------
    /// 0 when a chain was picked (or the measuring was ended from the catalogue meanwhile).
    virtual uint32_t measureDistanceChainStart(const mzComStringC& title, int32_t minimum,
                                               int32_t maximum, int32_t kind) = 0;
    /// 0 when the distances were computed into result.
    virtual uint32_t measureEnd(mzComVariantC& result) = 0;
    virtual uint32_t measureAbort() = 0;
    virtual uint32_t measureConfigure() { return 0; }

    // ---- the catalogue's handler -------------------------------------------------------------
    /// "LockUI" / "UnlockUI" on the handler (also without one: the call then fails inside the
    /// component runtime, its error stays the thread's last call error); always 0. Traced as the
    /// calls "LockUI()" and "UnlockUI()".
    virtual uint32_t LockUI();
    virtual uint32_t UnlockUI();
    /// The handler's property of that name ("GetProperty") into value: 0, or the failed call's
    /// status (value untouched, the error stays the thread's last call error; also without a
    /// handler).
    uint32_t getHandlerProperty(const mzComStringC& name, mzComVariantC& value);
    /// "SetProperty"(name, value) on the handler: 0, or the failed call's status as above.
    uint32_t setHandlerProperty(const mzComStringC& name, const mzComVariantC& value);
    /// "MeasureCallbackUpdate"(first, second) on the handler, its answer read as an integer: 0
    /// when that succeeded, else the error shown and 1; 1 without handler.
    uint32_t measureCallbackUpdate(mzComStringC first, mzComStringC second);
    const mzIDispatchC& callbackHandler() const { return m_handler; }

private:
    // The script methods.
    int32_t MeasureDistanceChainStart(mzComStringC title, int32_t minimum, int32_t maximum,
                                      int32_t kind);
    mzComVariantC MeasureEnd();
    int32_t MeasureAbort();
    int32_t MeasureCallbackHandlerSet(mzIDispatchC handler);
    int32_t MeasureConfigure();

    mzIDispatchC m_handler;
};

} // namespace KivoCadXchg
