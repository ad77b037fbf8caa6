// NX's busy indicator for the length of a build: on when made, off again on every exit (NX
// would show busy forever after a failed build otherwise).
#pragma once

#include "uf_ui.h"

class stoplightScopeC {
public:
    stoplightScopeC() { (void)UF_UI_toggle_stoplight(1); }
    stoplightScopeC(const stoplightScopeC&) = delete;
    stoplightScopeC& operator=(const stoplightScopeC&) = delete;
    ~stoplightScopeC() { (void)UF_UI_toggle_stoplight(0); }
};
