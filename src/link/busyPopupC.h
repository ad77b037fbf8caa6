// The busy popup shown while the application registers with the catalogue: a small flat
// window centred over the foreground window (or the desktop) whose caption gains a dot for
// each completed step.
#pragma once

#include "os/osWindow.h"

#include <string_view>

namespace KivoCadComm {

class busyPopupC {
public:
    /// Creates the popup with the caption and adds its first dot.
    explicit busyPopupC(std::u16string_view caption);
    /// Hides and destroys the window when there is one.
    ~busyPopupC();
    busyPopupC(const busyPopupC&) = delete;
    busyPopupC& operator=(const busyPopupC&) = delete;

    /// Appends "." to the caption (read at most 1024 characters), brings the popup forward and
    /// repaints it.
    void addDot();
    void setText(std::u16string_view text);

private:
    void bringForward();

    osWindowHandle m_window = 0;
};

} // namespace KivoCadComm
