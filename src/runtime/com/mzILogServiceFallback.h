// The null logger: the log service that takes the place of the core library's when the
// library offers none. It answers every operation with 0 and writes nothing.
#pragma once

#include "runtime/com/mzComBaseC.h"

#include "kivocore/mzILogService.h"

/// A component object with an mzILogService part whose nine operations do nothing and return 0
/// (readLevel leaves the cell as it is, so a channel stays unread and tries again later).
/// Created with a count of 0; the one made for the module's service cell is never destroyed.
/// Any thread may call.
class mzILogServiceFallback : public mzComBaseC, public mzILogService {
public:
    /// Empties out; answers "mzILogService" with the service part, else as mzComBaseC does.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;
    uint32_t AddRef() override { return mzComBaseC::AddRef(); }
    uint32_t Release() override { return mzComBaseC::Release(); }

    uint32_t readLevel(mzLogChannelS* channel) override;
    uint32_t reservedWrite(mzLogChannelS* channel, uint32_t level, const char* sourceFile,
                           const char* functionSignature, int32_t line, const mzStringHandle* text,
                           const void* first, const void* second, const void* third) override;
    uint32_t writeMessage(mzLogChannelS* channel, uint32_t level, const char* sourceFile,
                          const char* functionSignature, int32_t line,
                          const mzStringHandle* text) override;
    uint32_t reserved4() override;
    uint32_t reserved5() override;
    uint32_t reserved6() override;
    uint32_t reserved7() override;
    uint32_t reserved8() override;
    uint32_t detachChannel(mzLogChannelS* channel) override;
};

/// A new null logger's service part with one reference (the one a service cell keeps).
mzILogService* loggerFallback();
