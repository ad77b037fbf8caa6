// Tests of the catalogue's dialogs, the owner window, the script modules, the static texts and
// the framework calls of the application object base, on the paths the catalogue answers
// without its communication service, dialog manager and script manager.

#include "link/cadApplicationProxyC.h"
#include "link/catalogueDialogs.h"
#include "link/scriptModules.h"

#include "linkFixture.h"

#include "kivocore/kivoTestControls.h"

namespace {

using namespace linkTest;
using namespace KivoCadComm;
namespace testctl = kivocat::testctl;

// Compares whole lines, so a text that occurs only inside a longer log line does not count as
// found.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class catalogueDialogs : public linkFixtureC {
protected:
    // Registers an application after the base's setup, so that the tests can check both that an
    // error is shown and that none is.
    void SetUp() override {
        linkFixtureC::SetUp();
        registerApplication(new recordingApplicationC);
    }
};

TEST_F(catalogueDialogs, theOwnerWindowIsHandedOnUnchecked) {
    EXPECT_TRUE(setUIParentWindow(0x1234));
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().parentWindow, 0x1234U);
    EXPECT_TRUE(setUIParentWindow(0)) << "a null handle is passed on too";
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().parentWindow, 0U);
    // Makes getFramework fail. The two calls above succeeded, so the false below is due to the
    // framework being out of reach and not to the handle 7.
    ASSERT_TRUE(kivoCoreTestAccess::symbolAs<kivoTestFrameworkFailFn>("kivoTestFrameworkFail")(
        "getFramework", 1));
    EXPECT_FALSE(setUIParentWindow(7));
}

TEST_F(catalogueDialogs, withoutTheCommunicationServiceTheDialogsFailAfterTheirLogLine) {
    testctl::absent(u"iface.commservice");
    EXPECT_EQ(openFileDialog(mzComStringC(u"a"), mzComStringC(u"b"), mzComStringC(u"c")).toUtf8(),
              "");
    EXPECT_FALSE(showAbout());
    EXPECT_FALSE(showHelp(mzComStringC(u"topic")));
    // Marked after the other three dialogs have failed, so the lines checked below belong to
    // showMessageBox.
    markLog();
    showMessageBox(mzComStringC(u"first"), mzComStringC(u"second"), mzComStringC(u"third"),
                   mzComStringC(u"fourth"));
    // The line is written although the service is missing, so the message is at least in the log
    // when no dialog can appear.
    EXPECT_TRUE(contains(linesAt(5000), "second"));
    EXPECT_FALSE(contains(linesAt(5000), "first")) << "the second argument is logged";
    EXPECT_TRUE(contains(linesAt(40000), "failed to retrieve iface.commservice"));
    EXPECT_TRUE(m_app->m_messages.empty()) << "none of these shows an error";
}

TEST_F(catalogueDialogs, theWorkingDialogWithoutTheServiceShowsTheNullObjectErrors) {
    testctl::absent(u"iface.commservice");
    {
        // The block ends the dialog's life before the messages are counted. An empty dialog still
        // calls Hide when it goes, which adds the second error to that of GetWorkingDialog.
        workingDialogC dialog;
        EXPECT_FALSE(dialog.isValid());
    }
    EXPECT_EQ(m_app->m_messages.size(), 2U) << "GetWorkingDialog and the destructor's Hide";
}

TEST_F(catalogueDialogs, theConfirmationDialogWithoutTheManagerGivesTheEmptyText) {
    testctl::absent(u"iface.cadassistdlgmgr");
    markLog();
    EXPECT_EQ(showQTRMessageBox(mzComStringC(u"t"), mzComStringC(u"x"), mzComStringC(u"d"),
                                mzComStringC(u"i"), mzComStringC(u"inf"), mzComStringC(u"det"))
                  .toUtf8(),
              "");
    // The missing manager is reported in the log alone; the caller sees just the empty text, with
    // nothing displayed.
    EXPECT_TRUE(contains(linesAt(40000), "FAILED TO RETRIEVE CAD Dialog Manager Object"));
    EXPECT_TRUE(m_app->m_messages.empty());
}

TEST_F(catalogueDialogs, anExpressionWithoutTheCommunicationServiceGivesZeroAndShowsNothing) {
    testctl::absent(u"iface.commservice");
    // The value set beforehand shows that a call answering 0 leaves the result alone, so callers
    // must check the answer before they use it.
    mzComVariantC result("kept");
    EXPECT_EQ(evalVBSExpression(mzComStringC(u"1+1"), &result), 0);
    EXPECT_EQ(result.valueText().toUtf8(), "kept");
    EXPECT_TRUE(m_app->m_messages.empty());
}

// Fetching and loading both give an empty module when the manager is missing, and references stay
// balanced on these early exits.
TEST_F(catalogueDialogs, modulesWithoutTheScriptManagerAreEmpty) {
    testctl::absent(u"qtrtools.scriptmanager");
    EXPECT_FALSE(getVBSModule(mzComStringC(u"tools")).isValid());
    EXPECT_FALSE(
        loadVBSModule(mzComStringC(u"Function f\nEnd Function"), mzComStringC(u"tools")).isValid());
    EXPECT_EQ(testctl::assertBalanced(), "");
    EXPECT_TRUE(m_app->m_messages.empty());
}

TEST(staticResourceText, isTranslatedInTheSystemsDomainOrComesBackUnchanged) {
    EXPECT_EQ(KivoCadComm::translateStaticResourceText("Extrusion fehlgeschlagen").toUtf8(),
              "Extrusion fehlgeschlagen");
    // The entry is added after the first lookup, which came back unchanged. The same text now
    // gives "Extrusion failed", while a text without an entry still returns as it was passed in.
    const kivoCoreTestAccess::translationEntryC entry(
        u"RurEvoZurido_md", u"Extrusion fehlgeschlagen", u"Extrusion failed");
    EXPECT_EQ(KivoCadComm::translateStaticResourceText("Extrusion fehlgeschlagen").toUtf8(),
              "Extrusion failed");
    EXPECT_EQ(KivoCadComm::translateStaticResourceText("Unbekannt").toUtf8(), "Unbekannt");
}

