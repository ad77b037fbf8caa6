// Loaded modules of the process: the executable's path and the file of the module (executable
// or shared library) that holds a code address. Paths are UTF-8.
#pragma once

#include <string>

// The full path of the process's executable; empty when the platform cannot tell.
std::string osExecutablePath();
// The full path of the module that holds the address; the executable's path for an address in
// the executable; empty for an address in no module.
std::string osModulePathOfAddress(const void* address);
