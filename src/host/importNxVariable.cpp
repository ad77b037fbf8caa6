// Copying NX's variables into the process environment.

#include "host/importNxVariable.h"

#include "os/osEnvironment.h"

#include "uf.h"

bool importNxVariable(void* /*context*/, const char* name) {
    if (name == nullptr) {
        return false;
    }
    char* value = nullptr;
    // NX's answer code is not examined: a variable NX cannot translate leaves value null.
    (void)UF_translate_variable(name, &value);
    if (value == nullptr) {
        return false;
    }
    // The platform's setenv copies name and value whatever their length (no fixed buffer); the
    // text NX answers stays NX's own.
    return osSetEnvironmentVariable(name, value);
}
