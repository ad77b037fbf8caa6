// The message interface of an application object: the face through which the catalogue's
// framework asks the registered application object to show a message to the user.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "kivocore/mzIUnknown.h"

#include <cstdint>

namespace KivoCadComm {

/// Identity "mzIComAppMessageIface". The three operations of mzIUnknown first, then the two
/// displays; each answers 0 when the message was shown.
struct mzIComAppMessageIface : mzIUnknown {
    /// A message box with the buttons asked for; the button pressed goes to *reply.
    virtual uint32_t showMessageBox(const mzComStringC& text, int32_t buttons, int32_t* reply) = 0;
    /// A message in the application's window.
    virtual uint32_t showWindowMessage(const mzComStringC& text) = 0;

protected:
    ~mzIComAppMessageIface() = default;
};

} // namespace KivoCadComm
