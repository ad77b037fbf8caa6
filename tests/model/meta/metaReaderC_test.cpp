// Tests of the tree reader: which command runs for which node and with what, the walk of a
// chain, the location notices, command ownership, the reader's errors and its log lines.

#include "model/meta/metaReaderC.h"

#include "model/meta/metaApiErrorC.h"
#include "model/meta/metaTreeApi.h"

#include "kivoCoreTestAccess.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kivoCoreTestAccess::logCaptureC;
using kivoCoreTestAccess::logLevelGuardC;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::text;

// What the commands saw, in order: "COMMAND:first token of the content" ("-" for node 0).
using journalT = std::vector<std::string>;

// Raised and lowered by the constructor and destructor of recordingCommandC, so it shows both
// leaked and doubly deleted commands. Commands of throwingCommandC are not counted.
int32_t g_liveCommands = 0;

class recordingCommandC : public metaComC {
public:
    recordingCommandC(const char* keyword, const char* label, bool descend = false)
        : metaComC(mzComStringC(keyword)), m_label(label), m_descend(descend) {
        ++g_liveCommands;
    }
    ~recordingCommandC() override { --g_liveCommands; }

    // The reader passes data through untouched, and the cast trusts the caller: any run that
    // reaches this command must hand over a journalT.
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override {
        auto* journal = static_cast<journalT*>(data);
        mzComStringC token("");
        if (node != 0) {
            (void)metaApi::writeTokenText(node, token);
        }
        journal->push_back(m_label + ":" + (node != 0 ? token.toUtf8() : "-"));
        // Node is the first content node, so one execute call runs it and all its following
        // siblings. The test for 0 is needed because execute throws on an empty node.
        if (m_descend && node != 0) {
            reader.execute(node, data);
        }
    }

private:
    std::string m_label;
    bool m_descend;
};

// Throws a std::logic_error, which is not a metaApiErrorC, so tests can tell an exception from a
// command from the reader's own errors.
class throwingCommandC : public metaComC {
public:
    throwingCommandC() : metaComC(mzComStringC("BAD")) {}
    void execute(metaReaderC& /*reader*/, metaTreePtrT /*node*/, void* /*data*/) override {
        throw std::logic_error("command failed");
    }
};

// A derived reader that notes its exeNode calls and the locations it is told.
class notingReaderC : public metaReaderC {
public:
    // The tag is noted before the base class looks for a command, so the list also holds nodes
    // without one.
    void exeNode(metaTreePtrT node, void* data, int32_t forceClass) override {
        nodes.push_back(metaApi::getTag(node).toUtf8());
        metaReaderC::exeNode(node, data, forceClass);
    }
    void locationChanged(uint32_t location) override { locations.push_back(location); }

    std::vector<std::string> nodes;
    std::vector<uint32_t> locations;
};

class metaReaderCTest : public metaTreeTestC {
protected:
    // The readers are locals of the test body and are gone by now, so commands they own must have
    // been deleted and the count must be back at its starting value.
    void TearDown() override {
        metaTreeTestC::TearDown();
        EXPECT_EQ(g_liveCommands, m_liveCommands) << "commands leaked or deleted twice";
    }
    // Runs the reader on the root and answers the message of the metaApiErrorC it throws.
    static std::string errorOf(metaReaderC& reader, metaTreePtrT root, int32_t forceClass,
                               bool chain) {
        // Uses a journal of its own, so these runs leave m_journal alone. Only metaApiErrorC is
        // caught; any other exception passes through and fails the test. With chain set,
        // forceClass has no effect.
        journalT journal;
        try {
            if (chain) {
                reader.execute(root, &journal);
            } else {
                reader.exeNode(root, &journal, forceClass);
            }
        } catch (const metaApiErrorC& error) {
            return error.what();
        }
        return "no error";
    }

    journalT m_journal;

private:
    // Read when the fixture is built, before the test body runs, so the check in TearDown does not
    // depend on the count being 0.
    int32_t m_liveCommands = g_liveCommands;
};

// The three top-level nodes form one chain of siblings. The list in the derived reader shows that
// execute sends each of them through the virtual exeNode, and the journal shows that a command
// gets the content of its node, not the node itself.
TEST_F(metaReaderCTest, executeRunsTheRootAndEachFollowingSibling) {
    metaObjectC tree = parsed("PART(NAME(\"a\")) SKETCH(1) SKETCH(2)");
    notingReaderC reader;
    reader.addCommand(new recordingCommandC("PART", "part"));
    reader.addCommand(new recordingCommandC("SKETCH", "sketch"));
    reader.execute(tree.getNodeHandle(), &m_journal);
    EXPECT_EQ(reader.nodes, (std::vector<std::string>{"PART", "SKETCH", "SKETCH"}));
    EXPECT_EQ(m_journal, (journalT{"part:NAME", "sketch:1", "sketch:2"}));
}

