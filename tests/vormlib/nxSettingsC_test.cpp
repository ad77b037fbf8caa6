// Tests of the NX load and save option scope: which creation options it takes, when the save
// option applies, and that every preference it changed comes back, also after an exception.
#include "vormlib/nxSettingsC.h"

#include "NXOpen/NXException.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "metaTestSupport.h"
#include "vormlibFixture.h"

namespace {

using pdmT = NXOpen::Preferences::SessionPdm;

// Both preferences at values no option of these tests uses.
void presetPreferences() {
    // 7 and 8 differ from each other as well, so a scope that mixed up the two preferences when
    // restoring them would show.
    vormlibTest::pdmPreferences()->SetUnpopulatedBehaviour(
        static_cast<pdmT::UnpopulatedBehaviourType>(7));
    vormlibTest::pdmPreferences()->SetSynchroniseOnSave(
        static_cast<pdmT::SynchroniseOnSaveType>(8));
}

// Plain integers, so that the preset values 7 and 8 and the options' numbers can be compared and
// printed alike.
struct preferencesS {
    int unpopulated;
    int synchronise;
    bool operator==(const preferencesS&) const = default;
};

// Lets a failed comparison print as {2, 8} instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const preferencesS& p) {
    return out << "{" << p.unpopulated << ", " << p.synchronise << "}";
}

preferencesS preferences() {
    return {vormlibTest::pdmPreferences()->UnpopulatedBehaviour(),
            vormlibTest::pdmPreferences()->SynchroniseOnSave()};
}

// Starts each test with Teamcenter active, two items and both preferences preset, so that {7, 8}
// means "untouched" throughout.
class nxSettingsCTest : public vormlibTest::vormlibTestC {
protected:
    void SetUp() override {
        vormlibTestC::SetUp();
        nxstandin::testctl::setTeamcenterActive(true);
        // The first item has an attribute and the second has none. The rows with an empty save
        // option depend on just this difference.
        nxstandin::testctl::makePdmItem("000123", "A", {{"TITLE", "Bracket"}});
        nxstandin::testctl::makePdmItem("000124", "A", {});
        presetPreferences();
    }

    // The options of a document holding the settings given as (KEY, VAL), keys as written.
    mDocumentCreationOptionsC options(const std::vector<std::pair<std::string, std::string>>& s) {
        std::string body;
        for (const auto& [key, value] : s) {
            // The setting FILENAME with "@DB/x" becomes CREAOPTSET(KEY("FILENAME") VAL("@DB/x")).
            // Nothing is escaped, so a quote inside a key or value would break the text.
            body += "CREAOPTSET(KEY(\"" + key + "\") VAL(\"" + value + "\")) ";
        }
        // The parsed tree is kept in the fixture and not in a local, so it is still there while
        // the returned options are in use. The next call replaces it.
        m_document = metaTestSupport::parsed("PART(CREAOPTS(CREAOPTSETS(" + body + ")))");
        return mDocumentCreationOptionsC(
            m_document.childByKey(mDocumentCreationOptionsC::keyword()), 0);
    }

    metaObjectC m_document;
};

