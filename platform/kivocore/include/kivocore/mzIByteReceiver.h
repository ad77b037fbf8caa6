// Data receivers: objects of the plug-in to which the core library's services pass the data
// they export (8-bit bytes or 16-bit text units), in one or more calls.
#pragma once

#include <cstdint>

#include "kivocore/mzIUnknown.h"

/// Receives 8-bit data.
struct mzIByteReceiver : mzIUnknown {
    /// Appends length bytes from data; 0 when accepted.
    virtual uint32_t append(const char* data, int32_t length) = 0;

protected:
    ~mzIByteReceiver() = default;
};

/// Receives 16-bit text units.
struct mzIWCharReceiver : mzIUnknown {
    /// Appends length units from data; 0 when accepted.
    virtual uint32_t append(const char16_t* data, int32_t length) = 0;

protected:
    ~mzIWCharReceiver() = default;
};
