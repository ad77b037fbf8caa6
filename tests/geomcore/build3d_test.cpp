// Tests of the 3D build driver's outcomes: the answer, the error text and what is thrown for a
// refused set-up and for each kind of failure, with NX's display back on and the busy indicator
// off after each; the entry functions' handling of the caller's state; and a build that runs
// the document through the commands.

#include "geomcore/build3d.h"

#include "link/resourceText.h"

#include "proxies/cadExceptionC.h"

#include "runtime/com/mzComExceptionC.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_disp.h"

#include <functional>
#include <optional>

#include "build3dFixture.h"

namespace {

using namespace build3dTest;
using KivoCadProxies::cadExceptionC;
namespace testctl = kivocat::testctl;
namespace nxInspect = nxstandin::inspect;

// What left the driver: the answer, or the kind and content of what it threw.
struct outcomeS {
    // Empty when the driver threw, which keeps a throw apart from the answer 0 of a refused
    // set-up.
    std::optional<int32_t> answer;
    // Stays empty when the driver returned normally.
    std::string kind; // "cadExceptionC", "mzIException", "other"
    int32_t code = 0;
    std::string source;
    std::string description;
};

std::string utf8(const mzComTextC& text) {
    return mzComStringC(text.c_str()).toUtf8();
}

// Runs createInternal3D and turns whatever leaves it into an outcomeS, so that returns and throws
// can be compared alike. The result file and the options are members because the driver writes to
// them and the tests read them afterwards.
class build3dDriver : public build3dTestC {
protected:
    // createInternal3D on the document, with the display suppressed as a command leaves it.
    outcomeS build(const std::string& document) {
        metaObjectC tree = parsedTree(document);
        m3dDocumentC metaDoc(tree.getNodeHandle(), 0);
        (void)UF_DISP_set_display(0);
        outcomeS outcome;
        try {
            outcome.answer = createInternal3D(metaDoc, m_resultFile, m_options);
        } catch (const cadExceptionC& error) {
            // Assigning the whole struct also resets the answer to empty.
            outcome = {std::nullopt, "cadExceptionC", error.getCode(), error.getSource().toUtf8(),
                       error.getDescription().toUtf8()};
        } catch (const mzComPtrT<mzIException>& error) {
            // This exception is thrown as a smart pointer to an interface, so its content is
            // fetched through out parameters and the texts are converted afterwards.
            mzComTextC source;
            mzComTextC description;
            outcome.kind = "mzIException";
            (void)error->code(outcome.code);
            (void)error->source(source);
            (void)error->description(description);
            outcome.source = utf8(source);
            outcome.description = utf8(description);
        } catch (...) {
            // Catches what is neither of the two expected kinds, so an unexpected type shows up as
            // a mismatch in the comparison instead of ending the test.
            outcome.kind = "other";
        }
        m_tree = tree;
        return outcome;
    }