TEST_F(nxSettingsCTest, setsThePreferencesTheOptionsAskForWhileItLives) {
    struct caseS {
        const char* label;
        std::vector<std::pair<std::string, std::string>> settings;
        // The unpopulated behaviour first, then the save option, as they must stand while the
        // scope lives. A 7 or an 8 says that the row leaves that preference alone.
        preferencesS during;
    };
    // The save option depends on the item named by FILENAME. An empty value leaves 8 for the item
    // with attributes but gives 0 for the one without, and an item that does not exist leaves 8
    // even with a value. Option names match in any case, but the key does not: NxOption_01 is
    // passed over.
    const std::string withAttrs = "@DB/000123/A";
    const std::string withoutAttrs = "@DB/000124/A";
    // clang-format off
    const caseS cases[] = {
        {"unpopulated",           {{"NXOPTION_01", "UnpopulatedBehaviour=2"}},               {2, 8}},
        {"other name, any case",  {{"NXOPTION_01", "addDatasetToItemWithoutNxDataset=3"}},   {3, 8}},
        {"mixed-case key",        {{"NxOption_01", "UnpopulatedBehaviour=2"}},               {7, 8}},
        {"later wins",            {{"NXOPTION_01", "UnpopulatedBehaviour=2"},
                                   {"NXOPTION_02", "UnpopulatedBehaviour=5"}},               {5, 8}},
        {"empty value",           {{"NXOPTION_01", "UnpopulatedBehaviour="}},                {7, 8}},
        {"save, with attributes", {{"NXOPTION_02", "SynchroniseOnSave=1"},
                                   {"FILENAME", withAttrs}},                                 {7, 1}},
        {"save empty, with",      {{"NXOPTION_02", "SynchroniseOnSave="},
                                   {"FILENAME", withAttrs}},                                 {7, 8}},
        {"save empty, without",   {{"NXOPTION_02", "SynchroniseOnSave="},
                                   {"FILENAME", withoutAttrs}},                              {7, 0}},
        {"save, no item",         {{"NXOPTION_02", "SynchroniseOnSave=1"},
                                   {"FILENAME", "@DB/000999/A"}},                            {7, 8}},
        {"save, later wins",      {{"NXOPTION_02", "SynchroniseOnSave=1"},
                                   {"NXOPTION_03", "SynchroniseOnSave=2"},
                                   {"FILENAME", withAttrs}},                                 {7, 2}},
        {"both",                  {{"NXOPTION_01", "UnpopulatedBehaviour=2"},
                                   {"NXOPTION_02", "synchroniseonsave=1"},
                                   {"FILENAME", withAttrs}},                                 {2, 1}},
    };
    // clang-format on
    for (const caseS& c : cases) {
        {
            // The scope needs a name: an unnamed one would end at the semicolon, before the
            // preferences are compared. The options are a temporary and are gone after this line,
            // so the restoring cannot lean on them.
            const nxSettingsC scope(options(c.settings));
            EXPECT_EQ(preferences(), c.during) << c.label;
        }
        // Compared after the inner block has closed, when the destructor has run. Each row
        // therefore also starts from {7, 8} again.
        EXPECT_EQ(preferences(), (preferencesS{7, 8})) << c.label << ": restored";
    }
}

TEST_F(nxSettingsCTest, writesWhatItChangesAndRestores) {
    { const nxSettingsC scope(options({{"NXOPTION_01", "UnpopulatedBehaviour=2"}})); }
    std::vector<std::string> texts;
    for (const vormlibTest::lineS& line : lines()) {
        // The traced NX calls between them are not the scope's own lines.
        if (line.text.rfind("Enter Call ", 0) != 0 && line.text.rfind("Leave Call ", 0) != 0) {
            // What remains is the scope's own trace, from its construction to its end.
            texts.push_back(line.text);
        }
    }
    // The order matters: the original value is traced before the change, and the restoring names
    // that same 7. The text spells NxOption_01 in its own way, although the key given is
    // NXOPTION_01. No line speaks of the save option, which was not set.
    const std::vector<std::string> expected = {
        "nxSettings(..)",
        "Teamcenter is active and NxOption_01 is set: UnpopulatedBehaviour=2",
        "\t-> option=UnpopulatedBehaviour",
        "\t-> value=2",
        "original value of UnpopulatedBehaviour setting: 7",
        "changed setting",
        "~nxSettings(..)",
        "restoring UnpopulatedBehaviour setting to: 7",
        "restored setting",
    };
    EXPECT_EQ(texts, expected);
}

