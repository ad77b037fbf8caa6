// Loaded modules of the process: the executable's path, the file of the module (executable
// or shared library) that holds a code address, and the list of loaded modules. Paths are
// UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The full path of the process's executable; empty when the platform cannot tell. While a test
// has set one (osSetExecutablePath), that path.
std::string osExecutablePath();
// The full path of the module that holds the address; the executable's path for an address in
// the executable; empty for an address in no module.
std::string osModulePathOfAddress(const void* address);

// One loaded module: the address range its segments occupy and its file.
struct osModuleInfoS {
    uintptr_t m_base;
    uint64_t m_size;
    std::string m_path;
};

// The modules loaded in the process now, the executable first. Modules without a file (such
// as the kernel's shared page) are left out.
std::vector<osModuleInfoS> osEnumerateModules();

// The file extension of loadable libraries on this platform, without the dot: "so".
const char* osLibraryExtension();

// Marks a heap block that a module keeps on purpose until the process ends (never freed, so
// that code running late at exit can still use it) as no leak: when the module holding the
// only pointer to it is unloaded, a leak checker would otherwise report it. Null is ignored.
void osKeepForProcessLife(const void* block);

// ---- test controls --------------------------------------------------------------------------
// From now on osExecutablePath answers path, as if the process ran that program; an empty path
// gives back the real one. Any thread.
void osSetExecutablePath(const std::string& path);
