// The fixture of the NX stand-in's tests: a fresh session for every test, a fixed clock and
// user (so part files compare byte for byte), and a temporary folder removed afterwards.
#pragma once

#include "NXOpen/NXException.h"
#include "nxstandin/TestControl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

class nxSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        nxstandin::testctl::resetSession();
        nxstandin::testctl::setClock("2026-12-15T02:30:00Z");
        nxstandin::testctl::setUser("tester");
        char pattern[] = "/tmp/nxstandin-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }

    void TearDown() override {
        nxstandin::testctl::resetSession();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::string file(const std::string& name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
};

// Sets an environment variable for the scope of a test and restores what was there before.
class environmentGuardC {
public:
    environmentGuardC(std::string name, const char* value) : m_name(std::move(name)) {
        if (const char* old = std::getenv(m_name.c_str())) {
            m_old = old;
            m_had = true;
        }
        if (value) {
            setenv(m_name.c_str(), value, 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    environmentGuardC(const environmentGuardC&) = delete;
    environmentGuardC& operator=(const environmentGuardC&) = delete;
    ~environmentGuardC() {
        if (m_had) {
            setenv(m_name.c_str(), m_old.c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

/* The error code of the NXException call throws, 0 when it throws none. */
inline int codeOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const NXOpen::NXException& e) {
        return e.ErrorCode();
    }
    return 0;
}
