// Tests of the file and text-stream values on the core library's services: whole-file reading
// and UTF-8 writing, modes, encodings, and the early release of a closed stream.

#include "runtime/com/mzComFileC.h"

#include "kivoCoreTestAccess.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Exercises whole-file reading and writing, then the file and stream objects used by hand, against
// real files in a temporary folder. A file is opened in a mode first, a stream is then made on it,
// the codec is chosen before any text is written, and the stream is closed before its file.
// Results are checked against the raw bytes on disk and against the core library's counters, which
// show whether files and streams were released.
mzComPathC comPathOf(const std::filesystem::path& path) {
    return mzComPathC(mzComStringC::fromUtf8(path.string().c_str()));
}

mzComStringC fileText(const char16_t* units) {
    return mzComStringC(units);
}

// GoogleTest builds a new fixture object for each test, so the tests can reuse names such as
// "a.txt" without seeing one another's files.
class mzComFileCTest : public testing::Test {
protected:
    testSupport::tempFolderC m_folder;
};

TEST_F(mzComFileCTest, wholeFilesRoundTripNonAsciiTextAsUtf8) {
    // The text needs UTF-8 sequences of two, three and four bytes, the last from a surrogate pair
    // in UTF-16, and it has both "\r\n" and a bare "\n" to expose any line-end translation.
    const std::u16string written = u"Gr\u00fc\u00dfe \u65e5\u672c \U0001F600\r\nline 2\n";
    const std::filesystem::path file = m_folder.file("menu.men");
    ASSERT_TRUE(writeWholeTextFile(comPathOf(file), fileText(written.c_str())));
    // The expected literal is split before the "e" because a hex escape takes in each hex digit
    // that follows, and "\x9fe" would be read as one escape.
    EXPECT_EQ(testSupport::readFileBytes(file),
              "Gr\xc3\xbc\xc3\x9f"
              "e \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80\r\nline 2\n")
        << "UTF-8 without line-end translation";
    mzComStringC read("unchanged");
    ASSERT_TRUE(readWholeTextFile(comPathOf(file), &read));
    EXPECT_EQ(read.toStdWString(), written);
    // Both whole-file calls have returned by now, so nothing they opened may still be counted as
    // live.
    const kivoFileStatsS stats = kivoCoreTestAccess::fileStats();
    EXPECT_EQ(stats.live, 0U);
    EXPECT_EQ(stats.liveStreams, 0U);
}

TEST_F(mzComFileCTest, writingReplacesTheWholeFileAndAnEmptyFileReadsEmpty) {
    const std::filesystem::path file = m_folder.file("a.txt");
    // The old content is longer than the new one, so a write that failed to truncate would leave
    // "newuch longer old content".
    ASSERT_TRUE(testSupport::writeFileBytes(file, "a much longer old content"));
    ASSERT_TRUE(writeWholeTextFile(comPathOf(file), fileText(u"new")));
    EXPECT_EQ(testSupport::readFileBytes(file), "new");
    ASSERT_TRUE(writeWholeTextFile(comPathOf(file), fileText(u"")));
    // An empty file is a success that replaces this text with nothing, whereas a failed read
    // leaves it as it was.
    mzComStringC read("unchanged");
    ASSERT_TRUE(readWholeTextFile(comPathOf(file), &read));
    EXPECT_TRUE(read.isEmpty());
}

// In a process of its own (as CTest runs it) the file service is not bound before or after.
TEST_F(mzComFileCTest, readingAMissingPathFailsWithoutBindingTheFileService) {
    // The counters are compared with their values before the call, since other tests in the same
    // process may already have raised them.
    const uint64_t made = kivoCoreTestAccess::fileStats().made;
    const uint64_t bound = kivoCoreTestAccess::getterCalls("getFileService");
    mzComStringC read("unchanged");
    EXPECT_FALSE(readWholeTextFile(comPathOf(m_folder.file("missing.txt")), &read));
    EXPECT_EQ(read.toStdWString(), u"unchanged");
    EXPECT_EQ(kivoCoreTestAccess::fileStats().made, made);
    EXPECT_EQ(kivoCoreTestAccess::getterCalls("getFileService"), bound);
}

