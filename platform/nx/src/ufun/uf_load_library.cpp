// C interface: functions loaded at run time (dlopen + dlsym), the played macros the stand-in's
// macro player reports, and the exit request.
#include "uf.h"

#include "session/entryGuard.h"
#include "ui/macroRecorder.h"

#include <dlfcn.h>

#include <fstream>
#include <sstream>

using namespace nxstandin;

namespace nxstandin {

void recordPlayedMacro(const char* path) noexcept {
    try {
        std::lock_guard<std::recursive_mutex> lock(sessionC::mutex());
        inspect::playedMacroC played;
        played.path = path ? path : "";
        std::ifstream file(played.path, std::ios::binary);
        if (file) {
            std::ostringstream text;
            text << file.rdbuf();
            played.text = text.str();
        }
        sessionC::instance().ui.interactive.playedMacros.push_back(std::move(played));
    } catch (const std::exception& error) {
        noteInternalFailure("MACRO_playback_from_usertool", error.what());
    }
}

} // namespace nxstandin

extern "C" {

int UF_load_library(const char* library_name, const char* symbol_name, UF_load_f_p_t* function) {
    return ufCall("UF_load_library", [&](sessionC&) {
        required(library_name, "library_name");
        required(symbol_name, "symbol_name");
        required(function, "function");
        // The library stays loaded for the process, as NX keeps what it loaded.
        void* library = dlopen(library_name, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            fail(NX_ERR_LIBRARY_NOT_LOADED,
                 std::string("'") + library_name + "': " + (why ? why : "unknown reason"));
        }
        void* symbol = dlsym(library, symbol_name);
        if (!symbol) {
            fail(NX_ERR_SYMBOL_NOT_FOUND,
                 std::string("'") + symbol_name + "' in '" + library_name + "'");
        }
        *function = reinterpret_cast<UF_load_f_p_t>(symbol);
        return 0;
    });
}

void UF_sys_exit(void) {
    (void)ufCall("UF_sys_exit", [](sessionC& session) {
        session.ui.interactive.exitRequested = true;
        return 0;
    });
}

} // extern "C"
