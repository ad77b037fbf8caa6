// The fixture of the link's tests against the catalogue: the catalogue installed from its data
// folder, the engine's server started by the link's own counted start, the program's trace
// channel at the trace level with its lines captured, and a test application object that
// records the messages the framework hands it.
#pragma once

#include "link/cadApplicationProxyC.h"

#include "runtime/com/mzIDispatchC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"

namespace linkTest {

// An application object whose plain message interface records each text.
class recordingApplicationC : public KivoCadComm::cadApplicationProxyC {
public:
    uint32_t getCadName(mzComStringC& out) override;
    uint32_t getCadVersion(mzComStringC& out) override;
    uint32_t showWindowMessage(const mzComStringC& text) override;

    std::vector<std::string> m_messages;
};

// The same that also offers the extended interface, recording each error's source there.
recordingApplicationC* newExtendedApplication(std::vector<std::string>* shownErrors);

class linkFixtureC : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers app with the framework and as the link's application (flag set), as a complete
    // start of the link leaves them; the fixture lets go of it again.
    void registerApplication(recordingApplicationC* app);
    // Lines captured since the last mark (set by registerApplication and markLog) at exactly
    // that level, or at every level, in order.
    std::vector<std::string> linesAt(uint32_t level) const;
    std::vector<std::string> linesSinceMark() const;
    void markLog() { m_mark = m_log.lines().size(); }
    // The journal lines of one catalogue object's member.
    static std::vector<std::string> callsOf(const char16_t* label, const char16_t* member);

    kivoCoreTestAccess::logLevelGuardC m_level{"quentar.codetrack", 5000};
    kivoCoreTestAccess::logCaptureC m_log;
    recordingApplicationC* m_app = nullptr; // owned by m_appDispatch
    mzIDispatchC m_appDispatch;
    bool m_started = false;
    size_t m_mark = 0;
};

// A catalogue value as text ("<i4 1>", "\"text\"", ...).
std::string rendered(const kivocat::variantC& value);

} // namespace linkTest
