// Error objects of the component runtime: the interface through which every component call
// reports a failure (source, description, code and an inner, causing error). Part of the
// binary contract because errors cross libraries and, through the remoting engine, processes.
#pragma once

#include <cstdint>
#include <string>

#include "kivocore/mzIUnknown.h"

/// An error object. Each operation returns 0. Texts are UTF-16.
struct mzIException : mzIUnknown {
    /// The text naming where the error arose (an operation or a domain, e.g. "Invoke").
    virtual uint32_t source(std::u16string& out) = 0;
    /// The message.
    virtual uint32_t description(std::u16string& out) = 0;
    /// The inner (causing) error into out, or out emptied when there is none.
    virtual uint32_t getInner(mzComCellS& out) = 0;
    /// Attaches error at the end of the chain.
    virtual uint32_t setInner(mzIUnknown* error) = 0;
    /// The error code.
    virtual uint32_t code(int32_t& out) = 0;

protected:
    ~mzIException() = default;
};
