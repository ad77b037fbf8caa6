// Tests of the creation warnings: four trace records (the first at the caller's location) when
// tracing is wanted, nothing otherwise, and never the application name; a warning that tells a
// loss adds the loss record after its four, at whatever level it keeps.

#include "link/creationWarning.h"
#include "link/linkState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"

namespace {

using kivoCoreTestAccess::logCaptureC;
using kivoCoreTestAccess::logLevelGuardC;
using kivoCoreTestAccess::logLineS;

// Keeps only the records of the codetrack channel, in the order they were written. The tests rely
// on both: they count the records and address them by index, so lines of other channels must not
// slip in.
std::vector<logLineS> codetrackLines(const logCaptureC& log) {
    std::vector<logLineS> lines;
    for (const logLineS& line : log.lines()) {
        if (line.m_channel == "quentar.codetrack") {
            lines.push_back(line);
        }
    }
    return lines;
}

// With the channel's level at 10000, records of level 5000 are not written. The function still
// returns true, so its answer does not depend on whether tracing is wanted.
TEST(creationWarning, aboveTheTraceLevelNothingIsWrittenAndTheAnswerIsTrue) {
    const logLevelGuardC level("quentar.codetrack", 10000);
    const logCaptureC log;
    EXPECT_TRUE(KivoCadXchg::displayCreationWarningI(
        KivoCadXchg::warnLevelSubstituted, mzComStringC(u"Geometry engine"),
        mzComStringC(u"replaced"), mzComStringC(u"vormnx"), __FILE__, "caller()", 7));
    EXPECT_TRUE(codetrackLines(log).empty());
}

TEST(creationWarning, atTheTraceLevelFourRecordsAreWrittenTheFirstAtTheCallersLocation) {
    const logLevelGuardC level("quentar.codetrack", 5000);
    const logCaptureC log;
    struct caseS {
        KivoCadXchg::warnLevel level;
        const char16_t* source;
        std::string levelLine;
        std::string sourceLine;
    };
    // The cases cover an ordinary warning, an empty source, which still gets its record as
    // "Source=", and a level passed as the bare number 90, which is printed as given.
    const caseS cases[] = {
        {KivoCadXchg::warnLevelLost, u"Placement engine; part 'p1'", "Level =25",
         "Source=Placement engine; part 'p1'"},
        {KivoCadXchg::warnLevelNotMade, u"", "Level =0", "Source="},
        {static_cast<KivoCadXchg::warnLevel>(90), u"Creation engine", "Level =90",
         "Source=Creation engine"},
    };
    for (const caseS& c : cases) {
        // A capture for each case, so the count of four does not include records of earlier cases.
        const logCaptureC one;
        EXPECT_TRUE(KivoCadXchg::displayCreationWarningI(
            c.level, mzComStringC(c.source), mzComStringC(u"Empty refset created."),
            mzComStringC(u"secretApplicationName"), "caller.cpp", "void caller()", 42));
        const std::vector<logLineS> lines = codetrackLines(one);
        ASSERT_EQ(lines.size(), 4U) << c.levelLine;
        // The first record carries the file, signature and line passed in by the caller, so that
        // the log points at the place that warned.
        EXPECT_EQ(lines[0].m_text, "Creation Warning: Empty refset created.");
        EXPECT_EQ(lines[0].m_sourceFile, "caller.cpp");
        EXPECT_EQ(lines[0].m_signature, "void caller()");
        EXPECT_EQ(lines[0].m_line, 42);
        EXPECT_EQ(lines[1].m_text, c.levelLine);
        EXPECT_EQ(lines[2].m_text, c.sourceLine);
        EXPECT_EQ(lines[3].m_text, "Msg   =Empty refset created.");
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].m_level, 5000U);
            // The application name is passed to every call but may not appear in any of the four
            // records.
            EXPECT_EQ(lines[i].m_text.find("secretApplicationName"), std::string::npos);
            // The records after the first are written from the implementation's own location; only
            // record 0 points at the caller.
            if (i > 0) {
                EXPECT_NE(lines[i].m_sourceFile.find("creationWarning.cpp"), std::string::npos);
            }
        }
    }
}

TEST(creationWarning, theMacroRecordsTheCallingFunctionsLocation) {
    const logLevelGuardC level("quentar.codetrack", 5000);
    const logCaptureC log;
    // This line must stay directly above the macro call: __LINE__ + 1 names the line that follows,
    // and anything put between the two makes the check of m_line fail.
    const int32_t line = __LINE__ + 1;
    EXPECT_TRUE(MZ_CREATION_WARNING(KivoCadXchg::warnLevelNote, u"Placement", u"aborted"));
    const std::vector<logLineS> lines = codetrackLines(log);
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0].m_line, line);
    EXPECT_NE(lines[0].m_sourceFile.find("creationWarning_test.cpp"), std::string::npos);
}

// The loss record follows the warning's four records at every level, and a plain warning
// never carries it: a reader of the log tells a level-75 loss from a level-75 note by it alone.
TEST(creationWarning, aLossIsTheWarningFollowedByTheLossRecord) {
    const logLevelGuardC level("quentar.codetrack", 5000);
    // Each level is warned twice with the same texts, once as a loss and once as a plain warning,
    // so the only difference in count is the extra record: five against four.
    for (const KivoCadXchg::warnLevel warned :
         {KivoCadXchg::warnLevelLost, KivoCadXchg::warnLevelDegraded, KivoCadXchg::warnLevelNote}) {
        const logCaptureC loss;
        EXPECT_TRUE(MZ_CREATION_LOSS(warned, u"Geometry engine", u"Empty refset created."));
        const std::vector<logLineS> lines = codetrackLines(loss);
        ASSERT_EQ(lines.size(), 5U) << warned;
        // The cast makes the level a plain integer for to_string, giving the number that the
        // record prints after "Level =".
        EXPECT_EQ(lines[1].m_text, "Level =" + std::to_string(static_cast<int>(warned)));
        EXPECT_EQ(lines[3].m_text, "Msg   =Empty refset created.");
        // The loss record is the last of the five and has the same level as the others, so it
        // appears and disappears together with the warning it belongs to.
        EXPECT_EQ(lines[4].m_text, "Loss  =1");
        EXPECT_EQ(lines[4].m_level, 5000U);
        EXPECT_NE(lines[0].m_sourceFile.find("creationWarning_test.cpp"), std::string::npos);

        // The loss capture is still alive here, but its lines were already copied and checked, so
        // the plain warning cannot disturb that count.
        const logCaptureC note;
        EXPECT_TRUE(MZ_CREATION_WARNING(warned, u"Geometry engine", u"Empty refset created."));
        EXPECT_EQ(codetrackLines(note).size(), 4U) << warned;
    }
    // Raises the channel's level while the first guard is still in place. The loss record is then
    // suppressed along with the four others, and the macro still answers true.
    const logLevelGuardC quiet("quentar.codetrack", 10000);
    const logCaptureC none;
    EXPECT_TRUE(MZ_CREATION_LOSS(KivoCadXchg::warnLevelDegraded, u"Geometry engine", u"lost"));
    EXPECT_TRUE(codetrackLines(none).empty());
}

} // namespace
