// The host tests' fixture.

#include "hostFixture.h"

#include "link/linkState.h"

#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

namespace hostTest {

std::filesystem::path hostDataFolder() {
    return VORMNX_HOST_DATA;
}

mzComStringC comText(const std::string& utf8) {
    return mzComStringC::fromUtf8(utf8.c_str());
}

// The struct is zeroed, then filled by the engine through a function looked up by name, so each
// call gives a fresh snapshot.
kivoEngineStatsS engineStats() {
    kivoEngineStatsS stats{};
    symbolOf<kivoTestEngineStatsFn>("kivoTestEngineStats")(&stats);
    return stats;
}

kivoFrameworkInfoS frameworkInfo() {
    kivoFrameworkInfoS info{};
    symbolOf<kivoTestFrameworkInfoFn>("kivoTestFrameworkInfo")(&info);
    return info;
}

std::vector<std::string> commandsRun() {
    std::vector<std::string> names;
    for (const kivocat::testctl::commandLogEntryS& entry : kivocat::testctl::commandLog()) {
        names.push_back(kivocat::toUtf8(entry.name));
    }
    return names;
}

// This is a plain, case-sensitive substring search: the dot and bracket in ".show(" keep longer
// names out, while an empty part would match every line.
std::vector<std::string> journalLinesWith(const std::string& part) {
    std::vector<std::string> lines;
    for (const std::string& line : kivocat::journal().lines()) {
        if (line.find(part) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Installing returns an empty text on success. The journal is cleared last so that tests count
// only what happens after the set-up.
void hostFixtureC::SetUp() {
    nxstandin::testctl::resetSession();
    ASSERT_EQ(kivocat::testctl::install({VORMNX_CATALOGUE_DATA, "", u"vormnx"}), "");
    kivocat::journal().clear();
}

// The lifecycle goes first because its shut-down still calls the catalogue and NX, which the later
// lines reset.
void hostFixtureC::TearDown() {
    m_lifecycle.shutdownInterface();
    symbolOf<kivoTestFrameworkResetFn>("kivoTestFrameworkReset")();
    kivocat::testctl::reset();
    nxstandin::testctl::resetSession();
}

void hostFixtureC::start() {
    m_lifecycle.startup();
    ASSERT_TRUE(m_lifecycle.started()) << listing();
}

std::string hostFixtureC::listing() {
    return nxstandin::inspect::listing();
}

// The level must match exactly, so asking for 5000 leaves out lines of other levels. Capture
// begins when the fixture is constructed, before SetUp.
std::vector<std::string> hostFixtureC::linesAt(uint32_t level) const {
    std::vector<std::string> texts;
    for (const kivoCoreTestAccess::logLineS& line : m_log.lines()) {
        if (line.m_level == level && line.m_channel == "quentar.codetrack") {
            texts.push_back(line.m_text);
        }
    }
    return texts;
}

// The dispatch is valid only while the host is started; after a failed start or a shut-down there
// is none.
myAppProxy* hostFixtureC::application() {
    return asAppProxy(KivoCadComm::getApplicationDispatch());
}

} // namespace hostTest
