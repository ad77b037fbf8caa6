// Tests of opening, loading and saving parts locally and under Teamcenter: the answers of the
// conditional open with its warnings and the SynchroniseOnLoad preference, the existence test of
// part files and encoded names, the save under the option scope, and the questions about parts.
#include "vormlib/ugpart.h"

#include "vormlib/nxSettingsC.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "metaTestSupport.h"
#include "vormlibFixture.h"

namespace {

using vormlibTest::text;

NXOpen::PartCollection* parts() {
    return NXOpen::Session::GetSession()->Parts();
}

// A document whose creation options hold the settings given as (KEY, VAL) pairs, keys kept as
// written.
metaObjectC documentWith(const std::vector<std::pair<std::string, std::string>>& settings) {
    // Keys and values go between the quotes unescaped, so a double quote in a setting would end
    // its text early. One pair gives PART(CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY("SYNCHRONISEONLOAD")
    // VAL("1")) ))); an empty list leaves CREAOPTSETS() with nothing in it.
    std::string body;
    for (const auto& [key, value] : settings) {
        body += "CREAOPTSET(KEY(\"" + key + "\") VAL(\"" + value + "\")) ";
    }
    return metaTestSupport::parsed("PART(CREAOPTS(CREAOPTSETS(" + body + ")))");
}

// Adds to the common fixture the two ways of reading the trace, by warning lines or by one whole
// line, and two builders that leave part files on disk but closed, so that a test decides itself
// when they are loaded.
class ugpartTest : public vormlibTest::vormlibTestC {
protected:
    // The trace lines of the creation warnings written since the mark: "Level =..",
    // "Source=..", "Msg   =..".
    std::vector<std::string> warningLines() const {
        std::vector<std::string> out;
        for (const vormlibTest::lineS& line : lines()) {
            const std::string& t = line.text;
            // rfind with position 0 can match only at the start of the line, so this is a prefix
            // test; a line that merely contains "Source=" further on is not taken.
            if (t.rfind("Level =", 0) == 0 || t.rfind("Source=", 0) == 0 ||
                t.rfind("Msg   =", 0) == 0) {
                out.push_back(t);
            }
        }
        return out;
    }
    bool logged(const std::string& wanted) const {
        // Kept in one local vector so that begin and end belong to the same container. The
        // comparison is with the whole line, so a text with anything before or after it does not
        // count.
        const std::vector<vormlibTest::lineS> all = lines();
        return std::any_of(all.begin(), all.end(),
                           [&](const vormlibTest::lineS& line) { return line.text == wanted; });
    }
    // A saved part file of its own, closed again.
    std::string savedPart(const std::string& name) {
        NXOpen::BasePart* part = newPart(name);
        // Save hands over a status object that the caller owns; it is deleted unread, here and in
        // the other helpers.
        delete part->Save(false, false);
        part->Close(false, true);
        return file(name);
    }
    // An assembly file whose one child file is no longer a part file.
    std::string assemblyWithBrokenChild() {
        // The order matters: the child must be a readable part file while it is added as a
        // component, and both must be out of memory before the file is spoilt. Otherwise the next
        // open could take the loaded child and never meet the damaged one.
        const std::string child = savedPart("child.prt");
        NXOpen::BasePart* assembly = newPart("asm.prt");
        NXOpen::PartLoadStatus* status = nullptr;
        assembly->ComponentAssembly()->AddComponent(child, "", "CHILD", {0, 0, 0}, {}, -1, &status);
        delete status;
        delete assembly->Save(false, false);
        assembly->Close(true, true);
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the child already holds the wrong content when the assembly's name is returned.
        std::ofstream(child, std::ios::trunc) << "not a part file";
        return file("asm.prt");
    }
};

// Runs each row through condOpenPart and through loadPart, which answer the same situation
// differently. condOpenPart gives 2 for a part already loaded, 1 for one it opened, 0 for not
// found and -1 for a local open that threw; loadPart gives an error code. An exception from a
// vault open counts as 0, not -1.
TEST_F(ugpartTest, condOpenPartAnswersWhatTheOpenFound) {
    const std::string partText = "Creation engine; Part file '";
    struct caseS {
        const char* label;
        bool teamcenter;
        std::string name;
        const char* openFailure; // the NX Open call that throws, "" for none
        // The answer of condOpenPart. An assembly whose child could not be loaded still counts as
        // opened: the row expects 1 together with a warning of level 50.
        int32_t expected;
        int32_t loadError; // what loadPart reports for the same name
        std::string level; // "" for no warning
        std::string message;
    };
    // The item is made while Teamcenter is on; the mode then goes off again for building the local
    // part files. Each row sets the mode it needs before its calls.
    nxstandin::testctl::setTeamcenterActive(true);
    nxstandin::testctl::makePdmItem("000123", "A", {{"TITLE", "Bracket"}});
    nxstandin::testctl::setTeamcenterActive(false);
    const std::string broken = assemblyWithBrokenChild();
    // clang-format off
    const caseS cases[] = {
        {"missing file",     false, file("missing.prt"),  "", 0, 1020001, "90", "File not found"},
        {"unloaded child",   false, broken,               "", 1, 990202,  "50", "not a part file"},
        {"already loaded",   false, file("work.prt"),     "", 2, 1020001, "",   ""},
        {"local exception",  false, savedPart("s.prt"),   "PartCollection::OpenBase",
                                                              -1, 990202, "0",
                                                              "not a part file: injected failure"},
        {"vault exception",  true,  "@DB/000123/A",       "PartCollection::OpenBase",
                                                              0, -1,     "90",
                                                              "Teamcenter object not found: injected failure"},
        {"vault item",       true,  "@DB/000123/A",       "", 1, 0,       "",   ""},
        {"no vault item",    true,  "@DB/000999/A",       "", 0, 1020001, "90", "File not found"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        nxstandin::testctl::setTeamcenterActive(c.teamcenter);
        for (bool viaLoadPart : {false, true}) {
            // Armed inside the inner loop, so that both the condOpenPart run and the loadPart run
            // meet the exception. The code follows the mode, and with it the message: 990703 gives
            // "Teamcenter object not found", 990202 "not a part file".
            if (*c.openFailure != '\0') {
                const int code = c.teamcenter ? 990703 : 990202;
                nxstandin::testctl::failNext(c.openFailure, code);
            }
            markLog();
            if (viaLoadPart) {
                // A start value that no row expects, so an error argument left unwritten fails the
                // comparison, also in the row that expects 0.
                int32_t error = 12345;
                (void)loadPart(text(c.name), error);
                EXPECT_EQ(error, c.loadError) << c.label;
            } else {
                // Starts as a non-null tag on purpose: in the rows expecting 0 or -1 the function
                // itself has to reset it to NULL_TAG.
                tag_t tag = 7;
                EXPECT_EQ(condOpenPart(text(c.name), text("cb"), 0, tag), c.expected) << c.label;
                EXPECT_EQ(tag != NULL_TAG, c.expected >= 1) << c.label;
                // A row without a level expects no warning lines at all. The row "missing file"
                // expects three in this order: "Level =90", the "Source=" line with the full file
                // name in quotes, and "Msg   =File not found".
                const std::vector<std::string> expected =
                    c.level.empty() ? std::vector<std::string>{}
                                    : std::vector<std::string>{"Level =" + c.level,
                                                               "Source=" + partText + c.name + "'",
                                                               "Msg   =" + c.message};
                EXPECT_EQ(warningLines(), expected) << c.label;
            }
            // Closes what this run opened, because the second run and later rows need the part
            // unloaded; a part left open would turn the expected 1 into 2. work.prt is the
            // fixture's own part and stays open.
            if (c.expected >= 1 && c.name != file("work.prt")) {
                parts()->FindObject(c.name)->Close(true, true);
            }
        }
    }
}

TEST_F(ugpartTest, condOpenPartOfALoadedPartTouchesNeitherThePreferenceNorTheDisk) {
    nxstandin::testctl::setTeamcenterActive(true);
    // The session holds 3 while the document below asks for 1, so applying the document's setting
    // would be a real change.
    vormlibTest::pdmPreferences()->SetSynchroniseOnLoad(
        static_cast<NXOpen::Preferences::SessionPdm::SynchroniseOnLoadType>(3));
    nxstandin::testctl::recordCalls(true);
    const metaObjectC document = documentWith({{"SYNCHRONISEONLOAD", "1"}});
    tag_t tag = NULL_TAG;
    // work.prt was never written: a look at the disk would not find it.
    EXPECT_EQ(condOpenPart(text(file("work.prt")), text(""), document.getNodeHandle(), tag), 2);
    EXPECT_EQ(tag, workPart());
    EXPECT_EQ(vormlibTest::pdmPreferences()->SynchroniseOnLoad(), 3);
    const std::vector<std::string> calls = nxstandin::inspect::callJournal();
    // Reading 3 afterwards would also fit a set followed by a restore. The empty count in the
    // journal rules that out: the preference was not written even for a moment.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SessionPdm::SetSynchroniseOnLoad"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "UF_UGMGR_decode_part_file_name"), 0);
}

// Three things are checked for each document: the value during the load, the order of the calls,
// and the value afterwards. A document with no setting, or with an empty one, loads under 0 and
// does not keep the session's value.
TEST_F(ugpartTest, aTeamcenterLoadRunsUnderTheDocumentsSynchroniseOnLoadAndRestoresIt) {
    using syncT = NXOpen::Preferences::SessionPdm::SynchroniseOnLoadType;
    nxstandin::testctl::setTeamcenterActive(true);
    nxstandin::testctl::makePdmItem("000123", "A", {{"TITLE", "Bracket"}});
    struct caseS {
        const char* label;
        std::vector<std::pair<std::string, std::string>> settings;
        int32_t wanted;
    };
    const caseS cases[] = {
        {"no setting", {}, 0},
        {"setting 1", {{"SYNCHRONISEONLOAD", "1"}}, 1},
        {"empty setting", {{"SYNCHRONISEONLOAD", ""}}, 0},
    };
    for (const caseS& c : cases) {
        // 2 differs from the wanted value of each row (0, 1, 0), so the load has to change the
        // preference and put it back every time.
        vormlibTest::pdmPreferences()->SetSynchroniseOnLoad(static_cast<syncT>(2));
        const metaObjectC document = documentWith(c.settings);
        nxstandin::testctl::recordCalls(true);
        // The journal may still hold calls of earlier rows. Its length is noted after the
        // preference was set above, so what lies past the mark comes from condOpenPart alone.
        const size_t journalMark = nxstandin::inspect::callJournal().size();
        markLog();
        tag_t tag = NULL_TAG;
        EXPECT_EQ(condOpenPart(text("@DB/000123/A"), text(""), document.getNodeHandle(), tag), 1)
            << c.label;
        EXPECT_EQ(vormlibTest::pdmPreferences()->SynchroniseOnLoad(), 2) << c.label << ": restored";
        EXPECT_TRUE(logged("original value of SynchroniseOnLoad setting: 2")) << c.label;
        EXPECT_TRUE(logged("changed setting")) << c.label;
        std::vector<std::string> calls = nxstandin::inspect::callJournal();
        calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(journalMark));
        // Drops the other journal entries, leaving the two calls whose relative order is the
        // subject: set, open, set.
        std::erase_if(calls, [](const std::string& call) {
            return call != "SessionPdm::SetSynchroniseOnLoad" && call != "PartCollection::OpenBase";
        });
        const std::vector<std::string> expected = {"SessionPdm::SetSynchroniseOnLoad",
                                                   "PartCollection::OpenBase",
                                                   "SessionPdm::SetSynchroniseOnLoad"};
        EXPECT_EQ(calls, expected) << c.label << ": set for the open, then put back";
        EXPECT_EQ(nxstandin::inspect::pdm().synchroniseOnLoadAtLoads.back(), c.wanted)
            << c.label << ": the value the part was loaded under";
        nxstandin::testctl::recordCalls(false);
        // The next row opens the same item and expects 1, which it would not get for a part still
        // loaded.
        parts()->FindObject("@DB/000123/A")->Close(true, true);
    }
}

// The second argument of ugFileExists chooses between a look for a file and a question to
// Teamcenter. Besides 1 and 0 there are two negative answers: -1 for an item revision without
// attributes and -2 for an item that exists without the revision asked for. A caller testing for
// non-zero would take both as found.
TEST_F(ugpartTest, ugFileExistsTellsFilesAndTeamcenterItemsApart) {
    nxstandin::testctl::setTeamcenterActive(true);
    nxstandin::testctl::makePdmItem("000123", "A", {{"TITLE", "Bracket"}});
    nxstandin::testctl::makePdmItem("000124", "A", {});
    const std::string present = savedPart("present.prt");
    struct caseS {
        const char* label;
        std::string name;
        int32_t teamcenter;
        int32_t expected;
    };
    // clang-format off
    const caseS cases[] = {
        {"local file",            present,             0, 1},
        {"no local file",         file("absent.prt"),  0, 0},
        {"item with attributes",  "@DB/000123/A",      1, 1},
        {"item without",          "@DB/000124/A",      1, -1},
        {"revision missing",      "@DB/000123/B",      1, -2},
        {"no item",               "@DB/000999/A",      1, 0},
    };
    // clang-format on
    for (const caseS& c : cases) {
        EXPECT_EQ(ugFileExists(text(c.name), c.teamcenter), c.expected) << c.label;
    }
    // Checked after the whole table, so the answers 0, -1 and -2 have all been given without a
    // message by then.
    EXPECT_EQ(nxstandin::inspect::listing(), "") << "only an invalid name is echoed";
    EXPECT_EQ(ugFileExists(text("@DB/x"), 1), 0);
    EXPECT_NE(
        nxstandin::inspect::listing().find("Invalid encoded file name for this operation: @DB/x"),
        std::string::npos)
        << nxstandin::inspect::listing();
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
}

TEST_F(ugpartTest, aPartiallyLoadedPartIsLoaded) {
    const std::string name = savedPart("partial.prt");
    EXPECT_FALSE(isPartLoaded(text(name)));
    nxstandin::testctl::setLoadMode(true);
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::BasePart* part = parts()->OpenBase(name, &status);
    delete status;
    // Makes sure that the part really is only partially loaded; with a full load the next check
    // would prove nothing.
    ASSERT_EQ(UF_PART_is_loaded(name.c_str()), UF_PART_PARTIALLY_LOADED);
    EXPECT_TRUE(isPartLoaded(text(name)));
    fullyLoadPart(part->Tag());
    EXPECT_EQ(UF_PART_is_loaded(name.c_str()), UF_PART_FULLY_LOADED);
    EXPECT_TRUE(isPartLoaded(text(name)));
    // An empty name is answered with false like an unloaded part; the difference shows only in the
    // listing.
    EXPECT_FALSE(isPartLoaded(text("")));
    EXPECT_FALSE(nxstandin::inspect::listing().empty())
        << "an NX error of the question is reported";
    nxstandin::testctl::setLoadMode(false);
}

TEST_F(ugpartTest, savePartAnswersNxsSaveStatus) {
    // Options without settings, so these saves run without changing a preference.
    const mDocumentCreationOptionsC none;
    EXPECT_EQ(savePart(none), 0);
    EXPECT_TRUE(logged("Executing part save procedure now..."));
    EXPECT_TRUE(logged("Save part procedure successful"));

    nxstandin::testctl::failNextSave(workPart());
    // A new mark, without which the "successful" line of the first save would still be found and
    // the negative check below would fail.
    markLog();
    const int32_t failed = savePart(none);
    EXPECT_EQ(failed, NX_ERR_PART_WRITE_FAILED) << "NX's status of the unsaved part";
    EXPECT_TRUE(logged("Save part procedure failed"));
    EXPECT_FALSE(logged("Save part procedure successful"));

    // With all parts closed there is no work part left, and savePart answers its own -1 instead of
    // a status from NX.
    parts()->CloseAll(true);
    markLog();
    EXPECT_EQ(savePart(none), -1);
    EXPECT_TRUE(logged("savePart: no work part"));
}

TEST_F(ugpartTest, savePartHoldsTheOptionScopeForTheSave) {
    using unpopulatedT = NXOpen::Preferences::SessionPdm::UnpopulatedBehaviourType;
    nxstandin::testctl::setTeamcenterActive(true);
    vormlibTest::pdmPreferences()->SetUnpopulatedBehaviour(static_cast<unpopulatedT>(4));
    metaObjectC document = documentWith({{"NXOPTION_01", "UnpopulatedBehaviour=2"}});
    // Recording starts after the preference was set to 4, so the two set calls expected below are
    // the change to 2 and the return to 4.
    nxstandin::testctl::recordCalls(true);
    mDocumentCreationOptionsC options(document.childByKey(mDocumentCreationOptionsC::keyword()), 0);
    EXPECT_EQ(savePart(options), 0);
    // The final value alone cannot tell whether the option was in force during the save; the order
    // in the journal below shows that BasePart::Save lies between the two changes.
    EXPECT_EQ(vormlibTest::pdmPreferences()->UnpopulatedBehaviour(), 4)
        << "restored after the save";
    std::vector<std::string> calls = nxstandin::inspect::callJournal();
    std::erase_if(calls, [](const std::string& call) {
        return call != "SessionPdm::SetUnpopulatedBehaviour" && call != "BasePart::Save";
    });
    const std::vector<std::string> expected = {"SessionPdm::SetUnpopulatedBehaviour",
                                               "BasePart::Save",
                                               "SessionPdm::SetUnpopulatedBehaviour"};
    EXPECT_EQ(calls, expected);
}

TEST_F(ugpartTest, closeAllChildrenUndisplaysThemWithoutAnUndoOrAMarkLeft) {
    const std::string child = savedPart("leaf.prt");
    NXOpen::BasePart* assembly = newPart("top.prt");
    NXOpen::PartLoadStatus* status = nullptr;
    assembly->ComponentAssembly()->AddComponent(child, "", "LEAF", {0, 0, 0}, {}, -1, &status);
    delete status;
    // Saved so that the assembly starts unmodified, which the assertion below confirms. Only then
    // does the later IsModified check say something about closeAllChildren.
    delete assembly->Save(false, false);
    ASSERT_FALSE(assembly->IsModified());
    delete parts()->SetDisplay(assembly, false, false);
    nxstandin::testctl::recordCalls(true);
    // The assembly is on display, and the call must have the same effect whether it gets the
    // assembly's tag or NULL_TAG.
    for (tag_t target : {assembly->Tag(), NULL_TAG}) {
        ASSERT_EQ(parts()->BaseDisplay(), assembly);
        EXPECT_EQ(closeAllChildren(target), 1);
        EXPECT_TRUE(nxstandin::inspect::undoMarks().empty()) << target;
        EXPECT_FALSE(assembly->IsModified()) << target;
        EXPECT_TRUE(isPartLoaded(text(child))) << "the child stays loaded";
    }
    // A copy taken before the piece part's call below, so the counts cover the two loop runs: one
    // mark set and one deleted in each, and none undone.
    const std::vector<std::string> calls = nxstandin::inspect::callJournal();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "BasePart::Undisplay"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "UF_UNDO_set_mark"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "UF_UNDO_undo_to_mark"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "UF_UNDO_delete_mark"), 2);
    // A piece part has no children to undisplay; its mark goes all the same.
    EXPECT_EQ(closeAllChildren(workPart()), 1);
    EXPECT_TRUE(nxstandin::inspect::undoMarks().empty());
}

TEST_F(ugpartTest, answersQuestionsAboutTheDisplayPartAndPieceParts) {
    NXOpen::BasePart* work = parts()->BaseWork();
    // A piece part is one without components: the fixture's part qualifies, and the assembly below
    // stops qualifying once a component has been added.
    EXPECT_TRUE(isPiecePart(work));
    const std::string child = savedPart("piece.prt");
    NXOpen::BasePart* assembly = newPart("holder.prt");
    NXOpen::PartLoadStatus* status = nullptr;
    assembly->ComponentAssembly()->AddComponent(child, "", "P", {0, 0, 0}, {}, -1, &status);
    delete status;
    EXPECT_FALSE(isPiecePart(assembly));

    EXPECT_FALSE(isDispReadOnly());
    nxstandin::testctl::setReadOnly(parts()->BaseDisplay()->Tag(), true);
    EXPECT_TRUE(isDispReadOnly());
    parts()->CloseAll(true);
    // Without a display part the answer is "read-only", so a caller that asks before writing is
    // held back.
    EXPECT_TRUE(isDispReadOnly()) << "no display part";
    EXPECT_EQ(partFileNameForOpen(text("a/b.prt")).toUtf8(), "a/b.prt");
}

} // namespace
