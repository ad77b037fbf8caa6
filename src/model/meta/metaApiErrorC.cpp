// metaApiErrorC: the message made 8-bit text once, when the exception is made.

#include "model/meta/metaApiErrorC.h"

metaApiErrorC::metaApiErrorC(const mzComStringC& message)
    : std::runtime_error(message.toLocal8Bit()) {}