TEST_F(nxSettingsCTest, restoresWhenAnExceptionLeavesTheScope) {
    try {
        const nxSettingsC scope(options({{"NXOPTION_01", "UnpopulatedBehaviour=2"},
                                         {"NXOPTION_02", "SynchroniseOnSave=1"},
                                         {"FILENAME", "@DB/000123/A"}}));
        // Makes sure that both preferences were changed before the exception. Otherwise a scope
        // that did nothing would pass the comparison after the catch.
        ASSERT_EQ(preferences(), (preferencesS{2, 1}));
        throw std::runtime_error("build failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(preferences(), (preferencesS{7, 8}));

    // NX refuses the second override: the first one is put back before the error goes on.
    nxstandin::testctl::failNext("SessionPdm::SetSynchroniseOnSave", 990704);
    // An exception out of a constructor means that the object's own destructor does not run. The
    // first preference, already at 2 by then, must therefore be put back on the way out of the
    // constructor.
    EXPECT_THROW(const nxSettingsC scope(options({{"NXOPTION_01", "UnpopulatedBehaviour=2"},
                                                  {"NXOPTION_02", "SynchroniseOnSave=1"},
                                                  {"FILENAME", "@DB/000123/A"}})),
                 NXOpen::NXException);
    EXPECT_EQ(preferences(), (preferencesS{7, 8}));
}

TEST_F(nxSettingsCTest, withoutTeamcenterReadsAndChangesNothing) {
    nxstandin::testctl::setTeamcenterActive(false);
    // Recording covers the scope alone, so the calls made by the fixture's setup do not count
    // against it.
    nxstandin::testctl::recordCalls(true);
    {
        const nxSettingsC scope(options({{"NXOPTION_01", "UnpopulatedBehaviour=2"},
                                         {"NXOPTION_02", "SynchroniseOnSave=1"},
                                         {"FILENAME", "@DB/000123/A"}}));
    }
    // Must stop before the next line, because preferences() reads SessionPdm itself and could put
    // calls into the journal that the loop below forbids.
    nxstandin::testctl::recordCalls(false);
    EXPECT_EQ(preferences(), (preferencesS{7, 8}));
    for (const std::string& call : nxstandin::inspect::callJournal()) {
        // rfind from position 0 finds the text only at the very beginning, so npos means that the
        // call does not start with this prefix. Reading is ruled out along with changing.
        EXPECT_EQ(call.rfind("SessionPdm::", 0), std::string::npos) << call;
        EXPECT_EQ(call.rfind("UF_UGMGR_", 0), std::string::npos) << call;
    }
    // Nothing may be shown to the user either, even though the options do name a file.
    EXPECT_EQ(nxstandin::inspect::listing(), "");
}

TEST_F(nxSettingsCTest, anInvalidTargetNameIsEchoedAndLeavesTheSaveOptionAlone) {
    const struct {
        const char* label;
        std::vector<std::pair<std::string, std::string>> settings;
    } cases[] = {
        {"with a save option", {{"NXOPTION_02", "SynchroniseOnSave=1"}, {"FILENAME", "@DB/x"}}},
        {"without a save option",
         {{"NXOPTION_01", "UnpopulatedBehaviour=2"}, {"FILENAME", "@DB/x"}}},
    };
    for (const auto& c : cases) {
        // The listing grows from row to row. Searching from its present length on keeps the
        // message of the first row from passing for that of the second.
        const size_t shown = nxstandin::inspect::listing().size();
        {
            const nxSettingsC scope(options(c.settings));
            // Only the save option is compared: the second row also asks for
            // UnpopulatedBehaviour=2, so the pair as a whole is not expected to stay at {7, 8}.
            EXPECT_EQ(preferences().synchronise, 8) << c.label;
        }
        // The message is expected in both rows, so the target name is looked at even when no save
        // option asks for it.
        EXPECT_NE(nxstandin::inspect::listing().find("Invalid encoded file name", shown),
                  std::string::npos)
            << c.label;
    }
}

} // namespace
