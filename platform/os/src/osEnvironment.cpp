// The process environment of os/osEnvironment.h over the C library's environment.

#include "os/osEnvironment.h"

#include <cstdlib>
#include <cstring>

std::optional<std::string> osGetEnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

bool osSetEnvironmentVariable(const char* name, const char* value) {
    if (name[0] == '\0' || std::strchr(name, '=') != nullptr) {
        return false;
    }
    return setenv(name, value, 1) == 0;
}

void osUnsetEnvironmentVariable(const char* name) {
    unsetenv(name);
}
