// The exceptions by which native code under a call by name reports a failed method: one with a
// code, a source and a description, and one carrying an error object that already exists.
// The call entry of script objects turns both into the error object its caller receives.
#pragma once

#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/proxyAutoTypeCastExceptionC.h"

#include <cstdint>

/// A failed method: code (0 hands the error to the caller without the entry's own inner error),
/// source and description. Thrown and caught by value; copying copies the texts.
class proxyExecuteExceptionC : public proxyExceptionBaseC {
public:
    /// Note the order: description first.
    proxyExecuteExceptionC(const mzComStringC& description, const mzComStringC& source,
                           int32_t code);

    const mzComStringC& source() const { return m_source; }
    const mzComStringC& description() const { return m_description; }

private:
    mzComStringC m_source;
    mzComStringC m_description;
};

/// A failed method that hands an existing error object on (one from a script or another
/// process). Copying adds a reference to the error, destruction releases it.
class proxyExecuteComExceptionC : public proxyExceptionBaseC {
public:
    proxyExecuteComExceptionC(const mzComPtrT<mzIException>& error, int32_t code);

    const mzComPtrT<mzIException>& error() const { return m_error; }

private:
    mzComPtrT<mzIException> m_error;
};

/// Throws proxyExecuteExceptionC with exactly these values (description first). The script
/// wrappers use it as ("DSP Exception", "Scripting", 1) when a script call fails without an
/// error of its own.
[[noreturn]] void throwExecuteError(const mzComStringC& description, const mzComStringC& source,
                                    int32_t code);
/// Throws proxyExecuteComExceptionC holding a new reference to error.
[[noreturn]] void throwExecuteComError(const mzComPtrT<mzIException>& error, int32_t code);
