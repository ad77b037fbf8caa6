// Tests of the PART command on the main road: a part made from its template and saved in the
// pool between the document hooks, with its identity and description; a second conversion that
// finds the part and builds nothing; the stops of the command; and the build into NX's work part
// with simplifyAssemblies.

#include "buildercommon/ugPartAttrC.h"

#include "vormlib/ugattributes.h"

#include "proxies/getActiveScriptingRoot.h"
#include "proxy/OnlineScriptingRoot.h"

#include "link/resourceText.h"

#include "runtime/com/mzComEngine.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "kivocat/ScriptObject.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "partCommandFixture.h"

namespace {

using namespace partCommandTest;
using partBuildTest::convertNeutralText;
namespace fs = std::filesystem;
namespace testctl = kivocat::testctl;

// Fetches the expected message through the resource lookup, so the checks do not depend on a
// literal copy of the wording.
std::string translated(const char* key) {
    return KivoCadComm::translateResourceText(mzComStringC(key)).toUtf8();
}

class partCommand : public partCommandTestC {};

TEST_F(partCommand, aNewPartIsSavedInThePoolBetweenItsHooksWithIdentityAndDescription) {
    // At 200 characters the description is well above the 131 that are kept, so the cut must
    // really take place.
    const std::string description(200, 'd');
    const std::string attributes = "CREAOPTATTRMAP(PAIR(CREAOPTATTRMAPKEY(\"PART\") "
                                   "EXTATTRLIST(EXTATTRSTR(NAME(\"MAKER\") VALUE(\"ACME\")))))";
    const std::string text =
        partText(partSettings("block.prt") + build3dTest::setting("FileDescription", description),
                 "", attributes);
    const partBuildTest::convertedPartS built = convertNeutralText(text, pool());
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const std::string saved = (fs::path(pool()) / "block.prt").string();
    EXPECT_EQ(built.lastPartFileName, saved);
    EXPECT_TRUE(fs::is_regular_file(saved));
    // The whole list is compared, so a hook that runs twice or out of turn fails too. The
    // application hooks enclose those of the document: AppAfterCreate comes last, although the
    // fixture's key list has it second.
    EXPECT_EQ(hooksRun(), (std::vector<std::string>{"AppBeforeCreate", "DocBeforeCreate",
                                                    "DocAfterCreate", "DocBeforeSave", "DocOnSave",
                                                    "DocAfterSave", "AppAfterCreate"}));
    ASSERT_NE(built.reopened, nullptr);
    const tag_t part = built.reopened->Tag();
    // The text has no content of its own, so the volume of 40 * 20 * 10 = 8000 can only come from
    // the seed's block.
    EXPECT_NEAR(partBuildTest::solidVolume(part), 8000.0, 1e-6 * 8000.0) << "the template's body";
    ugPartAttrC identity(1);
    // The identity is read from the reopened part, which shows that it was set before the save and
    // not only on the part in memory.
    ASSERT_EQ(getKivoAttr(part, identity), 1);
    mzComStringC ident;
    EXPECT_EQ(getMIdent(identity, &ident, nullptr).toUtf8(), "KIVO-4711");
    const std::vector<nxstandin::inspect::attributeInfoC> written =
        nxstandin::inspect::attributes(part);
    EXPECT_NE(std::find_if(written.begin(), written.end(),
                           [](const auto& a) {
                               return a.title == "MAKER" &&
                                      a.values == std::vector<std::string>{"ACME"};
                           }),
              written.end())
        << "the attributes of the creation options";
    const std::string fileText = nxstandin::inspect::partFileText(part);
    // The quotes on both sides are part of the search. With the closing one right behind the 131st
    // character, a description that was cut later, or not at all, would not match.
    EXPECT_NE(fileText.find("\"" + description.substr(0, 131) + "\""), std::string::npos)
        << "the description is cut to 131 characters";
}

// The display calls of the command are traced and reported under the texts of their own: the
// constants as NX's values in the trace, by name in the report.
TEST_F(partCommand, theDisplayCallsCarryTheirTraceAndReportTexts) {
    // The failing call makes the command write its report, which the second half of the test
    // reads. The build still has to answer 1, so a view that cannot be fitted does not stop the
    // part.
    nxstandin::testctl::failNext("UF_VIEW_fit_view", 990001);
    markLog();
    const partBuildTest::convertedPartS built =
        convertNeutralText(partText(partSettings("traced.prt")), pool());
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const std::vector<std::string> traced = linesAt(5000);
    // These are compared as whole lines, so the uneven blanks inside the brackets are part of the
    // expected text and must not be tidied.
    for (const char* call : {"UF_DISP_set_display((0))", "UF_DISP_set_display( (1) )",
                             "UF_VIEW_fit_view( ((tag_t)0), 1.0 )"}) {
        EXPECT_NE(std::find(traced.begin(), traced.end(), std::string("Enter Call ") + call),
                  traced.end())
            << call;
    }
    const std::vector<std::string> reported = linesAt(40000);
    EXPECT_NE(std::find_if(reported.begin(), reported.end(),
                           [](const std::string& line) {
                               // The call is looked for inside the line, because the report may
                               // carry other text around it. Here the tag appears as NULL_TAG,
                               // where the trace has ((tag_t)0).
                               return line.find("UF_VIEW_fit_view( NULL_TAG, 1.0 )") !=
                                      std::string::npos;
                           }),
              reported.end())
        << "the report names the call as written";
}

// A description NX refuses to set is a loss told at its creation option: the part file does not
// carry it; with no description asked for, nothing is lost and nothing told.
TEST_F(partCommand, aDescriptionNXRefusesIsALossToldAtItsOption) {
    struct caseS {
        const char* label;
        const char* file;
        std::string settings;
        bool told;
    };
    const caseS cases[] = {
        {"a description", "described.prt", build3dTest::setting("FileDescription", "A block"),
         true},
        {"no description", "undescribed.prt", "", false},
    };
    // The text breaks off after the opening bracket because NX's own reason follows there; the
    // check further down tests only how the entry ends.
    const std::string lost = "Msg   =The description \"A block\" (FileDescription) is not set on "
                             "the part file: NX refused it (";
    for (const caseS& c : cases) {
        // The failure is armed in both cases. Without a description it must have no effect, so a
        // command that set an empty description anyway would report a loss and fail the second
        // case.
        nxstandin::testctl::failNext("UF_PART_set_description", 990001);
        markLog();
        const partBuildTest::convertedPartS built =
            convertNeutralText(partText(partSettings(c.file) + c.settings), pool());
        ASSERT_EQ(built.answer, 1) << c.label << ": " << built.errorText;
        const std::vector<std::string> lines = linesAt(5000);
        const auto told = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a test for a prefix.
            return line.rfind(lost, 0) == 0;
        });
        // This must stop the test on a mismatch, since the lines below dereference the iterator
        // whenever a message is expected.
        ASSERT_EQ(told != lines.end(), c.told) << c.label;
        if (c.told) {
            // One log entry spans two lines of text here, the message and the place in the model,
            // so the line break is part of the comparison.
            EXPECT_TRUE(told->ends_with(")\nat line 1: CREAOPTSET")) << c.label << ": " << *told;
            // The loss mark is expected in the entry right behind the message, so there must be
            // one before it is read.
            ASSERT_NE(told + 1, lines.end()) << c.label;
            EXPECT_EQ(*(told + 1), "Loss  =1") << c.label << ": marked as a loss";
        }
    }
}

