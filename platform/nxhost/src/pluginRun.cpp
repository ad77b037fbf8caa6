// The plug-in set up, loaded and started for one command (see pluginRun.h).

#include "pluginRun.h"
#include "hostWords.h"

#include <dlfcn.h>
#include <stdlib.h>

#include "kivocat/Driver.h"
#include "kivocat/TestControl.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

using entryFn = void (*)(char* param, int* returnCode, int length);
using cleanupFn = void (*)();

std::string selfFolder() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path().string();
}

// NX's base folder: UGII_BASE_DIR, else the build's "nxbase".
fs::path nxBaseFolder() {
    const char* base = getenv("UGII_BASE_DIR");
    return base != nullptr && *base != '\0' ? fs::path(base)
                                            : fs::path(selfFolder()).parent_path() / "nxbase";
}

} // namespace

void defaultSessionVariables() {
    const auto setWhenUnset = [](const char* name, const fs::path& value) {
        if (getenv(name) == nullptr) {
            (void)setenv(name, value.c_str(), 1);
        }
    };
    setWhenUnset("QUENTAR_SETUP", fs::path(selfFolder()).parent_path() / "quentar" / "setup");
    // NX's STEP and IGES translators with their settings files, installed below NX's base folder.
    setWhenUnset("STEP214UG_DIR", nxBaseFolder() / "step214ug");
    setWhenUnset("IGES_DIR", nxBaseFolder() / "iges");
    // Windows gives every session its temporary folder; a Linux shell often names none.
    const char* systemTemp = getenv("TMPDIR");
    const fs::path temp = systemTemp != nullptr && *systemTemp != '\0' ? systemTemp : "/tmp";
    setWhenUnset("TEMP", temp);
    setWhenUnset("TMP", temp);
}

bool loadCustomerDefaults() {
    const fs::path file = nxBaseFolder() / "UGII" / "customer_defaults.def";
    std::ifstream in(file);
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') {
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == 0 || equals == std::string::npos) {
            std::fprintf(stderr, "nxhost: %s\n",
                         userText("%1:%2: expected NAME=VALUE: %3",
                                  {file.string(), std::to_string(number), line})
                             .c_str());
            return false;
        }
        nxstandin::testctl::setCustomerDefault(line.substr(0, equals), line.substr(equals + 1));
    }
    return true;
}

bool installCatalogue(const std::string& folder) {
    kivocat::testctl::installS settings;
    if (!folder.empty()) {
        (void)setenv("VORMNX_CATALOGUE_DIR", folder.c_str(), 1);
        settings.folder = folder;
    }
    if (const std::string error = kivocat::testctl::install(settings); !error.empty()) {
        std::fprintf(stderr, "nxhost: %s\n",
                     userText("the catalogue cannot be installed: %1", {error}).c_str());
        return false;
    }
    return true;
}

startedPluginC::startedPluginC(const std::string& plugin) {
    m_module = dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_module == nullptr) {
        std::fprintf(stderr, "nxhost: %s\n",
                     userText("cannot load %1: %2", {plugin, dlerror()}).c_str());
        return;
    }
    auto start = reinterpret_cast<entryFn>(dlsym(m_module, "ufsta"));
    if (start == nullptr || dlsym(m_module, "ufusr_cleanup") == nullptr) {
        std::fprintf(stderr, "nxhost: %s\n",
                     userText("%1 exports no ufsta or ufusr_cleanup", {plugin}).c_str());
        return;
    }
    int code = 0;
    start(nullptr, &code, 0);
    m_started = !kivocat::driver::application().isEmpty();
    if (!m_started) {
        std::fprintf(stderr, "nxhost: %s\n%s", userText("the plug-in did not start:", {}).c_str(),
                     nxstandin::inspect::listing().c_str());
    }
}

startedPluginC::~startedPluginC() {
    if (m_module == nullptr) {
        kivocat::testctl::reset();
        return;
    }
    if (auto cleanup = reinterpret_cast<cleanupFn>(dlsym(m_module, "ufusr_cleanup"))) {
        cleanup();
    }
    // The catalogue and NX let go of the plug-in's objects and menu actions while their code is
    // still loaded (NX itself unloads a plug-in only when it ends).
    kivocat::testctl::reset();
    nxstandin::testctl::resetSession();
    (void)dlclose(m_module);
}