// The reader does not go down by itself. PART and ITEMS are made to descend and call execute on
// their content; the SKETCH command does not, so the walk stops there.
TEST_F(metaReaderCTest, commandsRunChildNodesThroughTheReader) {
    metaObjectC tree = parsed("PART(ITEMS(SKETCH(1) PLANE(2)) NAME(\"x\"))");
    metaReaderC reader;
    reader.addCommand(new recordingCommandC("PART", "part", true));
    reader.addCommand(new recordingCommandC("ITEMS", "items", true));
    reader.addCommand(new recordingCommandC("SKETCH", "sketch"));
    reader.execute(tree.getNodeHandle(), &m_journal);
    EXPECT_EQ(m_journal, (journalT{"part:ITEMS", "items:SKETCH", "sketch:1"}))
        << "PLANE and NAME have no command and are skipped";
}

// A second command with the same keyword is still stored and counted, but the search goes in order
// of registration and stops at index 1. An index past the end answers null.
TEST_F(metaReaderCTest, theFirstRegisteredCommandOfAKeywordWins) {
    metaObjectC tree = parsed("PART(1)");
    metaReaderC reader;
    reader.addCommand(new recordingCommandC("part", "lower"));
    reader.addCommand(new recordingCommandC("PART", "first"));
    reader.addCommand(new recordingCommandC("PART", "second"));
    reader.execute(tree.getNodeHandle(), &m_journal);
    EXPECT_EQ(m_journal, (journalT{"first:1"})) << "keywords compare case-sensitively";
    EXPECT_EQ(reader.commandCount(), 3U);
    EXPECT_EQ(reader.findCommand(text("PART")), reader.commandAt(1));
    EXPECT_EQ(reader.findCommand(text("NONE")), nullptr);
    EXPECT_EQ(reader.commandAt(3), nullptr);
}

TEST_F(metaReaderCTest, aKeywordWithoutChildrenHandsNodeZero) {
    metaObjectC tree = parsed("PART()");
    metaReaderC reader;
    reader.addCommand(new recordingCommandC("PART", "part"));
    reader.execute(tree.getNodeHandle(), &m_journal);
    EXPECT_EQ(m_journal, (journalT{"part:-"}));
}

TEST_F(metaReaderCTest, anUnknownKeywordIsSkippedSilentlyOrThrownWhenForced) {
    // Level 10000 also turns on the lines for handled nodes, so an empty capture below shows that
    // a skipped keyword writes nothing even then.
    const logLevelGuardC level("quentar.codetrack", 10000);
    metaObjectC tree = parsed("GHOST(1)");
    metaReaderC reader;
    reader.addCommand(new recordingCommandC("PART", "part"));
    {
        const logCaptureC capture;
        EXPECT_EQ(errorOf(reader, tree.getNodeHandle(), 0, false), "no error");
        EXPECT_EQ(errorOf(reader, tree.getNodeHandle(), 0, true), "no error");
        EXPECT_TRUE(capture.texts().empty());
    }
    EXPECT_EQ(errorOf(reader, tree.getNodeHandle(), 1, false), "unknown commando:GHOST");
}

TEST_F(metaReaderCTest, walkErrorsThrowTheirTexts) {
    metaObjectC tree = parsed("PART(7)");
    // The child is the value 7, which has no name and so cannot select a command. Both entry
    // points must refuse it with the same text, whereas for node 0 each has its own.
    const metaTreePtrT number = metaApi::getFirstChild(tree.getNodeHandle());
    metaReaderC reader;
    reader.addCommand(new recordingCommandC("PART", "part"));
    EXPECT_EQ(errorOf(reader, 0, 0, true), "Run to empty Node");
    EXPECT_EQ(errorOf(reader, 0, 0, false), "Exe to a NULL node");
    EXPECT_EQ(errorOf(reader, number, 0, false), "non name token");
    EXPECT_EQ(errorOf(reader, number, 0, true), "non name token");
    const metaApiErrorC copy = metaApiErrorC(mzComStringC("Run to empty Node"));
    const std::runtime_error& base = copy;
    EXPECT_STREQ(base.what(), "Run to empty Node");
}

