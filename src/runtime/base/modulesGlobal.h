// Module paths: the file of the module (executable or library) that holds a code address.
#pragma once

#include <string>

// The full path of the module that holds the address, empty for an address in no module.
std::u16string modulePathOfAddress(const void* address);
