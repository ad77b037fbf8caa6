// The exception by which native code under a call by name says that the arguments do not fit
// the method row being tried: method resolution absorbs it and tries the next candidate.
#pragma once

#include <cstdint>

/// Base of the exceptions thrown under a call by name: the code the caller is given.
class proxyExceptionBaseC {
public:
    explicit proxyExceptionBaseC(int32_t code) : m_code(code) {}
    int32_t code() const { return m_code; }

protected:
    int32_t m_code;
};

/// The arguments do not fit (a missing argument, or one that does not convert); code 1.
/// Thrown and caught by value.
class proxyAutoTypeCastExceptionC : public proxyExceptionBaseC {
public:
    proxyAutoTypeCastExceptionC() : proxyExceptionBaseC(1) {}
};

/// Throws proxyAutoTypeCastExceptionC.
[[noreturn]] void throwTypeCastError();