// The NX calls of the steps that name the command's own variables are traced under the texts
// the command writes them with; the work part's tag is traced with its result.
TEST_F(partCommand, theNxCallsAreTracedUnderTheCommandsOwnTexts) {
    // Kept in one place because it is used twice: for the entry into the call, and for the return
    // line that carries the tag.
    const std::string tagCall = "UF_PART_ask_part_tag( ( char* )Str2NXStr( "
                                "ctrl->options.out.lastPartFileName ).GetUTF8Text() )";
    struct caseS {
        const char* label;
        std::string settings;
        // Such a case needs a saved work part in the session and must not reopen the result, as
        // that would close every part.
        bool intoWorkPart;
        std::vector<std::string> calls;
    };
    const caseS cases[] = {
        {"the description",
         build3dTest::setting("FileDescription", "A block"),
         false,
         {"UF_PART_set_description(ugPart.ugActivePart, "
          "Str2NXStr(fileDescription).GetUTF8Text())"}},
        {"parameters removed",
         build3dTest::setting("removeParameters", "1"),
         false,
         {"UF_MODL_delete_body_parms( bodyList )"}},
        {"into the work part",
         build3dTest::setting("simplifyAssemblies", "1"),
         true,
         {"UF_PART_ask_part_name( actPart, ugFileName )", tagCall}},
    };
    int run = 0;
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        // The reset must come before the work part is made, so that the part belongs to the
        // session the build runs in.
        nxstandin::testctl::resetSession();
        const tag_t work = c.intoWorkPart ? newSavedPart("assembly.prt") : NULL_TAG;
        markLog();
        // The running number gives every case a new file name. With a name already in the pool the
        // command would find that part and build nothing, and the calls looked for would not be
        // made.
        const partBuildTest::convertedPartS built = convertNeutralText(
            partText(partSettings("traced" + std::to_string(++run) + ".prt") + c.settings), pool(),
            !c.intoWorkPart);
        ASSERT_EQ(built.answer, 1) << built.errorText;
        const std::vector<std::string> traced = linesAt(5000);
        // The whole line has to match, so an additional argument or a changed blank in the traced
        // text counts as a failure.
        const auto wasTraced = [&traced](const std::string& line) {
            return std::find(traced.begin(), traced.end(), line) != traced.end();
        };
        for (const std::string& call : c.calls) {
            EXPECT_TRUE(wasTraced("Enter Call " + call)) << call;
        }
        if (c.intoWorkPart) {
            // The return line ends in the tag as a number, which ties the traced call to the very
            // work part made above.
            EXPECT_TRUE(wasTraced("Leave Call " + tagCall + " -> " + std::to_string(work)))
                << "the tag is the call's result";
        }
    }
}

