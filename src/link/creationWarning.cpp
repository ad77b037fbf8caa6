// Creation warnings in the trace log.

#include "link/creationWarning.h"

#include "runtime/com/mzLogChannel.h"

namespace KivoCadXchg {

namespace {

void writeRecord(const char* file, const char* signature, int32_t line, const mzComStringC& text) {
    if (mzLogIsEnabled(mzLogChannelCodetrack, kLogLevelTrace)) {
        mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, file, signature, line, text);
    }
}

} // namespace

bool displayCreationWarningI(warnLevel level, const mzComStringC& source,
                             const mzComStringC& message, const mzComStringC& applicationName,
                             const char* sourceFile, const char* signature, int32_t line) {
    (void)applicationName;
    writeRecord(sourceFile, signature, line, u"Creation Warning: " + message);
    writeRecord(__FILE__, __PRETTY_FUNCTION__, __LINE__,
                u"Level =" + mzComStringC::number(static_cast<int32_t>(level)));
    writeRecord(__FILE__, __PRETTY_FUNCTION__, __LINE__, u"Source=" + source);
    writeRecord(__FILE__, __PRETTY_FUNCTION__, __LINE__, u"Msg   =" + message);
    return true;
}

} // namespace KivoCadXchg
