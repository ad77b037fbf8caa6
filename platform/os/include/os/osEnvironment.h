// The process environment: exact lookup, setting and removal of variables. Names and values
// are 8-bit text (UTF-8 on this platform).
#pragma once

#include <optional>
#include <string>

// The variable's value, or nothing when it is not set (an empty value is a value).
std::optional<std::string> osGetEnvironmentVariable(const char* name);
// Sets or replaces the variable. Answers false for a name that is empty or holds '='.
bool osSetEnvironmentVariable(const char* name, const char* value);
void osUnsetEnvironmentVariable(const char* name);