// The journal ends at "part:1": the exception leaves execute at once, and PART(3) is not run.
TEST_F(metaReaderCTest, aThrowingCommandEndsTheRun) {
    metaObjectC tree = parsed("PART(1) BAD(2) PART(3)");
    metaReaderC reader;
    reader.addCommand(new recordingCommandC("PART", "part"));
    reader.addCommand(new throwingCommandC);
    EXPECT_THROW(reader.execute(tree.getNodeHandle(), &m_journal), std::logic_error);
    EXPECT_EQ(m_journal, (journalT{"part:1"}));
}

TEST_F(metaReaderCTest, locationChangedFiresOnlyWhenTheLineChanges) {
    metaObjectC tree = parsed("A(1) B(2)\nC(3)\n\nD(4) E(5)");
    notingReaderC reader;
    reader.execute(tree.getNodeHandle(), &m_journal);
    EXPECT_EQ(reader.locations, (std::vector<uint32_t>{1, 2, 4}));
    EXPECT_EQ(reader.lastLocation(), 4U);
    reader.execute(metaApi::getNext(tree.getNodeHandle()), &m_journal);
    EXPECT_EQ(reader.locations, (std::vector<uint32_t>{1, 2, 4, 1, 2, 4}))
        << "the last location carries over between runs";
}

// The same command goes first to a reader that does not own it and then twice to one that does.
// The second reader must delete it once, although it is registered two times.
TEST_F(metaReaderCTest, aReaderOwnsItsCommandsUnlessMadeNotTo) {
    const int32_t before = g_liveCommands;
    recordingCommandC* kept = new recordingCommandC("PART", "kept");
    {
        metaReaderC reader(0);
        reader.addCommand(kept);
        EXPECT_EQ(reader.ownsCommands(), 0);
    }
    EXPECT_EQ(g_liveCommands, before + 1) << "a reader made with ownsCommands 0 deletes nothing";
    {
        metaReaderC reader;
        reader.addCommand(kept);
        reader.addCommand(kept);
        reader.addCommand(new recordingCommandC("SKETCH", "other"));
    }
    EXPECT_EQ(g_liveCommands, before) << "owned commands go with the reader, each once";
}

TEST_F(metaReaderCTest, handledNodesAreLoggedAtLevel10000) {
    const logLevelGuardC level("quentar.codetrack", 10000);
    metaObjectC tree = parsed("\nPART(SKETCH(1))");
    metaReaderC reader;
    reader.addCommand(new recordingCommandC("PART", "part", true));
    reader.addCommand(new recordingCommandC("SKETCH", "sketch"));
    const logCaptureC capture;
    // PART's command descends, so the lines of SKETCH lie between the start and end lines of PART.
    reader.execute(tree.getNodeHandle(), &m_journal);
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{
                                   "ExeNode Start Name 'PART' at location 2",
                                   "ExeNode Start Name 'SKETCH' at location 2",
                                   "ExeNode End Name 'SKETCH' at location 2",
                                   "ExeNode End Name 'PART' at location 2",
                               }));
    // Stops the test before the access to element 0, which is undefined on an empty vector.
    ASSERT_FALSE(capture.lines().empty());
    EXPECT_EQ(capture.lines()[0].m_sourceFile, "libs/KivoMetaApi/metaread/reader");
}

TEST_F(metaReaderCTest, tracingFramesTheCallsAndLogsWhatLeavesThem) {
    const logLevelGuardC level("quentar.codetrack", 5000);
    metaObjectC tree = parsed("PART(1) BAD(2)");
    metaReaderC reader;
    reader.addCommand(new recordingCommandC("PART", "part"));
    reader.addCommand(new throwingCommandC);
    const logCaptureC capture;
    // Tracing logs the exception in each frame it leaves, first exeNode and then execute, and
    // passes it on with its type unchanged.
    EXPECT_THROW(reader.execute(tree.getNodeHandle(), &m_journal), std::logic_error);
    EXPECT_EQ(m_journal, (journalT{"part:1"})) << "each command runs once under tracing";
    // Kept in one variable because the search below needs its begin and end from the same vector.
    const std::vector<std::string> texts = capture.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Enter Frame execute(root,data)");
    const auto has = [&](const std::string& line) {
        return std::find(texts.begin(), texts.end(), line) != texts.end();
    };
    EXPECT_TRUE(has("Enter Frame exeNode(node,data,forceClass)"));
    EXPECT_TRUE(has("Exception in exeNode(node,data,forceClass)"));
    EXPECT_TRUE(has("Exception in execute(root,data)"));
}

} // namespace
