// The module's log channels and its access to the log service: the service bound once, the
// thresholds read on first use, the write of a line and the channels' detach at unload.
#include "runtime/com/mzLogChannel.h"

#include "runtime/com/mzILogServiceFallback.h"
#include "runtime/com/stringFallbackImplC.h"

#include "runtime/base/KivoStartupLoader.h"
#include "runtime/base/baselog.h"
#include "runtime/base/moduleCleanup.h"
#include "runtime/base/runtimeNote.h"

#include "os/osModule.h"

// clang-format off
mzLogChannelS mzLogChannelCodetrack{kLogLevelUnread, "quentar.codetrack"};
mzLogChannelS mzLogChannelProxyObj {kLogLevelUnread, "quentar.libs.KivoCore.mzcom.proxyobj"};
// clang-format on

namespace {

// Late, so that singletons destroyed before still write their lines through kept channels.
constexpr int32_t kChannelDetachPriority = -1000000;

std::atomic<bool> g_detachRegistered{false};
std::atomic<bool> g_localLogger{false};
std::atomic<bool> g_notesInstalled{false};
std::atomic<mzRuntimeNoteFunctionT> g_earlierNotes{nullptr};

mzILogService* makeLocalLogger() {
    g_localLogger = true;
    mzILogService* service = loggerFallback();
    osKeepForProcessLife(service); // kept in the service cell and never released
    return service;
}

// The base runtime's notes on the program's channel. A note made while a text could only be
// had by binding the string service (the binder's own notes while it binds) or while a note
// is being written on this thread goes where notes went before.
void writeNote(int32_t level, std::u16string_view text) {
    static thread_local bool t_writing = false;
    if (t_writing || !isStringServiceBound()) {
        if (const mzRuntimeNoteFunctionT earlier = g_earlierNotes.load()) {
            earlier(level, text);
        } else {
            baselog_message(text);
        }
        return;
    }
    t_writing = true;
    try {
        MZ_LOG(mzLogChannelCodetrack, level,
               mzComStringC(text.data(), static_cast<int32_t>(text.size())));
    } catch (...) {
        // A note that cannot be written is lost; notes never raise.
    }
    t_writing = false;
}

// Once the core library's service is bound, the base runtime's notes go to it as well.
void routeNotesToLog() {
    if (g_localLogger || g_notesInstalled.exchange(true)) {
        return;
    }
    g_earlierNotes = setRuntimeNoteFunction(&writeNote);
}

void detachModuleChannels() {
    mzLogDetachChannel(mzLogChannelCodetrack);
    mzLogDetachChannel(mzLogChannelProxyObj);
}

} // namespace

mzILogService* getLogService() {
    // Bound once under the loader lock; a missing symbol gives the null logger.
    static coreServiceT<mzILogService> s_service(u"KivoCore", "getLogService");
    if (mzILogService* service = s_service.get(&makeLocalLogger)) {
        routeNotesToLog();
        return service;
    }
    // The library's getter gave nothing: silent logging as well.
    static mzILogService* const s_silent = [] {
        mzILogService* service = loggerFallback();
        osKeepForProcessLife(service);
        return service;
    }();
    return s_silent;
}

uint32_t mzLogGetLevel(mzLogChannelS* channel) {
    return getLogService()->readLevel(channel);
}

uint32_t mzLogMessage(mzLogChannelS* channel, uint32_t level, const char* sourceFile,
                      const char* functionSignature, int32_t line, const mzComStringC* text) {
    const mzStringHandle handle = text != nullptr ? text->handle() : 0;
    return getLogService()->writeMessage(channel, level, sourceFile, functionSignature, line,
                                         &handle);
}

int32_t mzLogReadThreshold(mzLogChannelS& channel) {
    if (!g_detachRegistered.exchange(true)) {
        registerModuleCleanup(&detachModuleChannels, kChannelDetachPriority);
    }
    (void)mzLogGetLevel(&channel);
    return std::atomic_ref<int32_t>(channel.level).load(std::memory_order_relaxed);
}

void mzLogWrite(mzLogChannelS& channel, int32_t level, const char* sourceFile,
                const char* functionSignature, int32_t line, const mzComStringC& text) {
    (void)mzLogMessage(&channel, uint32_t(level), sourceFile, functionSignature, line, &text);
}

void mzLogDetachChannel(mzLogChannelS& channel) {
    const int32_t level = std::atomic_ref<int32_t>(channel.level).load(std::memory_order_relaxed);
    if (level == kLogLevelUnread || level == kLogLevelNotKept) {
        return;
    }
    (void)getLogService()->detachChannel(&channel);
}
