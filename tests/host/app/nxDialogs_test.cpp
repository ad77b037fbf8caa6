// Tests of NX's dialogs as the plug-in shows them: the selection's answer for each of NX's
// responses, no work part, NX failing during the pick; the question with two or three buttons;
// the information box.

#include "vormlib/nxDialogs.h"

#include "hostFixture.h"

#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"

#include <algorithm>
#include <functional>

namespace {

using namespace hostTest;

// Runs the plug-in's selection, question and information dialogs against NX answers scripted
// through nxstandin, then checks the return value and what nxstandin recorded as shown. A test
// sets the answer, or a failure through failNext, before it calls the dialog, because the dialog
// uses it up during the call. Tests that want the pick to reach NX call makeWorkPart first, since
// without a work part the selection cancels by itself. The select helper fixes the title, message,
// mask and scope, so the tests vary just allowEmpty and the scripted answer.
class nxDialogsTest : public hostFixtureC {
protected:
    // The picked object and point stay local and are dropped; callers get the return code and,
    // when they pass a pointer, NX's own response.
    int select(int allowEmpty, NXOpen::Selection::Response* response = nullptr) {
        NXOpen::TaggedObject* object = nullptr;
        vectorC3d<double> point;
        NXOpen::Selection::Response answered{};
        const int result = selectionDialog(mzComStringC("Title"), mzComStringC("Pick a face"),
                                           {{70, 0, 0}}, &object, point, answered, allowEmpty,
                                           NXOpen::Selection::SelectionScopeWorkPart);
        if (response != nullptr) {
            *response = answered;
        }
        return result;
    }
    // NewBaseDisplay makes the new part the display part and with it the work part, which the
    // selection needs before it will ask NX.
    tag_t makeWorkPart() {
        return NXOpen::Session::GetSession()
            ->Parts()
            ->NewBaseDisplay((m_setup.path() / "work.prt").string(),
                             NXOpen::BasePart::UnitsMillimeters)
            ->Tag();
    }
};

TEST_F(nxDialogsTest, selectionAnswersByNxsResponse) {
    const tag_t part = makeWorkPart();
    (void)nxstandin::testctl::makeBlock(part, 10, 10, 10);
    // The block is the sole body of the new part, so index 0 is its tag; at() throws if no body
    // was made, instead of going on with a bad tag.
    const tag_t block = nxstandin::inspect::bodies(part).at(0).tag;
    struct caseS {
        int response;
        int allowEmpty;
        int expected;
    };
    // Response 3 is tried with both allowEmpty values because it comes without an object: the
    // result is 0 when an empty selection is not allowed and 1 when it is. Responses 1 and 2 keep
    // separate codes, -1 and -2, while 4 and 5 both give 1.
    const caseS cases[] = {{1, 0, -1}, {2, 0, -2}, {3, 0, 0}, {3, 1, 1}, {4, 0, 1}, {5, 0, 1}};
    for (const caseS& c : cases) {
        // The tag list is filled for responses 4 and 5 and empty below that, so {3, 1, 1} shows
        // that success is possible with nothing picked.
        nxstandin::script::selectTagged(c.response, c.response >= 4 ? std::vector<tag_t>{block}
                                                                    : std::vector<tag_t>{});
        NXOpen::Selection::Response response{};
        EXPECT_EQ(select(c.allowEmpty, &response), c.expected)
            << c.response << " allowEmpty " << c.allowEmpty;
        // The response must come back unchanged whatever the result: {3, 0, 0} returns 0 but still
        // reports 3.
        EXPECT_EQ(static_cast<int>(response), c.response);
    }
    const std::vector<nxstandin::inspect::selectionInfoC> shown = nxstandin::inspect::selections();
    // ASSERT ends the test here, since shown[0] on an empty vector would be undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].title, "Title");
    EXPECT_EQ(shown[0].message, "Pick a face");
    EXPECT_EQ(shown[0].action, 3);
}

TEST_F(nxDialogsTest, selectionWithoutAWorkPartShowsAMessageAndCancels) {
    // allowEmpty is 1 here, so -2 cannot come from refusing an empty selection; it is the same
    // code that response 2 gives.
    EXPECT_EQ(select(1), -2);
    EXPECT_TRUE(nxstandin::inspect::selections().empty()) << "NX was not asked";
}

TEST_F(nxDialogsTest, aFailingSelectionIsAWarning) {
    (void)makeWorkPart();
    // Armed after the part is made, so the selection gets past its work part check and fails
    // inside NX's call. The result 2 is none of the values in the response table above.
    nxstandin::testctl::failNext("Selection::SelectTaggedObject", 3520016);
    EXPECT_EQ(select(0), 2);
    bool warned = false;
    for (const std::string& line : linesAt(5000)) {
        warned = warned || line == "Source=Object Selection";
    }
    EXPECT_TRUE(warned);
}

TEST_F(nxDialogsTest, theQuestionShowsTwoOrThreeButtons) {
    nxstandin::script::messageDialog(1);
    EXPECT_EQ(choiceDialog(mzComStringC("Header"), mzComStringC("Go on?"), mzComStringC("Yes"),
                           mzComStringC("No"), mzComStringC("")),
              2);
    nxstandin::script::messageDialog(3);
    EXPECT_EQ(choiceDialog(mzComStringC("Header"), mzComStringC("Go on?"), mzComStringC("Yes"),
                           mzComStringC("No"), mzComStringC("Cancel")),
              0);
    const std::vector<nxstandin::inspect::messageDialogInfoC> dialogs =
        nxstandin::inspect::messageDialogs();
    // The records were fetched before the unanswered call at the end of the test, so the count
    // covers the two scripted questions.
    ASSERT_EQ(dialogs.size(), 2U);
    EXPECT_EQ(dialogs[0].labels, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(dialogs[1].labels, (std::vector<std::string>{"Yes", "No", "Cancel"}));
    EXPECT_EQ(dialogs[0].title, "Header");
    EXPECT_EQ(dialogs[0].type, 3);
    EXPECT_EQ(dialogs[0].messages, std::vector<std::string>{"Go on?"});
    // Without an answer NX's call fails: 0.
    EXPECT_EQ(choiceDialog(mzComStringC("Header"), mzComStringC("Go on?"), mzComStringC("Yes"),
                           mzComStringC("No"), mzComStringC("")),
              0);
}

TEST_F(nxDialogsTest, theInformationBoxIsNxsMessageBox) {
    showInfoMessage(mzComStringC("Done"));
    const std::vector<nxstandin::inspect::messageBoxInfoC> boxes =
        nxstandin::inspect::messageBoxes();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].title, "Kivoworks");
    EXPECT_EQ(boxes[0].type, 2);
    EXPECT_EQ(boxes[0].message, "Done");
}

