// The fixture of the NX utility library's tests: a fresh NX session with a metric work part in a
// temporary folder, the program's trace channel at a threshold the test chooses (tracing at
// first) with its lines captured from the core library's log service, and NX's system log and
// listing window read back through the stand-in's inspectors.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "NXOpen/BasePart.h"
#include "uf_defs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "testSupport.h"

namespace NXOpen::Preferences {
class SessionPdm;
}

namespace vormlibTest {

inline mzComStringC text(const std::string& utf8) {
    return mzComStringC::fromUtf8(utf8.c_str(), static_cast<int32_t>(utf8.size()));
}

// The part (as NX's base part) of a part's tag.
NXOpen::BasePart* basePartOf(tag_t part);
NXOpen::Part* partOf(tag_t part);
// The session's Teamcenter preferences.
NXOpen::Preferences::SessionPdm* pdmPreferences();
// A 40 × 30 rectangle as a neutral loop.
inline constexpr const char* kRectangleLoop =
    "LOOP(LINE(POINT(0 0) POINT(40 0)) LINE(POINT(40 0) POINT(40 30)) "
    "LINE(POINT(40 30) POINT(0 30)) LINE(POINT(0 30) POINT(0 0)))";

// One captured line in a form a test compares whole.
struct lineS {
    uint32_t level;
    std::string text;
    friend bool operator==(const lineS&, const lineS&) = default;
};
std::ostream& operator<<(std::ostream& out, const lineS& line);

class vormlibTestC : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program channel's threshold from now on.
    void setThreshold(int32_t level);
    // The program channel's lines since the last mark (SetUp sets one), oldest first.
    std::vector<kivoCoreTestAccess::logLineS> capturedLines() const;
    std::vector<lineS> lines() const;
    void markLog() { m_mark = m_log.lines().size(); }

    std::string file(const std::string& name) const { return m_folder->file(name).string(); }
    // A new part of its own file; NX makes it the display and work part.
    NXOpen::BasePart* newPart(const std::string& name);
    tag_t workPart() const { return m_part; }

private:
    std::optional<kivoCoreTestAccess::logLevelGuardC> m_level;
    kivoCoreTestAccess::logCaptureC m_log;
    std::unique_ptr<testSupport::tempFolderC> m_folder;
    size_t m_mark = 0;
    tag_t m_part = NULL_TAG;
};

} // namespace vormlibTest
