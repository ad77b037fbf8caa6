// The extended message interface of an application object: it shows an error object itself.
#pragma once

#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComStringC.h"

#include "kivocore/mzIUnknown.h"

#include <cstdint>

namespace KivoCadComm {

/// Identity "mzIComAppMessageIfaceExt": the three operations of mzIUnknown, two the link does
/// not call, then showException. No application object of the plug-in offers it; the link's
/// error display uses it when the framework does.
struct mzIComAppMessageIfaceExt : mzIUnknown {
    virtual uint32_t reserved1() = 0;
    virtual uint32_t reserved2() = 0;
    /// Shows error (with text, which the link leaves empty).
    virtual uint32_t showException(const mzComPtrT<mzIException>& error,
                                   const mzComStringC& text) = 0;

protected:
    ~mzIComAppMessageIfaceExt() = default;
};

} // namespace KivoCadComm
