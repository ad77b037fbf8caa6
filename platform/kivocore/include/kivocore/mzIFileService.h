// The file and text-stream services of the core library: file objects opened by mode, and text
// streams over an open file with a named character encoding, in this fixed interface order.
#pragma once

#include <cstdint>

#include "kivocore/mzIStringService.h"
#include "kivocore/mzIUnknown.h"

/// A file object of the file service, 0 for none.
typedef uint64_t mzFileHandle;
/// A text stream of the text-stream service, 0 for none.
typedef uint64_t mzTextStreamHandle;

/// Modes of mzIFileService::open.
inline constexpr uint32_t kFileOpenRead = 1;
/// Creates the file or empties an existing one.
inline constexpr uint32_t kFileOpenWrite = 2;

/// The file service, identity "mzIFileService". Every operation returns 0 on success and
/// answers through its last argument, which the caller initialises; on failure the cell keeps
/// that value. A file object must not be used by two threads at once.
struct mzIFileService : mzIUnknown {
    /// A new file object for no file.
    virtual uint32_t create(mzFileHandle* out) = 0;
    /// A new file object for the path text (nothing is opened yet).
    virtual uint32_t createForPath(mzStringHandle path, mzFileHandle* out) = 0;
    /// Frees the file object in *cell (closing it) and sets the cell to 0.
    virtual uint32_t release(mzFileHandle* cell) = 0;
    /// A yes/no question with no fixed meaning; nobody calls it.
    virtual uint32_t reservedQuery6(mzFileHandle file, uint8_t* out) = 0;
    /// Opens the file in a mode (kFileOpenRead, kFileOpenWrite); 1 when it is open.
    virtual uint32_t open(uint32_t mode, mzFileHandle file, uint8_t* out) = 0;
    /// Closes the file (nothing when it is not open).
    virtual uint32_t close(mzFileHandle file) = 0;
    /// Yes/no questions with no fixed meaning; nobody calls them.
    virtual uint32_t reservedQuery9(mzFileHandle file, uint8_t* out) = 0;
    virtual uint32_t reservedQuery10(mzFileHandle file, uint8_t* out) = 0;

protected:
    ~mzIFileService() = default;
};

/// The text-stream service, identity "mzITextStreamService". Conventions as above; text out
/// cells receive a new text of the string service, which the caller owns.
struct mzITextStreamService : mzIUnknown {
    /// A new text stream on an open file; the file must outlive the stream.
    virtual uint32_t create(mzFileHandle file, mzTextStreamHandle* out) = 0;
    /// Writes out what is pending, frees the stream in *cell and sets the cell to 0 (a cell
    /// holding 0 is nothing to do).
    virtual uint32_t release(mzTextStreamHandle* cell) = 0;
    /// Selects the character encoding by name ("UTF-8", "ISO-8859-1"); until then the
    /// system's 8-bit code page applies.
    virtual uint32_t setCodec(mzStringHandle name, mzTextStreamHandle stream) = 0;
    /// Offered reads and questions with no fixed meaning; nobody calls them.
    virtual uint32_t reservedRead6(uint32_t count, mzTextStreamHandle stream,
                                   mzStringHandle* out) = 0;
    /// The whole rest of the stream as text.
    virtual uint32_t readAll(mzTextStreamHandle stream, mzStringHandle* out) = 0;
    virtual uint32_t reservedRead8(uint32_t value, mzTextStreamHandle stream,
                                   mzStringHandle* out) = 0;
    /// Writes the text's characters as they are (no line-end translation).
    virtual uint32_t writeText(mzStringHandle text, mzTextStreamHandle stream) = 0;
    virtual uint32_t reservedQuery10(mzTextStreamHandle stream, int32_t* out) = 0;
    virtual uint32_t reservedQuery11(mzTextStreamHandle stream, uint8_t* out) = 0;

protected:
    ~mzITextStreamService() = default;
};

/// The exported getters: each stores one counted reference to its service in *cell.
typedef void (*getFileServiceFn)(mzIFileService** cell);
typedef void (*getTextStreamServiceFn)(mzITextStreamService** cell);
