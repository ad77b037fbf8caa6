// The fixture of the NX stand-in's tests: a fresh session for every test, a fixed clock and
// user (so part files compare byte for byte), and a temporary folder removed afterwards.
#pragma once

#include "NXOpen/NXException.h"
#include "nxstandin/TestControl.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class nxSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        nxstandin::testctl::resetSession();
        nxstandin::testctl::setClock("2026-12-15T02:30:00Z");
        nxstandin::testctl::setUser("tester");
        m_folder = std::make_unique<testSupport::tempFolderC>();
    }

    void TearDown() override {
        nxstandin::testctl::resetSession();
        m_folder.reset();
    }

    std::string file(const std::string& name) const { return m_folder->file(name).string(); }

    std::unique_ptr<testSupport::tempFolderC> m_folder;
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
