// NX's listing window: an output window the session captures as text.
#pragma once

#include "NXString.h"

namespace NXOpen {

// One instance, owned by the session.
class ListingWindow {
public:
    bool IsOpen();
    void Open();
    void Close();
    /* Appends text and a line feed. */
    void WriteFullline(const NXString& text);
    void WriteLine(const NXString& text);
};

} // namespace NXOpen
