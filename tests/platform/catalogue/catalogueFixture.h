// The fixture of the catalogue's tests: the catalogue installed over a temporary folder of its
// own files, the engine's server running while a test runs, and everything reset afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "kivocore/mzIComEngine.h"
#include "testSupport.h"

namespace catalogueTest {

// The engine of the build's core library (the process keeps it alive).
inline mzIComEngine* engine() {
    auto getter = reinterpret_cast<mzComGetEngineRemoteFn>(
        kivoCoreTestAccess::symbol("mzComGetEngineRemote"));
    mzComCellS cell;
    if (getter == nullptr || getter(&cell) != 0) {
        return nullptr;
    }
    cell.pointer->Release();
    return static_cast<mzIComEngine*>(cell.pointer);
}

// Starts the engine's server for a cell of its own while it lives (the walks of every attached
// list run), and stops it again.
class serverC {
public:
    serverC() {
        mzIComEngine* e = engine();
        m_started = e != nullptr && e->startServer(&m_cell, 0) == 0;
    }
    ~serverC() { stop(); }
    serverC(const serverC&) = delete;
    serverC& operator=(const serverC&) = delete;
    void stop() {
        mzIComEngine* e = engine();
        if (m_started && e != nullptr) {
            e->forgetCell(&m_cell);
        }
        m_started = false;
    }

private:
    mzComCellS m_cell;
    bool m_started = false;
};

class catalogueFixtureC : public ::testing::Test {
protected:
    // Writes the option file (vormnx.ini) the catalogue reads at install.
    void writeOptions(const std::string& text) {
        ASSERT_TRUE(testSupport::writeFileBytes(m_folder.file("vormnx.ini"), text));
    }
    void install() { ASSERT_EQ(kivocat::testctl::install({m_folder.path(), "", u"vormnx"}), ""); }
    void SetUp() override { install(); }
    void TearDown() override {
        m_server.stop();
        kivocat::testctl::reset();
    }

    testSupport::tempFolderC m_folder;
    serverC m_server;
};

// Shorthands for the values of the tests.
inline kivocat::variantC text(const char16_t* t) {
    return kivocat::variantC(t);
}

inline std::string rendered(const kivocat::variantC& v) {
    return kivocat::toUtf8(v.render());
}

// The error of a call as "code source: description", "" when it has none.
inline std::string errorText(const kivocat::testctl::callResultS& result) {
    if (!result.error) {
        return "";
    }
    return std::to_string(result.error->code) + " " + kivocat::toUtf8(result.error->source) + ": " +
           kivocat::toUtf8(result.error->description);
}

// The member's answer rendered, or "!! " and the call's error.
inline std::string renderedCall(const kivocat::variantC& object, const char16_t* member,
                                const std::vector<kivocat::variantC>& args = {}) {
    const kivocat::testctl::callResultS result = kivocat::testctl::call(object, member, args);
    return result.status == 0 ? rendered(result.result) : "!! " + errorText(result);
}

// Every element of the array rendered, in order.
inline std::vector<std::string> renderedAll(const kivocat::variantC& array) {
    std::vector<std::string> out;
    for (const kivocat::variantC& element : array.elements()) {
        out.push_back(rendered(element));
    }
    return out;
}

// A running object looked up through the engine, as the plug-in does (fails the test when absent).
inline kivocat::variantC running(const char* name) {
    kivocat::testctl::lookupS found = kivocat::testctl::getObject(name);
    EXPECT_EQ(found.status, 0U) << name;
    return found.object;
}

inline kivocat::variantC created(const char* className) {
    kivocat::testctl::lookupS made = kivocat::testctl::createObject(className);
    EXPECT_EQ(made.status, 0U) << className;
    return made.object;
}

} // namespace catalogueTest
