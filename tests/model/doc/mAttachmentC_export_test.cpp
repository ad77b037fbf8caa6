// Tests of the export of attachments against the catalogue stand-in's file tools: the direct
// write, the conversion through the geometry-format manager (scripted per format) from a
// temporary file that lives only during the calls, and the mends: a user's file beside the
// target survives, the temporary path never leaves the target's folder, and an extension that
// could name anything but a file is refused.

#include "model/doc/mAttachmentC.h"

#include "runtime/com/mzComEngine.h"

#include "kivoCoreTestAccess.h"
#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "metaTestSupport.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace testctl = kivocat::testctl;
using metaTestSupport::parsed;
using metaTestSupport::text;

// Each test builds a small attachment tree, exports it with saveAs or convertTo, and then checks
// the result, the conversion calls recorded in m_calls and the files left in the folder. The
// result is 1 for a direct write, 2 for a conversion and 0 when nothing was written. The scripted
// manager only records and answers and never creates the target, so after a conversion, even a
// successful one, an empty folder means the temporary file was removed. What the source file
// looked like has to be captured inside the call, since it is gone once the export returns.
const std::string kBytes("ISO-10303-21;\0\x01\xfe", 16);

// One convertFile call as the manager saw it.
struct conversionS {
    std::string source;
    std::string target;
    std::string format;
    std::string options;
    // Taken while the call runs; after the export this could no longer be found out.
    bool sourceExisted = false;
    std::string sourceBytes;
};

// Every file below the folder, as paths relative to it.
std::set<std::string> filesBelow(const fs::path& folder) {
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // Directories are left out, so an empty result means no files, not an empty folder.
            // generic_string gives forward slashes on every platform, which keeps the comparisons
            // portable.
            files.insert(fs::relative(entry.path(), folder).generic_string());
        }
    }
    return files;
}

// The catalogue installed and the engine running; the manager's convertFile answers as the
// test scripts it per format ("0", "1", "fail" for a failed call, "text" for a text answer;
// any other format answers 0) and records each call.
class attachmentExportTest : public metaTestSupport::metaTreeTestC {
protected:
    void SetUp() override {
        metaTreeTestC::SetUp();
        ASSERT_EQ(testctl::install({VORMNX_CATALOGUE_DATA, "", u"vormnx"}), "");
        ASSERT_EQ(mzComStartEngine(0), 0U);
        m_started = true;
        // Cleared once the engine is running, so that a test expecting an empty journal sees only
        // the calls of its own export.
        kivocat::journal().clear();
        // The baseline is taken after the start, so objects the engine itself keeps do not count
        // as leaks. TearDown compares against it before stopping the engine.
        m_liveBefore = testctl::liveCount();
        testctl::answerWith(u"qtrtools.geoformatmgr", u"convertFile",
                            [this](kivocat::callS& c) { return answer(c); });
    }
    void TearDown() override {
        EXPECT_EQ(testctl::liveCount(), m_liveBefore) << "every tool object is released";
        if (m_started) {
            (void)mzComStopEngine();
        }
        testctl::reset();
        metaTreeTestC::TearDown();
    }

    kivocat::variantC answer(kivocat::callS& c) {
        conversionS call;
        call.source = kivocat::toUtf8(c.textArg(0));
        call.target = kivocat::toUtf8(c.textArg(1));
        call.format = kivocat::toUtf8(c.textArg(2));
        call.options = kivocat::toUtf8(c.textArg(3));
        call.sourceExisted = fs::exists(call.source);
        call.sourceBytes = testSupport::readFileBytes(call.source);
        // Recorded before the format is looked at, so failed calls and calls with a text answer
        // appear in m_calls too.
        m_calls.push_back(call);
        if (call.format == "fail") {
            c.fail(u"cannot convert");
        }
        if (call.format == "text") {
            return kivocat::variantC(u"written");
        }
        return kivocat::variantC(int32_t(call.format == "1" ? 1 : 0));
    }