TEST_F(partCommand, aSecondConversionFindsThePartAndRebuildsNothing) {
    struct caseS {
        const char* label;
        bool closeBetween; // the part lies in the pool unloaded
    };
    // The two cases differ in where the part can be found: in the session, or only as a file in
    // the pool. The names again1.prt and again2.prt keep them from finding each other's part.
    for (const caseS c : {caseS{"still loaded", false}, caseS{"in the pool, closed", true}}) {
        nxstandin::testctl::resetSession();
        const std::string text =
            partText(partSettings(std::string("again") + (c.closeBetween ? "1" : "2") + ".prt"));
        const partBuildTest::convertedPartS first = convertNeutralText(text, pool(), false);
        ASSERT_EQ(first.answer, 1) << c.label << ": " << first.errorText;
        // The file is dated back by an hour, so that a rewrite is certain to show. Two saves in
        // quick succession could otherwise carry the same time on a coarse file system.
        const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::hours(1);
        fs::last_write_time(first.lastPartFileName, old);
        if (c.closeBetween) {
            NXOpen::Session::GetSession()->Parts()->CloseAll(true);
        }
        // The features can be counted only while the part is loaded. In the closed case the 0 is a
        // filler, and the comparison at the end is skipped.
        const int featuresBefore =
            c.closeBetween
                ? 0
                : static_cast<int>(nxstandin::inspect::features(
                                       UF_PART_ask_part_tag(first.lastPartFileName.c_str()))
                                       .size());
        // Taken after the first conversion, so its document hooks are not counted for the second.
        const size_t mark = hookMark();
        const partBuildTest::convertedPartS second = convertNeutralText(text, pool(), false);
        ASSERT_EQ(second.answer, 1) << c.label << ": " << second.errorText;
        EXPECT_EQ(second.lastPartFileName, first.lastPartFileName) << c.label;
        // The application hooks run even when nothing is built; those of the document belong to
        // making and saving a part and must stay away.
        EXPECT_EQ(hooksRun(mark), (std::vector<std::string>{"AppBeforeCreate", "AppAfterCreate"}))
            << c.label << ": no document hook";
        EXPECT_EQ(fs::last_write_time(first.lastPartFileName), old)
            << c.label << ": the file is not rewritten";
        const tag_t part = UF_PART_ask_part_tag(first.lastPartFileName.c_str());
        // Finding the part has to leave it loaded, also when it lay closed in the pool before.
        ASSERT_NE(part, NULL_TAG) << c.label;
        if (!c.closeBetween) {
            EXPECT_EQ(static_cast<int>(nxstandin::inspect::features(part).size()), featuresBefore)
                << c.label << ": nothing rebuilt";
        }
    }
}

