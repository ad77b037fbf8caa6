// The stand-in of NX's macro player library: it exports the player (renamed after linking to
// NX's decorated name "?MACRO_playback_from_usertool@@YAXPEBD@Z", see elfSymbolRename.cpp)
// and hands every macro it is asked to play to the session, which records its text.
#include "ui/macroRecorder.h"

extern "C" void _MACRO_playback_from_usertool__YAXPEBD_Z(const char* macroPath) {
    nxstandin::recordPlayedMacro(macroPath);
}
