// Creation warnings in the trace log, and the mark of those that tell a loss.

#include "link/creationWarning.h"

#include "runtime/com/mzLogChannel.h"

#include <string>

namespace KivoCadXchg {

namespace {

// The text with each NUL written as a message quotes one ("\\u{0}"): a log line ends at a NUL, so
// a name holding one (read from a model) would cut the record there and lose what follows.
mzComStringC withoutNul(const mzComStringC& text) {
    const std::u16string units = text.toStdWString();
    if (units.find(u'\0') == std::u16string::npos) {
        return text;
    }
    std::u16string shown;
    for (const char16_t unit : units) {
        shown += unit == u'\0' ? std::u16string(u"\\u{0}") : std::u16string(1, unit);
    }
    return mzComStringC(shown.c_str(), static_cast<int32_t>(shown.size()));
}

void writeRecord(const char* file, const char* signature, int32_t line, const mzComStringC& text) {
    if (mzLogIsEnabled(mzLogChannelCodetrack, kLogLevelTrace)) {
        mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, file, signature, line, withoutNul(text));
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

bool displayCreationLossI(warnLevel level, const mzComStringC& source, const mzComStringC& message,
                          const mzComStringC& applicationName, const char* sourceFile,
                          const char* signature, int32_t line) {
    (void)displayCreationWarningI(level, source, message, applicationName, sourceFile, signature,
                                  line);
    writeRecord(__FILE__, __PRETTY_FUNCTION__, __LINE__, mzComStringC(kCreationLossRecord));
    return true;
}

} // namespace KivoCadXchg
