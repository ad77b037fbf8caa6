// Shared libraries loaded at run time by path: the Linux form of loading a library and looking
// up its exported functions by name.
#pragma once

#include <string>

// Loads the library file at the UTF-8 path (the binder passes absolute paths only), resolving
// all its symbols at once and keeping them out of the process's global scope. A library that
// is loaded already answers the same handle. Answers the module handle, or null (with the
// loader's reason in *error when error is not null).
void* osLoadLibrary(const std::string& path, std::string* error);
// The address of an exported symbol of a loaded library, or null.
void* osLibrarySymbol(void* module, const char* name);
