// A window of NX as the object interface gives it: the native handle of the window system.
#pragma once

#include <cstdint>

namespace NXOpen {

// Owned by the session; valid until the session is reset.
class WindowHandle {
public:
    explicit WindowHandle(uint64_t native) : m_native(native) {}

    /* The handle the window system (the Windows stand-in) knows the window by. */
    uint64_t GetNativeHandle() const { return m_native; }

private:
    uint64_t m_native;
};

} // namespace NXOpen
