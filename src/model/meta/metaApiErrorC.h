// metaApiErrorC, the exception of the tree reader: a failed walk of a neutral model (an empty
// root, a node that is no keyword node, a keyword without command) with its message.
#pragma once

#include "runtime/com/mzComStringC.h"

#include <stdexcept>

/// Carries the message as 8-bit text (the system's code page) in what(). A plain copyable value.
class metaApiErrorC : public std::runtime_error {
public:
    explicit metaApiErrorC(const mzComStringC& message);
};
