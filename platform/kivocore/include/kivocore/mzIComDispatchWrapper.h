// The wrapper of a Windows automation object (identity "mzIComDispatchWrapper"), offered by
// objects of the engine's class "comadapter.dspwrapper" beside their "mzIDispatch".
#pragma once

#include <cstdint>

#include "kivocore/mzIUnknown.h"

struct mzIComDispatchWrapper : mzIUnknown {
    /// Wraps windowsDispatch (a Windows IDispatch; null wraps nothing), adding a reference to
    /// it and releasing the one wrapped before. 0.
    virtual uint32_t setWrappedDispatch(void* windowsDispatch) = 0;
    /// The wrapped object with a reference added into *out, null when nothing is wrapped; 1
    /// for a null out, else 0.
    virtual uint32_t wrappedDispatch(void** out) = 0;

protected:
    ~mzIComDispatchWrapper() = default;
};
