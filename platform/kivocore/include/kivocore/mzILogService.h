// The log service of the core library: named channels whose thresholds the service writes
// into the channels' own level cells, and the write of one line with its source position.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kivocore/mzIStringService.h"
#include "kivocore/mzIUnknown.h"

/// A log channel record, static in its module. The service is given the record's address,
/// reads the name through it and writes the threshold into the level cell; both sides access
/// the cell atomically. A line of level L is wanted when the threshold is at most L.
struct mzLogChannelS {
    int32_t level;    // the threshold; kLogLevelUnread until read from the service
    const char* name; // 8-bit name, e.g. "quentar.codetrack"
};

static_assert(offsetof(mzLogChannelS, name) == 8, "the name follows at the next 8-byte boundary");

/// The value of a level cell never filled by the service.
inline constexpr int32_t kLogLevelUnread = -2;
/// A threshold the service writes for a channel it does not keep (such a cell needs no detach).
inline constexpr int32_t kLogLevelNotKept = 100001;

/// The log service, identity "mzILogService". Every operation returns 0 on success.
struct mzILogService : mzIUnknown {
    /// Writes the channel's threshold into its level cell; the service may keep the record
    /// (and later write a changed threshold into it) until detachChannel.
    virtual uint32_t readLevel(mzLogChannelS* channel) = 0;
    virtual uint32_t reservedWrite(mzLogChannelS* channel, uint32_t level, const char* sourceFile,
                                   const char* functionSignature, int32_t line,
                                   const mzStringHandle* text, const void* first,
                                   const void* second, const void* third) = 0;
    /// Writes one line of text (a string service text) on channel at level, with the source
    /// file, the full signature of the writing function and the source line.
    virtual uint32_t writeMessage(mzLogChannelS* channel, uint32_t level, const char* sourceFile,
                                  const char* functionSignature, int32_t line,
                                  const mzStringHandle* text) = 0;
    virtual uint32_t reserved4() = 0;
    virtual uint32_t reserved5() = 0;
    virtual uint32_t reserved6() = 0;
    virtual uint32_t reserved7() = 0;
    virtual uint32_t reserved8() = 0;
    /// Forgets the record (its module goes away); its cell is not written again.
    virtual uint32_t detachChannel(mzLogChannelS* channel) = 0;

protected:
    ~mzILogService() = default;
};

/// The exported getter: stores one counted reference to the log service in *cell.
typedef void (*getLogServiceFn)(mzILogService** cell);
