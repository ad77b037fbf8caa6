// Dropping data into a window: a drop target on the window that accepts formats registered by
// name, hands dropped data to the derived class and passes every drag it does not accept on to
// the window's previous drop target.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "os/osWindow.h"

namespace KivoCadWin {

class KivoDropHandlerImplC;

/// Owned by its creator; made disabled with no formats. Its drop target (reference counted,
/// atomically) lives on while the system still holds it. Runs on the thread of the window's
/// message loop.
class KivoDropHandlerC {
public:
    explicit KivoDropHandlerC(osWindowHandle window);
    /// As disable, then releases the drop target.
    virtual ~KivoDropHandlerC();
    KivoDropHandlerC(const KivoDropHandlerC&) = delete;
    KivoDropHandlerC& operator=(const KivoDropHandlerC&) = delete;

    /// Puts the drop target on the window, taking the window's previous target off (kept to
    /// pass drags on to). True.
    bool enable();
    /// Takes the drop target off and, when that succeeded, puts the previous target back. True.
    bool disable();
    /// False when a format of that name (compared case-sensitively) is registered already.
    bool registerFormatHandler(const mzComStringC& formatName);
    /// Removes the first format of that name; false when there is none.
    bool unregisterFormatHandler(const mzComStringC& formatName);

    /// The dropped data of the format (locked memory, or null when it could not be had); its
    /// answer is the drop's (true: S_OK).
    virtual bool onDrop(const mzComStringC& formatName, const void* data) = 0;

private:
    KivoDropHandlerImplC* m_impl;
};

} // namespace KivoCadWin