TEST_F(partCommand, eachStopOfTheCommandGivesItsText) {
    const std::string poolFile = file("pool-file");
    // A plain file at the pool's path keeps a folder from being created there.
    std::ofstream(poolFile) << "not a folder";
    struct caseS {
        const char* label;
        std::string settings;
        bool teamcenter;
        // When set, the exchange service is taken away, so that the hook named in the settings
        // cannot run. The remaining cases name no hook and stop for other reasons.
        bool noExchange;
        std::string pool;
        std::string expected; // part of the error text
    };
    const caseS cases[] = {
        {"a file name of one character (Teamcenter keeps it as given)",
         build3dTest::setting("FileName", "a"), true, false, pool(), translated("Msg_offline_005")},
        {"an empty file name becomes \".\"", build3dTest::setting("FileName", ""), false, false,
         pool(), translated("Msg_offline_005")},
        {"a pool that is a file", build3dTest::setting("FileName", "block.prt"), false, false,
         poolFile, "Unable to create pool folder at '" + poolFile + "'. Aborting export."},
        {"DocBeforeCreate could not run",
         build3dTest::setting("FileName", "block.prt") +
             build3dTest::setting("TemplateName", seed()) +
             build3dTest::setting("DocBeforeCreate", "DocBeforeCreate"),
         false, true, pool(),
         "Stop in DocBeforeCreate. Datei: " + (fs::path(pool()) / "block.prt").string()},
    };
    for (const caseS& c : cases) {
        nxstandin::testctl::resetSession();
        nxstandin::testctl::setTeamcenterActive(c.teamcenter);
        if (c.noExchange) {
            testctl::absent(u"iface.xchgservice");
        }
        // The settings are passed as they stand, without the fixture's usual ones, so each case
        // contains only what leads to its stop.
        const partBuildTest::convertedPartS built =
            convertNeutralText(partText(c.settings), c.pool, false);
        // The service and the Teamcenter switch are put back before anything is checked, so the
        // next case or test does not inherit them.
        testctl::present(u"iface.xchgservice");
        nxstandin::testctl::setTeamcenterActive(false);
        // Each of these stops must reach the caller as an exception; an ordinary answer of 0 would
        // not be enough.
        EXPECT_TRUE(built.threw) << c.label;
        EXPECT_NE(built.errorText.find(c.expected), std::string::npos)
            << c.label << ": " << built.errorText;
        EXPECT_EQ(built.errorText.find("Fehler in "), std::string::npos)
            << c.label << ": the source location stays in the log: " << built.errorText;
        EXPECT_EQ(built.errorText.find('%'), std::string::npos)
            << c.label << ": every placeholder filled: " << built.errorText;
    }
}

