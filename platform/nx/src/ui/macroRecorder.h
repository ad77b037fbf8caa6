// The stand-in's macro player (the library libugui.dll under $UGII_BASE_DIR/NXBIN) hands the
// macros it is asked to play to the session through this call.
#pragma once

namespace nxstandin {

/* Records the macro file at path (its text, "" when it cannot be read) as played. */
void recordPlayedMacro(const char* path) noexcept;

} // namespace nxstandin
