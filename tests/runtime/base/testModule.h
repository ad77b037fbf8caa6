// Access to the test library loaded at run time (testModule.cpp): its functions and its path.
#pragma once

#include <cstdint>
#include <string>

// The test library, loaded on first use and kept for the process's lifetime.
struct testModuleS {
    void (*m_cleanup)();
    int32_t (*m_cleanupRuns)();
    void (*m_slotDestructor)(uint64_t);
    int32_t (*m_destroyedValues)();
};

const testModuleS& testModule();
// The library's path as the build wrote it.
std::string testModulePath();