TEST_F(mzComFileCTest, failuresToOpenEndTheWholeFileOperations) {
    // The folder's path exists, so a check for existence alone would let it through, unlike the
    // missing path above.
    std::filesystem::create_directory(m_folder.file("folder"));
    mzComStringC read("unchanged");
    EXPECT_FALSE(readWholeTextFile(comPathOf(m_folder.file("folder")), &read));
    EXPECT_EQ(read.toStdWString(), u"unchanged");
    EXPECT_FALSE(writeWholeTextFile(comPathOf(m_folder.file("no/such/file")), fileText(u"x")));
    // The failed write must not have created the missing parent folders on its way.
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("no")));
    EXPECT_EQ(kivoCoreTestAccess::fileStats().live, 0U);
}

TEST_F(mzComFileCTest, aStreamReadsOrWritesOnlyInItsFilesMode) {
    const std::filesystem::path file = m_folder.file("a.txt");
    ASSERT_TRUE(testSupport::writeFileBytes(file, "abc"));
    mzComFileC reading(mzComStringC::fromUtf8(file.string().c_str()));
    ASSERT_TRUE(reading.open(kFileOpenRead));
    mzComTextStreamC in(reading);
    // The refused write must also leave the reading position alone, because the next line still
    // expects all of "abc".
    EXPECT_FALSE(in.writeText(fileText(u"x")));
    EXPECT_EQ(in.readAll().toStdWString(), u"abc");
    EXPECT_EQ(in.readAll().toStdWString(), u"") << "nothing is left";
    EXPECT_FALSE(mzComFileC().open(kFileOpenRead)) << "a file object for no file";
    EXPECT_FALSE(reading.open(3)) << "no such mode";
}

TEST_F(mzComFileCTest, theCodecIsChosenByName) {
    const std::filesystem::path file = m_folder.file("latin.txt");
    mzComFileC out(mzComStringC::fromUtf8(file.string().c_str()));
    ASSERT_TRUE(out.open(kFileOpenWrite));
    mzComTextStreamC stream(out);
    // An unknown codec name is refused without spoiling the stream, which accepts a known one
    // straight after.
    EXPECT_FALSE(stream.setCodec("KOI8-X"));
    EXPECT_TRUE(stream.setCodec("ISO-8859-1"));
    // The letter tells the codecs apart: it is the single byte E4 in ISO-8859-1 but the two bytes
    // C3 A4 in UTF-8.
    EXPECT_TRUE(stream.writeText(fileText(u"\u00e4")));
    stream.close();
    EXPECT_TRUE(out.close());
    EXPECT_EQ(testSupport::readFileBytes(file), "\xe4");
}

TEST_F(mzComFileCTest, aClosedStreamLeavesItsDestructorNothingToRelease) {
    const std::filesystem::path file = m_folder.file("a.txt");
    ASSERT_TRUE(testSupport::writeFileBytes(file, "abc"));
    const uint64_t misuses = kivoCoreTestAccess::fileStats().misuses;
    const uint64_t streams = kivoCoreTestAccess::fileStats().liveStreams;
    {
        // The inner block makes both destructors run before the final check, the stream's first
        // and then the file's. A second release of the closed stream should then show as a raised
        // misuse count.
        mzComFileC f(mzComStringC::fromUtf8(file.string().c_str()));
        ASSERT_TRUE(f.open(kFileOpenRead));
        mzComTextStreamC stream(f);
        EXPECT_NE(stream.handle(), 0U);
        EXPECT_EQ(kivoCoreTestAccess::fileStats().liveStreams, streams + 1);
        stream.close();
        EXPECT_EQ(stream.handle(), 0U);
        EXPECT_EQ(kivoCoreTestAccess::fileStats().liveStreams, streams);
        // Reading from a closed stream gives empty text although the file underneath is still
        // open.
        EXPECT_TRUE(stream.readAll().isEmpty());
    }
    EXPECT_EQ(kivoCoreTestAccess::fileStats().misuses, misuses);
}

} // namespace