    // An attachment under its own tree with the name and the payload.
    metaObjectC attachmentTree(const std::string& name, const std::string& bytes = kBytes) {
        // The identifier "model" is what the test of refused names later looks for in the log.
        metaObjectC tree = parsed("ATTACH(IDENT(\"model\") MIMETYPE(\"model/step\"))");
        mAttachmentC attachment(tree.getNodeHandle(), 0);
        attachment.setName(text(name));
        // With empty bytes setData is never called, so the attachment has a name but no payload.
        if (!bytes.empty()) {
            // The length is passed along because kBytes holds a zero byte: 13 characters are
            // followed by three raw bytes, 16 in all, and a C string would end after the 13th.
            EXPECT_EQ(attachment.getData().setData(bytes.data(), uint32_t(bytes.size()), 0), 1);
        }
        // The attachment object ends here, but name and payload stay in the tree. The caller has
        // to keep the returned tree and opens a new mAttachmentC on its node.
        return tree;
    }

    std::vector<std::string> formatsCalled() const {
        std::vector<std::string> formats;
        for (const conversionS& call : m_calls) {
            formats.push_back(call.format);
        }
        return formats;
    }

    testSupport::tempFolderC m_folder;
    // Grows over the whole test; a loop that checks the calls of a single case clears it first.
    std::vector<conversionS> m_calls;
    bool m_started = false;
    int m_liveBefore = 0;
};

