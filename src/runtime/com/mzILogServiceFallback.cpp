// The null logger's operations: each does nothing and returns 0.
#include "runtime/com/mzILogServiceFallback.h"

uint32_t mzILogServiceFallback::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    // Emptied first, so the cell holds nothing old whichever branch answers.
    mzComCellReset(out);
    // The requested id stands on the left because operator== takes its case rule from that side.
    if (iid == mzIIDSOf<mzILogService>()) {
        // The cast selects the mzILogService part, whose methods the caller will use through the
        // cell.
        mzComCellAssign(out, static_cast<mzILogService*>(this));
        return 0;
    }
    return mzComBaseC::QueryInterface(iid, out);
}

uint32_t mzILogServiceFallback::readLevel(mzLogChannelS* /*channel*/) {
    return 0;
}

uint32_t mzILogServiceFallback::reservedWrite(mzLogChannelS*, uint32_t, const char*, const char*,
                                              int32_t, const mzStringHandle*, const void*,
                                              const void*, const void*) {
    return 0;
}

// The text handle is neither read nor kept, so the local one that mzLogMessage passes may end with
// the call.
uint32_t mzILogServiceFallback::writeMessage(mzLogChannelS*, uint32_t, const char*, const char*,
                                             int32_t, const mzStringHandle*) {
    return 0;
}

uint32_t mzILogServiceFallback::reserved4() {
    return 0;
}

uint32_t mzILogServiceFallback::reserved5() {
    return 0;
}

uint32_t mzILogServiceFallback::reserved6() {
    return 0;
}

uint32_t mzILogServiceFallback::reserved7() {
    return 0;
}

uint32_t mzILogServiceFallback::reserved8() {
    return 0;
}

uint32_t mzILogServiceFallback::detachChannel(mzLogChannelS* /*channel*/) {
    return 0;
}

mzILogService* loggerFallback() {
    auto* logger = new mzILogServiceFallback;
    mzILogService* service = logger;
    // Raises the count from 0 to 1; that reference belongs to the caller.
    service->AddRef();
    return service;
}