    // Starts with a marker text, so that any write by a failing build can be seen.
    mzComStringC m_resultFile{"unchanged"};
    nxCreation3dS m_options = nxCreation3dS::createForLocal();
    metaObjectC m_tree;
};

// Each row arranges one failure through its script, builds its document and compares the outcome,
// the error text and the state NX is left in.
TEST_F(build3dDriver, eachFailureGivesItsTextAndExceptionWithTheDisplayOnAndTheLightOff) {
    // The generic text is looked up in the resources and given its full stop here, so the test
    // does not depend on the wording.
    const std::string exportText =
        KivoCadComm::translateResourceText(mzComStringC("Msg_3dExport_001")).toUtf8() + ".";
    // errorText is kept apart from expected.description because they can differ: a refused set-up
    // throws nothing but leaves a text, and a failed hook's text puts code and source before the
    // description, as in "7: hookscript, division by zero".
    struct caseS {
        const char* label;
        std::function<void(build3dDriver&)> script;
        std::string document;
        outcomeS expected;
        std::string errorText;
    };
    const caseS cases[] = {
        {"the catalogue refuses the set-up",
         [](build3dDriver&) {
             testctl::answer(u"iface.metaoptionservice", u"SetupObject", kivocat::variantC(0));
         },
         partDocument(""),
         {0, "", 0, "", ""},
         "SetupMetaCreationOptions failed. Please check KIVO input and configuration data."},
        {"a stop of the driver (errorC)",
         [](build3dDriver&) { testctl::absent(u"iface.xchgservice"); },
         partDocument(setting("AppBeforeCreate", "Return 1")),
         {std::nullopt, "cadExceptionC", -1, "NXOpen", "Stop in AppBeforeCreate"},
         "Stop in AppBeforeCreate"},
        {"a failed hook (mzIException)",
         [](build3dDriver&) {
             // The three values are the code, source and description that must come out of the
             // driver unchanged in the exception.
             testctl::failHook(u"Fail", {7, u"hookscript", u"division by zero"});
         },
         partDocument(setting("AppBeforeCreate", "Fail")),
         {std::nullopt, "mzIException", 7, "hookscript", "division by zero"},
         "7: hookscript, division by zero"},
        {"NX fails (NXException)",
         [](build3dDriver& test) {
             (void)test.newSavedPart("shown.prt");
             // Armed only after the part is made, so that making it cannot use up the failure. The
             // display name "shown" then matches the loaded part, and displaying it is what fails.
             nxstandin::testctl::failNext("PartCollection::SetActiveDisplay", 3520016);
         },
         partDocument(setting("DisplayName", "shown")),
         {std::nullopt, "cadExceptionC", 3520016, "NXOpen", "<NX>"},
         "<NX>"},
        {"anything else (a reader error)",
         [](build3dDriver&) {},
         driverOnlyDocument("") + " 5",
         {std::nullopt, "cadExceptionC", -1, "Unknown", exportText},
         exportText},
    };
    for (const caseS& c : cases) {
        // Reset before the script runs, since a script may create a part or arm a failure that has
        // to last into the build.
        nxstandin::testctl::resetSession();
        c.script(*this);
        // The marker is put back for each row, as the member outlives the single build.
        m_resultFile = mzComStringC("unchanged");
        const outcomeS outcome = build(c.document);
        EXPECT_EQ(outcome.answer, c.expected.answer) << c.label;
        EXPECT_EQ(outcome.kind, c.expected.kind) << c.label;
        EXPECT_EQ(outcome.code, c.expected.code) << c.label;
        EXPECT_EQ(outcome.source, c.expected.source) << c.label;
        // "<NX>" is a marker for a text that NX supplies: it is only required to be non-empty and
        // to be the same in the exception and in the options.
        if (c.expected.description == "<NX>") {
            EXPECT_FALSE(outcome.description.empty()) << c.label;
            EXPECT_EQ(m_options.out.errorText.toUtf8(), outcome.description) << c.label;
        } else {
            EXPECT_EQ(outcome.description, c.expected.description) << c.label;
            EXPECT_EQ(m_options.out.errorText.toUtf8(), c.errorText) << c.label;
        }
        // Holds for the refused set-up as well as for the throwing rows: only a successful build
        // names a result file.
        EXPECT_EQ(m_resultFile.toUtf8(), "unchanged") << c.label;
        EXPECT_FALSE(nxInspect::stoplight()) << c.label << ": the busy indicator is off";
        // An empty optional is not equal to 0, so each row that threw goes to the else branch and
        // only the refused set-up takes this one.
        if (outcome.answer == 0) {
            EXPECT_TRUE(nxInspect::displaySuppressed())
                << c.label << ": a refused set-up leaves NX untouched";
        } else {
            EXPECT_FALSE(nxInspect::displaySuppressed()) << c.label << ": the display is on";
            EXPECT_GT(nxInspect::displayRegenerations(), 0) << c.label;
        }
        // Undoes what the scripts did to the catalogue. Without it the refusal of the first row
        // would still be in force in the second, which would then answer 0 and never reach its
        // hook.
        testctl::present(u"iface.xchgservice");
        testctl::answer(u"iface.metaoptionservice", u"SetupObject", kivocat::variantC(1));
    }
}

// The document names a before-create hook, so an empty hook list shows that the driver stopped
// ahead of it.
TEST_F(build3dDriver, aRefusedSetUpMakesNoNxObject) {
    testctl::answer(u"iface.metaoptionservice", u"SetupObject", kivocat::variantC(0));
    // Recording covers the whole helper, including its own call that suppresses the display; this
    // is why UF_DISP_set_display is among the permitted names.
    nxstandin::testctl::recordCalls(true);
    EXPECT_EQ(build(partDocument(setting("AppBeforeCreate", "Return 1"))).answer, 0);
    nxstandin::testctl::recordCalls(false);
    for (const std::string& call : nxInspect::callJournal()) {
        EXPECT_TRUE(call == "UF_UI_toggle_stoplight" || call == "UF_DISP_set_display") << call;
    }
    EXPECT_TRUE(testctl::hooksRun().empty()) << "no hook ran";
}

TEST_F(build3dDriver, theBusyIndicatorIsOnWhileTheBuildRuns) {
    bool busyInHook = false;
    // The indicator has to be sampled from inside a hook, as it is off again once the build
    // returns. The local is captured by reference, which is fine because the hook runs within
    // build() below.
    testctl::onHook(u"Probe", [&busyInHook](const testctl::hookCallS&) {
        busyInHook = nxInspect::stoplight();
        return kivocat::variantC(1);
    });
    EXPECT_EQ(build(driverOnlyDocument(setting("AppBeforeCreate", "Probe"))).answer, 1);
    EXPECT_TRUE(busyInHook);
    EXPECT_FALSE(nxInspect::stoplight());
}

// Fills the options with recognisable values first, so that a field the driver failed to reset
// would keep its old content.
TEST_F(build3dDriver, theCallersStateIsReplacedByTheDefaults) {
    m_options.catalogueConnection = connection();
    m_options.input.applicationName = mzComStringC("caller");
    m_options.out.lastPartFileName = mzComStringC("old.prt");
    m_options.out.errorText = mzComStringC("old error");
    const outcomeS outcome = build(driverOnlyDocument(""));
    EXPECT_EQ(outcome.answer, 1);
    EXPECT_FALSE(m_options.catalogueConnection.isValid()) << "kept as the entry does it";
    EXPECT_EQ(pings(), 0) << "so the build never pings the caller's catalogue";
    EXPECT_TRUE(m_options.input.applicationName.isEmpty());
    EXPECT_TRUE(m_options.out.errorText.isEmpty());
    // On success the result file takes the name from the options, replacing the marker that a
    // failure leaves in place.
    EXPECT_EQ(m_resultFile.toUtf8(), m_options.out.lastPartFileName.toUtf8());
}

// Calls build3d directly, without createInternal3D around it, so the caller's options are not
// replaced and the connection set here is the one pinged.
TEST_F(build3dDriver, build3dPingsThroughTheCallersConnectionAndRunsBothHooks) {
    for (const char16_t* hook : {u"Before", u"After"}) {
        testctl::onHook(hook, [](const testctl::hookCallS&) { return kivocat::variantC(1); });
    }
    metaObjectC tree = parsedTree(driverOnlyDocument(setting("AppBeforeCreate", "Before") +
                                                     setting("AppAfterCreate", "After")));
    nxCreation3dS creation = nxCreation3dS::createForLocal();
    creation.catalogueConnection = connection();
    localData3dC ctrl(creation);
    // Set before the build, because the closing note looked for below is logged at level 5000.
    const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 5000);
    markLog();
    EXPECT_EQ(build3d(tree.getNodeHandle(), &ctrl), 1);
    EXPECT_EQ(pings(), 2) << "once before the set-up, once for the document node";
    const std::vector<testctl::hookRunS> runs = testctl::hooksRun();
    // Asserted, not just expected, because the two entries are indexed next.
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0].code, u"Before");
    EXPECT_EQ(runs[1].code, u"After");
    const std::vector<std::string> notes = linesAt(5000);
    EXPECT_NE(std::find(notes.begin(), notes.end(), "-------------3D creation finished-----------"),
              notes.end());
    // The after-create hook reads its option after the commands: it is not told as unread.
    for (const std::string& note : notes) {
        EXPECT_EQ(note.find("is read by nothing"), std::string::npos) << note;
    }
    EXPECT_FALSE(nxInspect::stoplight()) << "build3d itself leaves the indicator alone";
}

} // namespace