// The file name is model text: a name that climbs out of the pool, or whose file in the pool
// links to somewhere else, stops the part with a text naming both, and nothing is written
// outside; an unusual but harmless name is saved in the pool.
TEST_F(partCommand, aFileNameThatLeavesThePoolStopsThePartAndWritesNothingOutside) {
    // The folder has to exist before the link can be placed in it.
    fs::create_directories(pool());
    const std::string outside = file("outside.prt");
    std::ofstream(outside) << "not a part";
    // The name linked.prt looks harmless as text. Only following the link shows that the file lies
    // outside, so a check of the name alone would let it through.
    fs::create_symlink(outside, fs::path(pool()) / "linked.prt");
    // Lists the folder that holds the pool, which is where an escaped file would land. The names
    // are sorted because a directory is read in no fixed order, and the list is taken once more
    // after the builds.
    const auto folderBefore = [this] {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(pool()).parent_path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = folderBefore();
    // The second name first goes down into sub and then up twice: the first step leads back to the
    // pool, the second out of it. A check that looks only at the start of the name would miss it.
    for (const char* name : {"../escape.prt", "sub/../../escape.prt", "linked.prt"}) {
        nxstandin::testctl::resetSession();
        const partBuildTest::convertedPartS built =
            convertNeutralText(partText(partSettings(name)), pool(), false);
        EXPECT_TRUE(built.threw) << name;
        EXPECT_NE(built.errorText.find("file name '" + std::string(name) +
                                       "' leaves the target folder '" + pool() + "'"),
                  std::string::npos)
            << name << ": " << built.errorText;
    }
    EXPECT_EQ(folderBefore(), before) << "nothing new beside the pool";
    std::ifstream linked(outside);
    // The list of names would not reveal that the link's target had been overwritten, so its
    // content is compared as well.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(linked), {}), "not a part");

    nxstandin::testctl::resetSession();
    // Blanks in a name are no reason to refuse it, so the check must not be stricter than the
    // folder rule demands.
    const partBuildTest::convertedPartS built =
        convertNeutralText(partText(partSettings("Flansch DN 50.prt")), pool(), false);
    ASSERT_EQ(built.answer, 1) << built.errorText;
    EXPECT_EQ(built.lastPartFileName, (fs::path(pool()) / "Flansch DN 50.prt").string());
    EXPECT_TRUE(fs::is_regular_file(built.lastPartFileName));
}

// Under Teamcenter the alternate representation's name names one representation of the item: a
// name with a folder part or a ".." would reach another item's part, and stops the part.
TEST_F(partCommand, anAlternateRepresentationNameThatLeavesTheItemStopsThePart) {
    struct caseS {
        const char* altRepName;
        bool refused;
    };
    const caseS cases[] = {
        {"../../0000101/A", true}, {"sub/simple", true}, {"..", true}, {"Flansch DN 50", false}};
    for (const caseS& c : cases) {
        nxstandin::testctl::resetSession();
        nxstandin::testctl::setTeamcenterActive(true);
        // The pool is left empty, so no PoolPath is set and the name alone decides which item is
        // meant.
        const partBuildTest::convertedPartS built =
            convertNeutralText(partText(build3dTest::setting("FileName", "@DB/0000700/A") +
                                        build3dTest::setting("TC_useItemAltRep", "1") +
                                        build3dTest::setting("TC_ItemAltRepName", c.altRepName)),
                               "", false);
        nxstandin::testctl::setTeamcenterActive(false);
        const std::string refusal =
            "alternate representation name '" + std::string(c.altRepName) + "' leaves the";
        // For the harmless name only the absence of the refusal is checked. Whether that build
        // succeeds is left open, and its error text is shown if the check fails.
        EXPECT_EQ(built.errorText.find(refusal) != std::string::npos, c.refused)
            << c.altRepName << ": " << built.errorText;
        if (c.refused) {
            EXPECT_TRUE(built.threw) << c.altRepName;
        }
    }
}

TEST_F(partCommand, simplifyAssembliesBuildsIntoTheWorkPartAndNamesIt) {
    const std::string settings =
        partSettings("block.prt") + build3dTest::setting("simplifyAssemblies", "1");
    const partBuildTest::convertedPartS alone = convertNeutralText(partText(settings), pool());
    // The session has no work part at this point, and the command must stop instead of falling
    // back on a part of its own.
    EXPECT_TRUE(alone.threw);
    EXPECT_NE(alone.errorText.find("simplifyAssemblies: NX has no work part"), std::string::npos)
        << alone.errorText;

    nxstandin::testctl::resetSession();
    // The work part must be made after the reset and before the build, which takes it as the
    // target of its content.
    const tag_t work = newSavedPart("assembly.prt");
    const size_t mark = hookMark();
    // The result is not reopened, because that would close every part and the question about the
    // work part below would have no meaning.
    const partBuildTest::convertedPartS built =
        convertNeutralText(partText(settings), pool(), false);
    ASSERT_EQ(built.answer, 1) << built.errorText;
    EXPECT_EQ(built.lastPartFileName, file("assembly.prt")) << "the part the content went into";
    // The settings still name block.prt, but with simplifyAssemblies that name must not lead to a
    // file in the pool.
    EXPECT_FALSE(fs::exists(fs::path(pool()) / "block.prt")) << "nothing saved";
    EXPECT_EQ(UF_ASSEM_ask_work_part(), work);
    const std::vector<std::string> hooks = hooksRun(mark);
    // Without a save its hook must not run either. The hooks are counted from the mark, so those
    // of the first attempt do not matter.
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "DocBeforeSave"), 0);
}

