// The catalogue link's server-state observer: it marks the start and the stop of the component
// server in the trace, so a trace shows when the link's server-bound objects came and went.
#pragma once

#include "runtime/com/mzComServerStateEventC.h"

#include <cstdint>

namespace KivoCadComm {

/// An observer of priority 0, made once while the module loads and unlinked when it goes.
/// serverInit writes the frame "KivoCadComm Server Init" and serverDone the frame
/// "KivoCadComm Server Done" (both at the trace level) and do nothing else. Unlike the
/// server-bound holders it is not notified when made while the server runs. Called on the
/// thread that drives the server-state walks.
class KivoCadCommCleanupC final : public mzComServerStateEventC {
public:
    static constexpr int32_t kPriority = 0;

    KivoCadCommCleanupC() : mzComServerStateEventC(kPriority) {}
    KivoCadCommCleanupC(const KivoCadCommCleanupC&) = delete;
    KivoCadCommCleanupC& operator=(const KivoCadCommCleanupC&) = delete;
    ~KivoCadCommCleanupC() override = default;

    /// Returns 0.
    uint32_t serverInit() override;
    /// Returns 0.
    uint32_t serverDone() override;
};

} // namespace KivoCadComm
