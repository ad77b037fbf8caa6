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
    // The usual text holds no NUL and is returned unchanged, without the rebuild below.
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
    // Asked first, so the search for NULs is spared when the channel is off. Callers have built
    // their text by then all the same.
    if (mzLogIsEnabled(mzLogChannelCodetrack, kLogLevelTrace)) {
        mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, file, signature, line, withoutNul(text));
    }
}

// Returns a reference so that creationPlaceScopeC can write through it. Each thread has its own
// place, empty at first, so builds on different threads do not mix and no lock is needed.
mzComStringC& creationPlaceOfThisThread() {
    thread_local mzComStringC place;
    return place;
}

} // namespace

mzComStringC currentCreationPlace() {
    return creationPlaceOfThisThread();
}

mzComStringC creationPlaceLine() {
    const mzComStringC& place = creationPlaceOfThisThread();
    // An empty place gives no line break either, so the result can be appended without a test.
    return place.isEmpty() ? mzComStringC() : u"\n" + place;
}

// The earlier place is saved in the initialiser, before the body overwrites it. With A set, a
// nested scope for B keeps A and its destructor puts A back; scopes must therefore end in reverse
// order, on the thread that made them.
creationPlaceScopeC::creationPlaceScopeC(const mzComStringC& place)
    : m_before(creationPlaceOfThisThread()) {
    creationPlaceOfThisThread() = place;
}

creationPlaceScopeC::~creationPlaceScopeC() {
    creationPlaceOfThisThread() = m_before;
}

mzComStringC withCreationPlace(const mzComStringC& message) {
    const mzComStringC& place = creationPlaceOfThisThread();
    // With the place "at a.txt:3: BOX", the message "hole skipped" gets that as its second line. A
    // message with a line already starting "at " stays as it is, even if it names a different
    // place.
    if (place.isEmpty() || message.startsWith(mzComStringC("at ")) ||
        message.contains(mzComStringC("\nat ")) || message.contains(place)) {
        return message;
    }
    return message + u"\n" + place;
}

bool displayCreationWarningI(warnLevel level, const mzComStringC& source,
                             const mzComStringC& message, const mzComStringC& applicationName,
                             const char* sourceFile, const char* signature, int32_t line) {
    (void)applicationName;
    // Worked out once, so the first and the last record carry the same text.
    const mzComStringC placed = withCreationPlace(message);
    writeRecord(sourceFile, signature, line, u"Creation Warning: " + placed);
    // Written as a number because callers may pass values outside the enum; warnLevelLost gives
    // "Level =25".
    writeRecord(__FILE__, __PRETTY_FUNCTION__, __LINE__,
                u"Level =" + mzComStringC::number(static_cast<int32_t>(level)));
    writeRecord(__FILE__, __PRETTY_FUNCTION__, __LINE__, u"Source=" + source);
    writeRecord(__FILE__, __PRETTY_FUNCTION__, __LINE__, u"Msg   =" + placed);
    return true;
}

// Passes the caller's file, signature and line through, so the first record still points at the
// place that raised the warning. The loss record has to come after the four of
// displayCreationWarningI, as it marks the warning just written.
bool displayCreationLossI(warnLevel level, const mzComStringC& source, const mzComStringC& message,
                          const mzComStringC& applicationName, const char* sourceFile,
                          const char* signature, int32_t line) {
    (void)displayCreationWarningI(level, source, message, applicationName, sourceFile, signature,
                                  line);
    writeRecord(__FILE__, __PRETTY_FUNCTION__, __LINE__, mzComStringC(kCreationLossRecord));
    return true;
}

} // namespace KivoCadXchg