TEST_F(nxDialogsTest, eachDialogIsTracedAsAFrameUnderItsCallText) {
    (void)makeWorkPart();
    struct caseS {
        const char* m_callText;
        std::function<void()> m_show;
    };
    // std::count compares whole lines, so these texts must match the trace down to the blanks:
    // showInfoMessage has one inside each parenthesis, selectionDialog none, choiceDialog one
    // before the closing parenthesis.
    const caseS cases[] = {
        {"showInfoMessage( msg )", [] { showInfoMessage(mzComStringC("Done")); }},
        {"selectionDialog(dialogTitle, dialogMessage, selectionMask, selectedObject, retPoint, "
         "dlgResponse, allowEmptySelection, scope)",
         [this] {
             nxstandin::script::selectTagged(2, std::vector<tag_t>{});
             (void)select(0);
         }},
        {"choiceDialog(dialogHeader, dialogQuestion, labelYes, labelNo, labelCancel )",
         [] {
             nxstandin::script::messageDialog(1);
             (void)choiceDialog(mzComStringC("Header"), mzComStringC("Go on?"), mzComStringC("Yes"),
                                mzComStringC("No"), mzComStringC(""));
         }},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_callText);
        c.m_show();
        const std::vector<std::string> traced = linesAt(5000);
        const std::string text = c.m_callText;
        EXPECT_EQ(std::count(traced.begin(), traced.end(), "Enter Frame " + text), 1);
        EXPECT_EQ(std::count(traced.begin(), traced.end(), "Leave Frame " + text), 1);
        // The same text entered as a call would mean the dialog is traced as the wrong kind or
        // twice.
        EXPECT_EQ(std::count(traced.begin(), traced.end(), "Enter Call " + text), 0);
    }
}

} // namespace
