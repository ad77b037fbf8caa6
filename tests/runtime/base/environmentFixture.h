// The fixture of the environment store's tests: a fresh store, an empty registry, no start.env
// read from the test program's folder, and the runtime's notes recorded.
#pragma once

#include "runtime/base/mzSysTables.h"
#include "runtime/base/runtimeNote.h"
#include "testSupport.h"

#include "os/osRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

class environmentStoreTest : public testing::Test {
protected:
    void SetUp() override {
        mzSysTables::destroySingleton();
        notes().clear();
        m_previousNote = setRuntimeNoteFunction(&recordNote);
    }
    void TearDown() override {
        setRuntimeNoteFunction(m_previousNote);
        mzSysTables::destroySingleton();
    }

    mzSysTables* store() { return mzSysTables::instance(); }

    // The start.env table's value of the name, or "<undefined>".
    std::u16string startEnv(std::u16string_view name) {
        std::u16string value = u"<undefined>";
        store()->startEnvTable().get(name, &value);
        return value;
    }

    // Writes a file below the temporary folder, creating its folders.
    std::filesystem::path write(const std::string& relativePath, const std::string& content) {
        std::filesystem::path path = m_folder.file(relativePath);
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(testSupport::writeFileBytes(path, content)) << path;
        return path;
    }

    static std::u16string u16(const std::filesystem::path& path) { return path.u16string(); }

    // The notes written so far that contain the text.
    static size_t notesContaining(std::u16string_view text) {
        std::lock_guard<std::mutex> lock(notesMutex());
        size_t count = 0;
        for (const std::u16string& note : notes()) {
            count += note.find(text) != std::u16string::npos ? 1 : 0;
        }
        return count;
    }

    osRegistryScopeC m_registry;
    testSupport::scopedEnvironmentC m_noStartEnv{"QUENTAR_NOSTARTENV", "1"};
    testSupport::tempFolderC m_folder;

private:
    static std::mutex& notesMutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::u16string>& notes() {
        static std::vector<std::u16string> recorded;
        return recorded;
    }
    static void recordNote(int32_t, std::u16string_view text) {
        std::lock_guard<std::mutex> lock(notesMutex());
        notes().emplace_back(text);
    }

    mzRuntimeNoteFunctionT m_previousNote = nullptr;
};