// Has no setup of its own, unlike catalogueDialogs, so no application is registered until a test
// does it. The first test below depends on exactly that.
class frameworkCalls : public linkFixtureC {};

TEST_F(frameworkCalls, beforeRegistrationTheLoopsMakeNoCall) {
    EXPECT_EQ(cadApplicationProxyC::eventLoop(), 1U);
    EXPECT_EQ(cadApplicationProxyC::serviceLoop(), 1U);
    // The value -5 cannot be a count; it shows that the refused call writes nothing to the output.
    int32_t count = -5;
    EXPECT_EQ(cadApplicationProxyC::getExternalConnectionCount(&count), 1U);
    EXPECT_EQ(count, -5);
}

TEST_F(frameworkCalls, afterRegistrationTheFrameworkAnswers) {
    registerApplication(new recordingApplicationC);
    // Looks the control function up by name and calls it at once with 3, the number that must come
    // back both as the count and in the log line.
    kivoCoreTestAccess::symbolAs<kivoTestFrameworkSetConnectionCountFn>(
        "kivoTestFrameworkSetConnectionCount")(3);
    EXPECT_EQ(cadApplicationProxyC::eventLoop(), 0U);
    EXPECT_EQ(cadApplicationProxyC::serviceLoop(), 0U);
    int32_t count = 0;
    EXPECT_EQ(cadApplicationProxyC::getExternalConnectionCount(&count), 0U);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(contains(linesAt(5000), "Connections:3"));
}

// True and 1 count as yes: a dialog is created and its answer "1" is returned. With 0 or the text
// "yes" no dialog is created and the text is empty, so a text is not read as a boolean.
TEST_F(catalogueDialogs, theConfirmationDialogAcceptsHasDialogAsIntegerOrBoolean) {
    struct caseS {
        kivocat::variantC hasDialog;
        std::string answer;
        size_t created;
    };
    const caseS cases[] = {
        {kivocat::variantC::ofBool(true), "1", 1},
        {kivocat::variantC(1), "1", 1},
        {kivocat::variantC(0), "", 0},
        {kivocat::variantC(u"yes"), "", 0},
    };
    for (const caseS& c : cases) {
        // Cleared for each case because the CreateDialog calls are counted from the journal;
        // otherwise the second case would find 2 in place of 1.
        kivocat::journal().clear();
        testctl::answer(u"iface.cadassistdlgmgr", u"HasDialog", c.hasDialog);
        EXPECT_EQ(showQTRMessageBox(mzComStringC(u"t"), mzComStringC(u"x"), mzComStringC(u"d"),
                                    mzComStringC(u"i"), mzComStringC(u"inf"), mzComStringC(u"det"))
                      .toUtf8(),
                  c.answer)
            << rendered(c.hasDialog);
        EXPECT_EQ(callsOf(u"iface.cadassistdlgmgr", u"CreateDialog").size(), c.created)
            << rendered(c.hasDialog);
    }
    EXPECT_TRUE(m_app->m_messages.empty());
}

TEST_F(catalogueDialogs, theConfirmationDialogStopsAtAFailingProperty) {
    std::vector<std::u16string> set;
    // Replaces the dialog's SetProperty with a function that notes each property name and refuses
    // "icontype". The list is captured by reference and must outlive the calls.
    testctl::answerWith(u"dialog[ConfirmUI]", u"SetProperty", [&set](kivocat::callS& c) {
        set.push_back(c.textArg(0));
        if (c.textArg(0) == u"icontype") {
            c.fail(1, u"test", u"refused");
        }
        return kivocat::variantC(1);
    });
    markLog();
    EXPECT_EQ(showQTRMessageBox(mzComStringC(u"t"), mzComStringC(u"x"), mzComStringC(u"d"),
                                mzComStringC(u"i"), mzComStringC(u"inf"), mzComStringC(u"det"))
                  .toUtf8(),
              "");
    // The refused name is the last one recorded, so no property is set after a failure. The order
    // of the list is checked too.
    EXPECT_EQ(set, (std::vector<std::u16string>{u"title", u"text", u"dialogtype", u"icontype"}));
    EXPECT_TRUE(contains(linesAt(40000), "Message Box CAD Dialog Not Available"));
    EXPECT_TRUE(m_app->m_messages.empty());
}

TEST_F(catalogueDialogs, anExpressionIsEvaluatedByTheCommunicationService) {
    // The answer and the value travel apart: evalVBSExpression returns 1 for success and puts the
    // 2 into the result.
    testctl::answer(u"iface.commservice", u"EvalVBSExpression", kivocat::variantC(2));
    mzComVariantC result;
    EXPECT_EQ(evalVBSExpression(mzComStringC(u"1+1"), &result), 1);
    EXPECT_EQ(result.valueText().toUtf8(), "2");
    // Only the next call fails. It answers 0 and keeps the earlier 2 in the result, so that value
    // must not be taken for a new one. A failed call shows one error, whereas a missing service
    // shows none.
    testctl::failNext(u"iface.commservice", u"EvalVBSExpression",
                      testctl::injected(u"EvalVBSExpression"));
    EXPECT_EQ(evalVBSExpression(mzComStringC(u"bad"), &result), 0);
    EXPECT_EQ(result.valueText().toUtf8(), "2") << "untouched";
    EXPECT_EQ(m_app->m_messages.size(), 1U);
}

} // namespace
