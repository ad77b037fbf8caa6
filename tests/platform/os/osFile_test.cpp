// Tests of exclusive append access to files.

#include "os/osFile.h"

#include "testSupport.h"

#include <gtest/gtest.h>

TEST(osFile, exclusiveAppendShutsOutOtherWritersUntilClosed) {
    testSupport::tempFolderC folder;
    std::string path = folder.file("log").string();
    int32_t first = osOpenExclusiveAppend(path.c_str());
    ASSERT_GE(first, 0);
    EXPECT_TRUE(osWriteFile(first, "ab", 2));
    EXPECT_EQ(osOpenExclusiveAppend(path.c_str()), -1);
    osCloseFile(first);
    int32_t second = osOpenExclusiveAppend(path.c_str());
    ASSERT_GE(second, 0);
    EXPECT_TRUE(osWriteFile(second, "cd", 2));
    osCloseFile(second);
    EXPECT_EQ(testSupport::readFileBytes(path), "abcd");
}

TEST(osFile, openInAMissingFolderFails) {
    testSupport::tempFolderC folder;
    EXPECT_EQ(osOpenExclusiveAppend(folder.file("missing/log").c_str()), -1);
}
