// The plug-in library's own unit: its load entry, which runs the load-time initialisation
// before the host gets the library's handle, and the functions it exports to its hosts.
// Unloading needs no entry of its own: the process clean-up list runs when the library goes.

#include "host/loadTimeInitialisation.h"
#include "host/vormnxExport.h"

namespace {

// The module's only load-time constructor; every other step of the load runs from here, in
// its fixed order. Its priority puts it before every constructor without one, so that it is
// the first step whatever units a library adds beside this one.
__attribute__((constructor(101))) void loadModule() {
    runLoadTimeInitialisation();
}

} // namespace

/// Hands each line of describeLoad (UTF-8, without line end) to line(context, text), in order.
/// Any thread; nothing escapes to the host.
VORMNX_EXPORT void vormnxDescribeLoad(void (*line)(void* context, const char* text),
                                      void* context) noexcept {
    if (line == nullptr) {
        return;
    }
    try {
        for (const std::string& text : describeLoad()) {
            line(context, text.c_str());
        }
    } catch (...) {
        line(context, "the account of the start failed");
    }
}
