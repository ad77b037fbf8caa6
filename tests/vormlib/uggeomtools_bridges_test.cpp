// Matrix objects and coordinate systems from placements (row 2 not read, a refused matrix
// reported and answered 0), the insertion point under NX's lock (a caller's lock kept), and
// sections filled one rule per curve, sketch or feature ("Stupid curve" for anything else).
#include "vormlib/uggeomtools.h"

#include "buildercommon/errorC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Datum.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_csys.h"
#include "uf_ui.h"

#include <array>
#include <string>
#include <vector>

#include "creationWarnings.h"
#include "vormlibFixture.h"

using namespace vormlibTest;

namespace {

using bridgesTest = vormlibTestC;

std::array<double, 9> matrixValues(tag_t matrix) {
    // Begins as nine zeros, so the values of a refused matrix show up as zeros next to the
    // recorded failure. They lie row by row: 0 to 2 are X, 3 to 5 Y, 6 to 8 Z.
    std::array<double, 9> values{};
    EXPECT_EQ(UF_CSYS_ask_matrix_values(matrix, values.data()), 0);
    return values;
}

TEST_F(bridgesTest, aMatrixObjectTakesTheXAndYRowsOnly) {
    mat3x3d first = mat3x3d::identity();
    mat3x3d second = mat3x3d::identity();
    second.m[2][0] = 7.0; // a Z row that does not fit the others
    second.m[2][2] = -3.0;
    const tag_t a = mat2ugmat(first);
    const tag_t b = mat2ugmat(second);
    ASSERT_NE(a, NULL_TAG);
    ASSERT_NE(b, NULL_TAG);
    EXPECT_NE(a, b) << "two objects";
    EXPECT_EQ(matrixValues(a), matrixValues(b));
    // The odd Z row (7, 0, -3) has left no trace: Z is the cross product of the X and Y rows, (0,
    // 0, 1).
    EXPECT_EQ(matrixValues(a), (std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST_F(bridgesTest, aMatrixObjectOfTurnedAxesIsMadeOrthonormal) {
    mat3x3d turned;
    turned.m[0][0] = 0.0;
    turned.m[0][1] = 2.0; // X along +y, not of unit length
    turned.m[1][0] = -1.0;
    turned.m[1][1] = 0.5; // Y leaning towards X
    // X (0, 2, 0) is scaled to (0, 1, 0). Y (-1, 0.5, 0) loses its share along X and becomes (-1,
    // 0, 0). Their cross product gives Z (0, 0, 1), hence the 1 at index 8.
    const std::array<double, 9> values = matrixValues(mat2ugmat(turned));
    EXPECT_DOUBLE_EQ(values[1], 1.0);
    EXPECT_DOUBLE_EQ(values[3], -1.0);
    EXPECT_DOUBLE_EQ(values[4], 0.0);
    EXPECT_DOUBLE_EQ(values[8], 1.0);
}

TEST_F(bridgesTest, aCoordinateSystemOfAPureTranslationSitsThereWithAbsoluteAxes) {
    mat4x4d placement = mat4x4d::identity();
    // The shift stands in the fourth row of the placement, so m[3][0] is the x coordinate of the
    // origin.
    placement.m[3][0] = 10.0;
    const tag_t csys = mat2ugmat(placement);
    auto* system = dynamic_cast<NXOpen::CoordinateSystem*>(NXOpen::NXObjectManager::Get(csys));
    // A refused placement answers 0, which gives no object here, so this check must come before
    // the origin is read.
    ASSERT_NE(system, nullptr);
    EXPECT_DOUBLE_EQ(system->Origin().X, 10.0);
    EXPECT_DOUBLE_EQ(system->Origin().Y, 0.0);
    EXPECT_DOUBLE_EQ(system->Orientation().Xx, 1.0);
    EXPECT_DOUBLE_EQ(system->Orientation().Yy, 1.0);
    EXPECT_DOUBLE_EQ(system->Orientation().Zz, 1.0);
}

TEST_F(bridgesTest, aRefusedMatrixIsReportedAndAnswersZero) {
    const mat3x3d zero; // no X axis
    EXPECT_EQ(mat2ugmat(zero), NULL_TAG);
    mat4x4d placement; // all zeros
    // Makes the last row that of a normal placement at the origin, which leaves the missing axes
    // as the ground for refusal.
    placement.m[3][3] = 1.0;
    EXPECT_EQ(mat2ugmat(placement), NULL_TAG);
    // The log is joined into one text, so the search does not depend on which entry holds a
    // message.
    std::string log;
    for (const std::string& line : nxstandin::inspect::syslog()) {
        log += line;
    }
    EXPECT_NE(log.find("Error while creating 3x3 Matrix for CSYS."), std::string::npos) << log;
    EXPECT_NE(log.find("Could not create CSYS."), std::string::npos) << log;
}

struct lockCaseS {
    const char* label;
    bool lockedByCaller;
    int response; // scripted; 0: the lock is refused
    // Equal to the response in these cases: 1 for an indicated point, 2 and 3 for a cancelled
    // selection, 0 when the lock was refused.
    int answer;
    bool pointWritten;
    bool warned;
    int unlocks; // unlock requests made
};

// A lock the function took itself must be released whether the user indicates a point or cancels,
// while a lock held by the caller must survive the call. The rows cross these two conditions and
// add the refused lock.
TEST_F(bridgesTest, theScreenPositionIsAskedUnderTheLockAndOnlyATakenLockIsReleased) {
    // clang-format off
    const lockCaseS cases[] = {
        {"unlocked, indicated",         false, 1, 1, true,  false, 1},
        {"locked by caller, indicated", true,  1, 1, true,  false, 0},
        {"unlocked, cancelled",         false, 2, 2, false, true,  1},
        {"locked by caller, cancelled", true,  3, 3, false, true,  0},
        {"lock refused",                false, 0, 0, false, false, 0},
    };
    // clang-format on
    for (const lockCaseS& c : cases) {
        nxstandin::testctl::setLock(c.lockedByCaller, false);
        // With the lock refused no position is asked for, so none is scripted.
        if (c.response == 0) {
            nxstandin::script::lockRefusal();
        } else {
            nxstandin::script::screenPosition(c.response, {1.0, 2.0, 3.0});
        }
        // Marked for each row, so that the warning of a cancelled row does not count in the rows
        // after it.
        markLog();
        // The counter runs on through the rows, so the test looks at the difference.
        const int unlocksBefore = nxstandin::inspect::unlockCount();
        // Differs from the scripted point (1, 2, 3) in each coordinate, so one comparison tells a
        // written point from a kept one.
        vec3d pos(7.0, 7.0, 7.0);
        EXPECT_EQ(getScreenPosition(pos), c.answer) << c.label;
        EXPECT_EQ(pos == vec3d(1.0, 2.0, 3.0), c.pointWritten) << c.label;
        EXPECT_EQ(pos == vec3d(7.0, 7.0, 7.0), !c.pointWritten) << c.label << ": kept";
        EXPECT_EQ(nxstandin::inspect::unlockCount() - unlocksBefore, c.unlocks) << c.label;
        // The lock has to be left as it was found, in either state.
        EXPECT_EQ(UF_UI_ask_lock_status(), c.lockedByCaller ? UF_UI_LOCK : UF_UI_UNLOCK) << c.label;
        const std::vector<warningS> expected =
            c.warned ? std::vector<warningS>{{90, "Creation engine",
                                              "Screen position selection aborted."}}
                     : std::vector<warningS>{};
        EXPECT_EQ(warningsIn(lines()), expected) << c.label;
        // Undone at the end of the row, so that the caller's lock does not stay on after the loop.
        nxstandin::testctl::setLock(false, false);
    }
}

TEST_F(bridgesTest, aLockThatCannotBeTakenShowsInTheStatusLineAndAsksNothing) {
    nxstandin::script::lockRefusal();
    vec3d pos;
    EXPECT_EQ(getScreenPosition(pos), 0);
    EXPECT_EQ(nxstandin::inspect::statusLine(), "NX kann nicht gesperrt werden");
    // An empty cue line shows that the function gave up before prompting the user.
    EXPECT_EQ(nxstandin::inspect::cueLine(), "");
}

TEST_F(bridgesTest, thePromptAsksForTheInsertionPoint) {
    nxstandin::script::screenPosition(1, {0.0, 0.0, 0.0});
    vec3d pos;
    ASSERT_EQ(getScreenPosition(pos), 1);
    // The umlauts are written as UTF-8 bytes. The letters after them, g and h, are not hexadecimal
    // digits, so the escapes end where they should.
    EXPECT_EQ(nxstandin::inspect::cueLine(), "Einf\xc3\xbcgepunkt w\xc3\xa4hlen:");
}

// The rule calls and additions of a population, in order.
std::vector<std::string> sectionCalls() {
    // Keeps the order of the journal and drops other calls, so a test can compare the exact
    // sequence of rules and additions.
    std::vector<std::string> calls;
    for (const std::string& call : nxstandin::inspect::callJournal()) {
        if (call.rfind("ScRuleFactory::", 0) == 0 || call == "Section::AddToSection" ||
            call == "Section::AllowSelfIntersection") {
            calls.push_back(call);
        }
    }
    return calls;
}

// Makes the section in the current work part, which must exist. The tests destroy the section
// themselves.
NXOpen::Section* newSection() {
    auto* part = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->Work());
    return part->Sections()->CreateSection();
}

// The block stands between two lines, so the expected list shows that the rule type is chosen per
// entry and that the order of the tags is kept.
TEST_F(bridgesTest, aSectionGetsOneRulePerCurveOrFeatureInOrder) {
    const tag_t first = createUGLine(mat4x4d::identity(), vec2d(0.0, 0.0), vec2d(1.0, 0.0));
    const tag_t block = nxstandin::testctl::makeBlock(workPart(), 5.0, 5.0, 5.0);
    const tag_t second = createUGLine(mat4x4d::identity(), vec2d(1.0, 0.0), vec2d(1.0, 1.0));
    pageMemC<unsigned int> tags;
    tags.append(first);
    tags.append(block);
    tags.append(second);
    NXOpen::Section* section = newSection();
    // Switched on after the objects and the section exist, so that their creation is not recorded.
    nxstandin::testctl::recordCalls(true);
    populateSection(tags, section);
    nxstandin::testctl::recordCalls(false);
    EXPECT_EQ(sectionCalls(), (std::vector<std::string>{
                                  "Section::AllowSelfIntersection",
                                  "ScRuleFactory::CreateRuleCurveDumb", "Section::AddToSection",
                                  "ScRuleFactory::CreateRuleCurveFeature", "Section::AddToSection",
                                  "ScRuleFactory::CreateRuleCurveDumb", "Section::AddToSection"}));
    EXPECT_EQ(tags.count(), 3U) << "the caller's list is a copy";
    section->Destroy();
}

TEST_F(bridgesTest, anEmptyListOnlySwitchesSelfIntersectionOff) {
    NXOpen::Section* section = newSection();
    nxstandin::testctl::recordCalls(true);
    populateSection(pageMemC<unsigned int>(), section);
    nxstandin::testctl::recordCalls(false);
    // Self-intersection is set before the entries are looked at, and therefore also when there are
    // none.
    EXPECT_EQ(sectionCalls(), (std::vector<std::string>{"Section::AllowSelfIntersection"}));
    section->Destroy();
}

TEST_F(bridgesTest, aDatumPlaneIsAStupidCurveAfterTheEarlierRules) {
    const tag_t line = createUGLine(mat4x4d::identity(), vec2d(0.0, 0.0), vec2d(1.0, 0.0));
    NXOpen::DatumPlane* plane = createNXDatumPlane(text("P"), vec3d(), vec3d(0.0, 0.0, 1.0));
    ASSERT_NE(plane, nullptr);
    pageMemC<unsigned int> tags;
    tags.append(line);
    tags.append(plane->Tag());
    // A valid curve after the datum plane: it must not be reached, so the expected calls contain
    // the rule of the first line alone.
    tags.append(line);
    NXOpen::Section* section = newSection();
    nxstandin::testctl::recordCalls(true);
    // Caught here instead of with EXPECT_THROW, because the message is checked too.
    try {
        populateSection(tags, section);
        ADD_FAILURE() << "no error";
    } catch (const errorC& error) {
        EXPECT_EQ(error.message().toUtf8(), "Stupid curve");
    }
    // Stands after the catch block, so recording ends whether or not the error was thrown.
    nxstandin::testctl::recordCalls(false);
    EXPECT_EQ(sectionCalls(), (std::vector<std::string>{"Section::AllowSelfIntersection",
                                                        "ScRuleFactory::CreateRuleCurveDumb",
                                                        "Section::AddToSection"}));
    // The error leaves the section in place with its first rule, and the test still has to destroy
    // it.
    section->Destroy();
}

} // namespace
