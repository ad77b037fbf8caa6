// The persistent counter in a temporary configuration file of the catalogue's configuration
// tool: created with its initial value, kept when it exists, counted across counters, and
// traced in frames.

#include "link/PersistentCounterC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "linkFixture.h"
#include "testSupport.h"

namespace linkTest {
namespace {

using KivoCadComm::PersistentCounterC;

// The folder belongs to the fixture, so each test begins without a counter file.
class persistentCounter : public linkFixtureC {
protected:
    // Builds the same path at each call, so counters made with it in one test share one file and
    // differ only by section and entry.
    mzComStringC fileName() const {
        return mzComStringC::fromUtf8(m_folder.file("counter.ini").string().c_str());
    }

    testSupport::tempFolderC m_folder;
};

// The initial value counts only for a missing entry: Runs is created with 5, a second counter
// offering 9 still reads 5, and the new entry Other takes its 9.
TEST_F(persistentCounter, newFileIsCreatedWithTheInitialValueAndAnExistingEntryIsKept) {
    const PersistentCounterC counter(fileName(), mzComStringC(u"Batch"), mzComStringC(u"Runs"), 5);
    const std::string bytes = testSupport::readFileBytes(m_folder.file("counter.ini"));
    EXPECT_NE(bytes.find("[Batch]"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("Runs = 5"), std::string::npos) << bytes;
    EXPECT_EQ(counter.getExecutionCounter(), 5);
    const PersistentCounterC again(fileName(), mzComStringC(u"Batch"), mzComStringC(u"Runs"), 9);
    EXPECT_EQ(again.getExecutionCounter(), 5);
    const PersistentCounterC other(fileName(), mzComStringC(u"Batch"), mzComStringC(u"Other"), 9);
    EXPECT_EQ(other.getExecutionCounter(), 9);
    EXPECT_EQ(counter.getExecutionCounter(), 5) << "entries of one file are separate";
}

// Two increments from 0 give 2, so the reader passes a limit of 2 and misses 3; its own initial 0
// does not reset the entry.
TEST_F(persistentCounter, incrementsAreStoredAndCompared) {
    const PersistentCounterC counter(fileName(), mzComStringC(u"Batch"), mzComStringC(u"Runs"), 0);
    counter.incrementExecutionCounter();
    counter.incrementExecutionCounter();
    const PersistentCounterC reader(fileName(), mzComStringC(u"Batch"), mzComStringC(u"Runs"), 0);
    EXPECT_EQ(reader.getExecutionCounter(), 2);
    EXPECT_TRUE(reader.isCounterAtLeast(2));
    EXPECT_FALSE(reader.isCounterAtLeast(3));
    counter.setExecutionCounter(-4);
    // The reader was made before this change and has already answered 2, so reading -4 shows that
    // it fetches the stored value anew. Negative values are kept as they are.
    EXPECT_EQ(reader.getExecutionCounter(), -4);
}

TEST_F(persistentCounter, fileNameIsExpandedAndOperationsAreTracedInFrames) {
    // The variable has to be set before the counter is made, because the file name given to the
    // constructor still contains it.
    const testSupport::scopedEnvironmentC folder("VORMNX_COUNTER_DIR", m_folder.path().string());
    // Marked before the construction because the constructor's own line is among those looked up
    // below.
    markLog();
    const PersistentCounterC counter(mzComStringC(u"$VORMNX_COUNTER_DIR/expanded.ini"),
                                     mzComStringC(u"S"), mzComStringC(u"E"), 3);
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("expanded.ini")));
    EXPECT_EQ(counter.getExecutionCounter(), 3);
    const std::vector<std::string> lines = linesAt(5000);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PersistentCounterC CTOR"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Enter Frame getExecutionCounter()"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Leave Frame getExecutionCounter()"),
              lines.end());
}

// Without the tool the initial 5 is dropped: no file appears and the counter reads 0. An increment
// leaves it at 0, so this 0 means that nothing is stored and is no count.
TEST_F(persistentCounter, withoutTheConfigurationToolNothingIsStored) {
    kivocat::testctl::absent(u"qtrtools.config");
    const PersistentCounterC counter(fileName(), mzComStringC(u"Batch"), mzComStringC(u"Runs"), 5);
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("counter.ini")));
    EXPECT_EQ(counter.getExecutionCounter(), 0);
    counter.incrementExecutionCounter();
    EXPECT_EQ(counter.getExecutionCounter(), 0);
}

} // namespace
} // namespace linkTest