TEST_F(attachmentExportTest, equalExtensionsWriteTheBytesDirectlyWithoutATool) {
    metaObjectC tree = attachmentTree("part.STP");
    const fs::path target = m_folder.file("part.stp");
    // The format list "A,B" is never looked at, because .STP and .stp count as equal and no
    // conversion is needed.
    EXPECT_EQ(mAttachmentC(tree.getNodeHandle(), 0).saveAs(text(target.string()), text("A,B")), 1)
        << "extensions compared ignoring case";
    EXPECT_EQ(testSupport::readFileBytes(target), kBytes);
    EXPECT_TRUE(kivocat::journal().lines().empty()) << "no tool was called";
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(attachmentExportTest, theFormatsAreTriedInOrderFromATemporaryFileThatIsGoneAfterwards) {
    metaObjectC tree = attachmentTree("part.stp");
    const fs::path target = m_folder.file("part.x_t");
    // Format 0 answers 0, so the next one is tried; format 1 answers 1, which ends the search with
    // the result 2, and A is never reached.
    EXPECT_EQ(mAttachmentC(tree.getNodeHandle(), 0).saveAs(text(target.string()), text("0,1,A")),
              2);
    ASSERT_EQ(formatsCalled(), (std::vector<std::string>{"0", "1"})) << "stops at the first 1";
    const fs::path source(m_calls[0].source);
    EXPECT_EQ(m_calls[1].source, m_calls[0].source) << "one temporary file for every format";
    EXPECT_EQ(source.parent_path(), m_folder.path()) << "in the target's folder";
    EXPECT_EQ(source.extension(), ".stp") << "with the attachment's extension";
    EXPECT_NE(source.filename(), "part.stp") << "under a name of its own";
    for (const conversionS& call : m_calls) {
        EXPECT_TRUE(call.sourceExisted) << call.format;
        EXPECT_EQ(call.sourceBytes, kBytes) << call.format;
        EXPECT_EQ(call.target, target.string()) << call.format;
        EXPECT_EQ(call.options, "") << call.format;
    }
    EXPECT_TRUE(filesBelow(m_folder.path()).empty()) << "the temporary file is removed";
}

TEST_F(attachmentExportTest, failuresOfTheManagerCountAsNothingWritten) {
    const fs::path target = m_folder.file("part.x_t");
    struct caseS {
        const char* label;
        const char* formats;
        std::vector<std::string> called;
    };
    // An empty entry ends the list. In ",1" it comes first, so nothing is tried; in "0,,1" format
    // 0 is tried and answers 0, then the empty entry stops the search before the 1 that would have
    // succeeded. A text answer counts as a failure because it is not an integer.
    const caseS cases[] = {
        {"every format answers 0", "0,0", {"0", "0"}},
        {"a failed call, then a text answer", "fail,text", {"fail", "text"}},
        {"an empty list", "", {}},
        {"a list that starts with a comma", ",1", {}},
        {"two commas end the list", "0,,1", {"0"}},
    };
    for (const caseS& c : cases) {
        m_calls.clear();
        metaObjectC tree = attachmentTree("part.stp");
        EXPECT_EQ(
            mAttachmentC(tree.getNodeHandle(), 0).saveAs(text(target.string()), text(c.formats)), 0)
            << c.label;
        EXPECT_EQ(formatsCalled(), c.called) << c.label;
        EXPECT_TRUE(filesBelow(m_folder.path()).empty()) << c.label << ": nothing left behind";
    }
}

TEST_F(attachmentExportTest, convertToPassesFormatAndOptionsAndRemovesTheTemporaryFile) {
    const fs::path target = m_folder.file("part.igs");
    const struct {
        const char* format;
        // A manager answer of 1 becomes the result 2; an answer of 0, a failed call and a text
        // answer all become 0.
        int32_t expected;
    } cases[] = {{"0", 0}, {"1", 2}, {"fail", 0}, {"text", 0}};
    for (const auto& c : cases) {
        m_calls.clear();
        metaObjectC tree = attachmentTree("part.stp");
        EXPECT_EQ(mAttachmentC(tree.getNodeHandle(), 0)
                      .convertTo(text(target.string()), text(c.format), text("opt=1")),
                  c.expected)
            << c.format;
        ASSERT_EQ(m_calls.size(), 1U) << c.format;
        EXPECT_TRUE(m_calls[0].sourceExisted) << c.format;
        EXPECT_EQ(m_calls[0].options, "opt=1") << c.format;
        EXPECT_TRUE(filesBelow(m_folder.path()).empty()) << c.format;
    }
    // Name and target are both part.igs here. saveAs would write directly for equal extensions,
    // but convertTo still converts, and its source must not be the target file itself.
    metaObjectC sameName = attachmentTree("part.igs");
    m_calls.clear();
    EXPECT_EQ(mAttachmentC(sameName.getNodeHandle(), 0)
                  .convertTo(text(target.string()), text("1"), text("")),
              2);
    ASSERT_EQ(m_calls.size(), 1U);
    EXPECT_NE(m_calls[0].source, target.string()) << "even with the target's own name";
}

TEST_F(attachmentExportTest, absentToolsAndAnEmptyPayloadWriteNothing) {
    const fs::path target = m_folder.file("part.x_t");
    metaObjectC empty = attachmentTree("part.stp", "");
    EXPECT_EQ(mAttachmentC(empty.getNodeHandle(), 0).saveAs(text(target.string()), text("1")), 0);
    EXPECT_EQ(mAttachmentC(empty.getNodeHandle(), 0)
                  .convertTo(text(target.string()), text("1"), text("")),
              0);
    // The extensions are equal here, so no tool is involved and the 0 comes from the missing
    // payload alone.
    EXPECT_EQ(mAttachmentC(empty.getNodeHandle(), 0)
                  .saveAs(text(m_folder.file("part.stp").string()), text("")),
              0)
        << "the direct write of an empty payload";
    EXPECT_TRUE(m_calls.empty());

    metaObjectC tree = attachmentTree("part.stp");
    testctl::absent(u"qtrtools.geoformatmgr");
    EXPECT_EQ(mAttachmentC(tree.getNodeHandle(), 0).saveAs(text(target.string()), text("1")), 0);
    // The manager is put back first, so the second 0 can only come from the missing path tool.
    testctl::present(u"qtrtools.geoformatmgr");
    testctl::absent(u"qtrtools.pathname");
    EXPECT_EQ(mAttachmentC(tree.getNodeHandle(), 0).saveAs(text(target.string()), text("1")), 0);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_TRUE(filesBelow(m_folder.path()).empty());
    // An attachment without any node behind it gives 0 as well.
    EXPECT_EQ(mAttachmentC().saveAs(text(target.string()), text("1")), 0);
}

TEST_F(attachmentExportTest, aUsersFileBesideTheTargetSurvivesEveryOutcome) {
    // The file has exactly the attachment's name, so a temporary file written under that name in
    // the target's folder would overwrite it and then delete it.
    const fs::path userFile = m_folder.file("part.stp");
    const std::string userBytes = "the user's own part";
    const fs::path target = m_folder.file("part.x_t");
    struct caseS {
        const char* label;
        std::string payload;
        const char* formats;
        int32_t expected;
    };
    const caseS cases[] = {
        {"converted", kBytes, "1", 2},
        {"not converted", kBytes, "0", 0},
        {"an empty payload", "", "1", 0},
    };
    for (const caseS& c : cases) {
        // Written anew for each case, so damage done in one case cannot show up as a failure of
        // the next.
        ASSERT_TRUE(testSupport::writeFileBytes(userFile, userBytes));
        metaObjectC tree = attachmentTree("part.stp", c.payload);
        EXPECT_EQ(
            mAttachmentC(tree.getNodeHandle(), 0).saveAs(text(target.string()), text(c.formats)),
            c.expected)
            << c.label;
        EXPECT_EQ(testSupport::readFileBytes(userFile), userBytes) << c.label;
        EXPECT_EQ(filesBelow(m_folder.path()), (std::set<std::string>{"part.stp"})) << c.label;
        // m_calls is not cleared between the cases, so this goes over the calls of the earlier
        // cases again; the empty payload adds none.
        for (const conversionS& call : m_calls) {
            EXPECT_NE(fs::path(call.source), userFile) << c.label;
        }
    }
}

TEST_F(attachmentExportTest, theTemporaryPathStaysInTheTargetFolderWhateverTheName) {
    // The target lies two levels below the watched folder, so a temporary file left behind by a
    // name like ../../x.stp would land in m_folder itself, where filesBelow still finds it.
    const fs::path folder = m_folder.file("outer") / "out";
    fs::create_directories(folder);
    const fs::path target = folder / "part.x_t";
    struct caseS {
        const char* name;
        const char* extension; // of the temporary file; nullptr: refused
    };
    // Only the part after the last separator supplies the extension: x.s/../t ends in t, which has
    // no dot, so the temporary file gets none. A line break or a colon inside the extension makes
    // the export refuse the name, whereas the colon in c:evil does no harm because no extension
    // follows.
    const caseS cases[] = {
        {"../../x.stp", ".stp"}, {"a/b.stp", ".stp"},  {"a\\b.stp", ".stp"}, {"c:evil", ""},
        {"README", ""},          {"x.st\np", nullptr}, {"x.s/../t", ""},     {"part.s:t", nullptr},
    };
    for (const caseS& c : cases) {
        m_calls.clear();
        const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 40000);
        // The capture lives for one pass of the loop, so the lines checked below belong to this
        // name only.
        const kivoCoreTestAccess::logCaptureC log;
        metaObjectC tree = attachmentTree(c.name);
        const int32_t result =
            mAttachmentC(tree.getNodeHandle(), 0).saveAs(text(target.string()), text("1"));
        // Checked before the cases part, so it covers refused and converted names alike.
        EXPECT_TRUE(filesBelow(m_folder.path()).empty()) << c.name;
        if (c.extension == nullptr) {
            EXPECT_EQ(result, 0) << c.name;
            EXPECT_TRUE(m_calls.empty()) << c.name;
            const std::vector<std::string> lines = log.texts();
            // The quotes are part of the search, so the log must give the identifier set by
            // attachmentTree as a quoted word.
            EXPECT_TRUE(std::any_of(
                lines.begin(), lines.end(),
                [](const std::string& line) { return line.find("'model'") != std::string::npos; }))
                << c.name << ": the log names the attachment";
            // A refused name made no call, so the checks below, which read m_calls[0], must not be
            // reached.
            continue;
        }
        EXPECT_EQ(result, 2) << c.name;
        // A fatal check, because the lines after it index into m_calls and need that one entry.
        ASSERT_EQ(m_calls.size(), 1U) << c.name;
        EXPECT_EQ(fs::path(m_calls[0].source).parent_path(), folder) << c.name;
        EXPECT_EQ(fs::path(m_calls[0].source).extension().string(), c.extension) << c.name;
        EXPECT_TRUE(m_calls[0].sourceExisted) << c.name;
    }
}

} // namespace
