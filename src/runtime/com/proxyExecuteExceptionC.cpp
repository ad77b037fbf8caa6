// The exceptions of failed methods under calls by name, and their throwers.

#include "runtime/com/proxyExecuteExceptionC.h"

// Parameters run description then source, the members the other way round; both have one type, so
// a swapped pair still compiles.
proxyExecuteExceptionC::proxyExecuteExceptionC(const mzComStringC& description,
                                               const mzComStringC& source, int32_t code)
    : proxyExceptionBaseC(code), m_source(source), m_description(description) {}

// The code is stored as given, not read from the error object.
proxyExecuteComExceptionC::proxyExecuteComExceptionC(const mzComPtrT<mzIException>& error,
                                                     int32_t code)
    : proxyExceptionBaseC(code), m_error(error) {}

void throwExecuteError(const mzComStringC& description, const mzComStringC& source, int32_t code) {
    // The base class has no virtual members, so a handler for it sees only the code; handlers for
    // the derived types must come first.
    throw proxyExecuteExceptionC(description, source, code);
}

void throwExecuteComError(const mzComPtrT<mzIException>& error, int32_t code) {
    // The exception's own reference keeps the error alive while unwinding destroys the thrower's
    // pointer.
    throw proxyExecuteComExceptionC(error, code);
}
