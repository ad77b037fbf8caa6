// mzComBinaryC and mzComDataStreamC, the block-of-bytes and data-stream values of the core
// library's binary and data-stream services (a data stream is what the custom value types of
// variants read and write themselves through).
#pragma once

#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIDataStreamService.h"

#include <cstdint>

template <> struct mzIIDSTraitT<mzIBinaryService> {
    static constexpr mzIIDS iid{"mzIBinaryService"};
};
template <> struct mzIIDSTraitT<mzIDataStreamService> {
    static constexpr mzIIDS iid{"mzIDataStreamService"};
};

/// The services of the process, bound on first use (any thread, once). No local replacement:
/// without the getter "Error Load Service:getBinaryService" or
/// "Error Load Service:getDataStreamService" is shown once, the answer is null, and every
/// operation below fails (a value without handle, size 0, a null address, false).
mzIBinaryService* getBinaryService();
mzIDataStreamService* getDataStreamService();

/// A block of bytes. Owns one handle; copying copies the bytes. One thread at a time.
class mzComBinaryC {
public:
    mzComBinaryC();
    /// A copy of size bytes at data.
    mzComBinaryC(const void* data, uint32_t size);
    mzComBinaryC(const mzComBinaryC& other);
    ~mzComBinaryC();
    mzComBinaryC& operator=(const mzComBinaryC& other);

    uint32_t size() const;
    /// Replaces the bytes with a copy of size bytes at data; the service's code.
    uint32_t setData(const void* data, uint32_t size);
    /// The address of the bytes the service holds (null when there are none to be had); valid
    /// until the block changes or is destroyed.
    const void* data() const;

    mzBinaryHandle handle() const { return m_handle; }

private:
    mzBinaryHandle m_handle = 0;
};

/// A data stream: values written at its end are read back in the same order. A read that finds
/// too little leaves its target unchanged and makes the stream's good state false. Owns one
/// handle; copying copies the bytes, the read position and the state. One thread at a time.
/// The static forms work on a stream the caller does not own (the handle a custom type's read
/// and write functions are given).
class mzComDataStreamC {
public:
    mzComDataStreamC();
    mzComDataStreamC(const mzComDataStreamC& other);
    ~mzComDataStreamC();
    mzComDataStreamC& operator=(const mzComDataStreamC&) = delete;

    mzComDataStreamC& operator>>(double& value);
    mzComDataStreamC& operator<<(const double& value);
    /// True while every read so far succeeded.
    bool isGood() const { return isGood(m_handle); }
    /// True when everything written has been read.
    bool atEnd() const { return atEnd(m_handle); }

    mzDataStreamHandle handle() const { return m_handle; }

    /// The service's code of one read or write on stream.
    static uint32_t readDouble(mzDataStreamHandle stream, double* value);
    static uint32_t writeDouble(mzDataStreamHandle stream, const double* value);
    /// The state flags of stream; false when the service does not answer.
    static bool isGood(mzDataStreamHandle stream);
    static bool atEnd(mzDataStreamHandle stream);

private:
    mzDataStreamHandle m_handle = 0;
};