TEST_F(partCommand, theActiveScriptingRootIsTheRegisteredNativeRootItself) {
    const ProxyPtrT<KivoCadProxies::UGNX::OnlineScriptingRoot> native =
        KivoCadProxies::UGNX::OnlineScriptingRoot::InitInstance();
    ASSERT_TRUE(native);
    // The pointers are compared after the cast to the common base, so equality means the same
    // object and not just an equal one.
    EXPECT_EQ(getActiveScriptingRoot().get(),
              static_cast<KivoCadProxies::cadScriptingRootC*>(native.get()))
        << "no wrapper around this module's own root";
    KivoCadProxies::UGNX::OnlineScriptingRoot::Teardown();
    // The local pointer still holds the root here, so the empty answer comes from the teardown and
    // not from the object having gone.
    EXPECT_FALSE(getActiveScriptingRoot());
}

TEST_F(partCommand, theActiveScriptingRootIsToldOfTheNewDocument) {
    // The test needs an empty start: with a root left over from elsewhere, the one registered
    // below might not be the one that is told.
    EXPECT_FALSE(getActiveScriptingRoot()) << "none registered";
    // The handler keeps a reference to this list, so the list is declared before the root and
    // outlives it.
    std::vector<std::string> documents;
    kivocat::objectRefC root = kivocat::makeObject(u"ugnxroot");
    root->method(
        u"GetDocumentByName",
        [&documents](kivocat::callS& call) {
            // Only the name is recorded, and an empty result is returned, so the build must get by
            // without a document object in reply.
            documents.push_back(mzComStringC::fromUtf16(call.textArg(0).c_str()).toUtf8());
            return kivocat::variantC();
        },
        1);
    const mzIDispatchC script(static_cast<mzIDispatch*>(root.get()));
    int32_t cookie = 0;
    // The cookie is the only means of taking the registration back, so the test stops here if
    // registering fails.
    ASSERT_EQ(registerRunningObject(script.get(), "iface.ugnx", 0, &cookie), 0U);
    EXPECT_TRUE(getActiveScriptingRoot());
    // The registration is revoked right after the build and before its result is checked, so a
    // failing check cannot leave the root behind for later tests.
    const partBuildTest::convertedPartS built =
        convertNeutralText(partText(partSettings("told.prt")), pool(), false);
    (void)revokeRunningObject(cookie);
    ASSERT_EQ(built.answer, 1) << built.errorText;
    // The list must hold exactly one entry, so the root is told once, and with the full path of
    // the saved file.
    EXPECT_EQ(documents, std::vector<std::string>{built.lastPartFileName});
}

TEST_F(partCommand, underTeamcenterTheLockingPolicyDecidesWhetherThePartIsCheckedIn) {
    struct caseS {
        const char* policy;
        size_t partCheckins; // by the command, besides the driver's check-in of a new item
    };
    const caseS cases[] = {{"ManualPlusPlus", 1}, {"autocheckinclose", 1}, {"Manual", 0}};
    int item = 500;
    for (const caseS& c : cases) {
        nxstandin::testctl::resetSession();
        nxstandin::testctl::setTeamcenterActive(true);
        // The policy is set after the reset and before the build, so that each case runs under its
        // own value.
        nxstandin::testctl::setCustomerDefault("UGMGR_LockingPolicy", std::string(c.policy));
        (void)nxstandin::testctl::makePdmItem("SEED01", "A", {{"TITLE", "Seed"}});
        // The counter gives each case an item not used before: @DB/000500/A, then 501 and 502. The
        // expected count relies on this, since the driver checks in an item only when it is new.
        const std::string fileName = "@DB/000" + std::to_string(item++) + "/A";
        const partBuildTest::convertedPartS built =
            convertNeutralText(partText(build3dTest::setting("FileName", fileName) +
                                        build3dTest::setting("TemplateName", "@DB/SEED01/A")),
                               "", false);
        nxstandin::testctl::setTeamcenterActive(false);
        ASSERT_EQ(built.answer, 1) << c.policy << ": " << built.errorText;
        const std::vector<nxstandin::inspect::pdmCheckinInfoC> checkins =
            nxstandin::inspect::pdm().checkins;
        // The one added is the driver's check-in of the new item. ManualPlusPlus thus comes to 2
        // and Manual to 1.
        EXPECT_EQ(checkins.size(), c.partCheckins + 1) << c.policy;
        // The count above is only an EXPECT and does not stop the test, so an empty list has to be
        // ruled out before its first entry is read.
        if (c.partCheckins == 1 && !checkins.empty()) {
            EXPECT_EQ(checkins[0].flags, (std::vector<bool>{true, true, false})) << c.policy;
        }
    }
}

} // namespace
