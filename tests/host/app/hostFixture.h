// The fixture of the plug-in host's tests in one process: a fresh NX session, the catalogue
// installed from its data folder, QUENTAR_SETUP naming an existing folder, the program's trace
// channel captured, and a lifecycle of the host's own (the plug-in's one stays untouched), shut
// down at the end; with readers of what NX, the engine and the catalogue were given.
#pragma once

#include "host/hostStartup.h"
#include "host/myAppProxy.h"

#include "runtime/com/mzComStringC.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "kivocat/Journal.h"
#include "kivocat/StoreControl.h"
#include "kivocat/TestControl.h"
#include "kivocore/kivoTestControls.h"
#include "testSupport.h"

namespace hostTest {

template <class F> F symbolOf(const char* name) {
    return reinterpret_cast<F>(kivoCoreTestAccess::symbol(name));
}

// The folder of the host tests' data.
std::filesystem::path hostDataFolder();
// The UTF-8 text as the program's string.
mzComStringC comText(const std::string& utf8);

kivoEngineStatsS engineStats();
kivoFrameworkInfoS frameworkInfo();
// The names of the catalogue commands run, in order.
std::vector<std::string> commandsRun();
// The journal lines that contain part, in order.
std::vector<std::string> journalLinesWith(const std::string& part);

class hostFixtureC : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts m_lifecycle and asserts that it started.
    void start();
    // NX's listing window text.
    static std::string listing();
    // Trace lines captured at exactly that level on the program's channel.
    std::vector<std::string> linesAt(uint32_t level) const;
    // The application object the framework holds.
    static myAppProxy* application();

    kivoCoreTestAccess::logLevelGuardC m_level{"quentar.codetrack", 5000};
    kivoCoreTestAccess::logCaptureC m_log;
    testSupport::tempFolderC m_setup;
    testSupport::scopedEnvironmentC m_setupVariable{"QUENTAR_SETUP", m_setup.path().string()};
    hostLifecycleC m_lifecycle;
};

} // namespace hostTest
