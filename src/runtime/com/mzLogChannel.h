// Log channels: the module's named channels, their thresholds read lazily from the core
// library's log service, the one write of a line with its source position, and the macros
// through which all code of the program writes trace, information and error lines.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "kivocore/mzILogService.h"

#include <atomic>
#include <cstdint>

// Message levels of the program.
inline constexpr int32_t kLogLevelTrace = 5000;        // traced calls, frames, checkpoints
inline constexpr int32_t kLogLevelInformation = 10000; // start-up, shut-down, remoting notes
inline constexpr int32_t kLogLevelError = 40000;       // errors, "Exception in " lines

/// The channel of all code of the program, "quentar.codetrack".
extern mzLogChannelS mzLogChannelCodetrack;
/// The channel of the script objects, "quentar.libs.KivoCore.mzcom.proxyobj".
extern mzLogChannelS mzLogChannelProxyObj;

/// The log service: the core library's, or the null logger when the library offers none (or
/// its getter gives nothing). Never null; the first call binds it, later calls return it.
mzILogService* getLogService();
/// The service's readLevel for channel.
uint32_t mzLogGetLevel(mzLogChannelS* channel);
/// The service's writeMessage for channel (text null: the empty text).
uint32_t mzLogMessage(mzLogChannelS* channel, uint32_t level, const char* sourceFile,
                      const char* functionSignature, int32_t line, const mzComStringC* text);

/// Reads the threshold of a channel whose cell still holds kLogLevelUnread; the first read of
/// the process puts the channels' detach on the process clean-up list. Returns the cell.
int32_t mzLogReadThreshold(mzLogChannelS& channel);

/// The channel's threshold; read from the service while the cell holds kLogLevelUnread (the
/// null logger leaves it so, and the next call asks again). One comparison once read.
inline int32_t mzLogThreshold(mzLogChannelS& channel) {
    const int32_t level = std::atomic_ref<int32_t>(channel.level).load(std::memory_order_relaxed);
    return level != kLogLevelUnread ? level : mzLogReadThreshold(channel);
}

/// True when a line of level is wanted on channel (its threshold is at most level).
inline bool mzLogIsEnabled(mzLogChannelS& channel, int32_t level) {
    return mzLogThreshold(channel) <= level;
}

/// Writes text on channel at level, without testing the threshold (callers test it first,
/// before they build the text; see MZ_LOG).
void mzLogWrite(mzLogChannelS& channel, int32_t level, const char* sourceFile,
                const char* functionSignature, int32_t line, const mzComStringC& text);

/// Detaches channel from the log service unless its cell holds kLogLevelUnread or
/// kLogLevelNotKept (what the unload clean-up does for each channel of the module).
void mzLogDetachChannel(mzLogChannelS& channel);

/// Writes text (anything an mzComStringC is made from) on channel at level with the calling
/// function's source file, signature and line; the text is built only when the line is wanted.
#define MZ_LOG(channel, level, text)                                                               \
    do {                                                                                           \
        if (mzLogIsEnabled((channel), (level))) {                                                  \
            mzLogWrite((channel), (level), __FILE__, __PRETTY_FUNCTION__, __LINE__,                \
                       mzComStringC(text));                                                        \
        }                                                                                          \
    } while (false)

/// Trace, information and error lines on the program's channel.
#define MZ_LOG_TRACE(text) MZ_LOG(mzLogChannelCodetrack, kLogLevelTrace, text)
#define MZ_LOG_INFO(text) MZ_LOG(mzLogChannelCodetrack, kLogLevelInformation, text)
#define MZ_LOG_ERROR(text) MZ_LOG(mzLogChannelCodetrack, kLogLevelError, text)
/// Marks the entry into catalogue code (written after the function's frame is open).
#define MZ_LOG_APICTXENTRY() MZ_LOG_TRACE("APICTXENTRY")
