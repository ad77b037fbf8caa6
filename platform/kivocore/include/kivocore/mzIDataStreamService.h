// The binary and data-stream services of the core library: blocks of bytes, and sequential
// readers and writers of values (what the custom value types of the variant service read and
// write themselves through), in this fixed interface order.
#pragma once

#include <cstdint>

#include "kivocore/mzIUnknown.h"

/// A block of bytes of the binary service, 0 for none.
typedef uint64_t mzBinaryHandle;
/// A data stream of the data-stream service, 0 for none.
typedef uint64_t mzDataStreamHandle;

/// The binary service, identity "mzIBinaryService". Every operation returns 0 on success and
/// answers through its last argument; on failure the answer cell keeps what the caller put in.
/// One block must not be used by two threads at once.
struct mzIBinaryService : mzIUnknown {
    /// A new empty block.
    virtual uint32_t create(mzBinaryHandle* out) = 0;
    /// A new block with the same bytes.
    virtual uint32_t copy(mzBinaryHandle source, mzBinaryHandle* out) = 0;
    /// A new block holding a copy of size bytes at data (data may be null for size 0).
    virtual uint32_t fromData(const void* data, uint32_t size, mzBinaryHandle* out) = 0;
    /// Frees the block in *cell and sets the cell to 0; a cell holding 0 is nothing to do.
    virtual uint32_t destroy(mzBinaryHandle* cell) = 0;
    virtual uint32_t size(mzBinaryHandle binary, uint32_t* out) = 0;
    /// Replaces the bytes with a copy of size bytes at data.
    virtual uint32_t setData(mzBinaryHandle binary, const void* data, uint32_t size) = 0;
    /// The address of the bytes the service holds; valid until the block changes or is freed.
    virtual uint32_t data(mzBinaryHandle binary, const void** out) = 0;
    virtual uint32_t reserved10() = 0;
    virtual uint32_t reserved11() = 0;
    /// target := a copy of source's bytes.
    virtual uint32_t assign(mzBinaryHandle target, mzBinaryHandle source) = 0;

protected:
    ~mzIBinaryService() = default;
};

/// The data-stream service, identity "mzIDataStreamService". A stream holds the bytes written
/// into it (always at the end) and a read position; reading takes the values in the order they
/// were written. A read that finds too few bytes fails, leaves its target unchanged and turns
/// the stream's good state false for good. Conventions as above.
struct mzIDataStreamService : mzIUnknown {
    /// A new empty stream in the good state.
    virtual uint32_t create(mzDataStreamHandle* out) = 0;
    /// A new stream with the same bytes, read position and state.
    virtual uint32_t copy(mzDataStreamHandle source, mzDataStreamHandle* out) = 0;
    /// Frees the stream in *cell and sets the cell to 0; a cell holding 0 is nothing to do.
    virtual uint32_t destroy(mzDataStreamHandle* cell) = 0;
    /// Positions 6 to 20 hold reads and writes of further value kinds; nobody calls them and
    /// they answer 1.
    virtual uint32_t reservedDerive(mzDataStreamHandle stream, mzDataStreamHandle* out) = 0;
    virtual uint32_t reservedRead7(mzDataStreamHandle stream, uint64_t value) = 0;
    virtual uint32_t reservedWrite8(mzDataStreamHandle stream, uint64_t value) = 0;
    virtual uint32_t reservedRead9(mzDataStreamHandle stream, uint64_t value) = 0;
    virtual uint32_t reservedWrite10(mzDataStreamHandle stream, uint64_t value) = 0;
    virtual uint32_t reservedRead11(mzDataStreamHandle stream, uint64_t value) = 0;
    virtual uint32_t reservedWrite12(mzDataStreamHandle stream, uint64_t value) = 0;
    virtual uint32_t reservedRead13(mzDataStreamHandle stream, void* value) = 0;
    virtual uint32_t reservedWrite14(mzDataStreamHandle stream, const void* value) = 0;
    virtual uint32_t reservedRead15(mzDataStreamHandle stream, void* value) = 0;
    virtual uint32_t reservedWrite16(mzDataStreamHandle stream, const void* value) = 0;
    virtual uint32_t reservedRead17(mzDataStreamHandle stream, void* value) = 0;
    virtual uint32_t reservedWrite18(mzDataStreamHandle stream, const void* value) = 0;
    virtual uint32_t reservedRead19(mzDataStreamHandle stream, void* value) = 0;
    virtual uint32_t reservedWrite20(mzDataStreamHandle stream, const void* value) = 0;
    /// Reads the next double into *value; fails (1) when fewer than 8 bytes are left.
    virtual uint32_t readDouble(mzDataStreamHandle stream, double* value) = 0;
    /// Appends the double.
    virtual uint32_t writeDouble(mzDataStreamHandle stream, const double* value) = 0;
    /// True while every read so far succeeded.
    virtual uint32_t isGood(mzDataStreamHandle stream, bool* out) = 0;
    /// True when everything written has been read.
    virtual uint32_t atEnd(mzDataStreamHandle stream, bool* out) = 0;
    /// A further state flag; nobody calls it and it answers 1.
    virtual uint32_t reservedState25(mzDataStreamHandle stream, bool* out) = 0;

protected:
    ~mzIDataStreamService() = default;
};

/// The exported getters: each stores one counted reference to its service in *cell.
typedef void (*getBinaryServiceFn)(mzIBinaryService** cell);
typedef void (*getDataStreamServiceFn)(mzIDataStreamService** cell);
