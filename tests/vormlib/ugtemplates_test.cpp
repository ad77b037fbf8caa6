// New parts from templates: the road each call takes (no seed, local seed, Teamcenter's old
// interface or NX Open's new-file builder), the units of a new part, the item attributes, the
// alternative representation with its fallback, project and target folder, every failure text,
// and the NX option scope put back on every way out.
#include "vormlib/ugtemplates.h"

#include "buildercommon/errorC.h"

#include "model/m3d/m3dPartC.h"
#include "model/meta/metaObjectC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_part.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "metaTestSupport.h"
#include "vormlibFixture.h"

using namespace vormlibTest;
namespace testctl = nxstandin::testctl;
namespace inspect = nxstandin::inspect;

namespace {

using pdmPrefsT = NXOpen::Preferences::SessionPdm;

bool called(const std::string& name) {
    const std::vector<std::string> journal = inspect::callJournal();
    return std::find(journal.begin(), journal.end(), name) != journal.end();
}

const inspect::pdmItemInfoC* itemOf(const inspect::pdmInfoC& pdm, const std::string& number) {
    for (const inspect::pdmItemInfoC& item : pdm.items) {
        if (item.number == number) {
            return &item;
        }
    }
    return nullptr;
}

class partFromTemplate : public vormlibTestC {
protected:
    // A part document with these creation settings (keys as the catalogue writes them, in
    // capitals) and, when not empty, the design-unit base.
    void document(const std::map<std::string, std::string>& settings,
                  const std::string& designUnitBase = "") {
        std::string sets;
        for (const auto& [key, value] : settings) {
            sets += "CREAOPTSET(KEY(\"" + key + "\") VAL(\"" + value + "\")) ";
        }
        const std::string prefs =
            designUnitBase.empty() ? "" : "PARTPREFS(DESIGNUNITBASE(" + designUnitBase + ")) ";
        m_tree = metaTestSupport::parsed("PART(NAME(\"bracket\") " + prefs +
                                         "CREAOPTS(CREAOPTSETS(" + sets + ")))");
    }
    tag_t create(const std::string& seed, const std::string& target) {
        m_error = text("unchanged");
        return createPartFromTemplate(m3dPartC(m_tree.getNodeHandle(), 0), text(seed), text(target),
                                      m_error);
    }
    std::string error() const { return m_error.toUtf8(); }
    // Teamcenter with the template item SEED01/A and the option scope's preference at 7.
    void teamcenter() {
        testctl::setTeamcenterActive(true);
        testctl::makePdmItem("SEED01", "A", {{"TITLE", "Seed"}});
        pdmPreferences()->SetUnpopulatedBehaviour(
            static_cast<pdmPrefsT::UnpopulatedBehaviourType>(7));
    }
    int unpopulated() const { return static_cast<int>(pdmPreferences()->UnpopulatedBehaviour()); }
    // A local seed part file, saved and closed.
    std::string seedFile(const std::string& name) {
        NXOpen::BasePart* seed = newPart(name);
        delete seed->Save(false, true);
        return file(name);
    }

    metaObjectC m_tree;
    mzComStringC m_error;
};

const char* const kSeed = "@DB/SEED01/A";
const std::map<std::string, std::string> kScopeOption = {{"NXOPTION_01", "UnpopulatedBehaviour=2"}};

TEST_F(partFromTemplate, anEmptySeedMakesAnEmptyPartEvenUnderTeamcenter) {
    teamcenter();
    document({{"TC_USEOLDAPI", "1"}, {"TC_ITEMTYPE", "Bolt"}}, "1.0");
    const tag_t part = create("", file("empty.prt"));
    ASSERT_NE(part, NULL_TAG) << error();
    EXPECT_EQ(basePartOf(part)->FullPath().str(), file("empty.prt"));
    EXPECT_EQ(UF_PART_ask_display_part(), part);
    EXPECT_EQ(error(), "unchanged");
    for (const lineS& line : lines()) {
        EXPECT_NE(line.text.rfind("Item type = ", 0), 0U) << "the Teamcenter options are unread";
    }
}

TEST_F(partFromTemplate, theDesignUnitBaseGivesTheUnitsOfAnEmptyPart) {
    struct caseS {
        const char* base;
        const char* initialUnits; // nullptr: the customer default is not set
        NXOpen::BasePart::UnitsType units;
    } cases[] = {
        {"1.0", "English", NXOpen::BasePart::UnitsMillimeters},
        {"25.4", "Metric", NXOpen::BasePart::UnitsInches},
        {"", "metric", NXOpen::BasePart::UnitsMillimeters},
        {"", "English", NXOpen::BasePart::UnitsInches},
        {"", nullptr, NXOpen::BasePart::UnitsInches},
        {"10", "Metric", NXOpen::BasePart::UnitsMillimeters},
    };
    int n = 0;
    for (const caseS& c : cases) {
        testctl::setCustomerDefault("UG_initialUnits",
                                    c.initialUnits ? std::optional<std::string>(c.initialUnits)
                                                   : std::nullopt);
        document({}, c.base);
        const tag_t part = create("", file("units" + std::to_string(n++) + ".prt"));
        ASSERT_NE(part, NULL_TAG) << c.base;
        EXPECT_EQ(basePartOf(part)->Units(), c.units)
            << c.base << " " << (c.initialUnits ? c.initialUnits : "-");
    }
}

TEST_F(partFromTemplate, aLocalSeedIsRenamedAndDisplayed) {
    const std::string seed = seedFile("seed.prt");
    document({});
    const tag_t part = create(seed, file("bracket.prt"));
    ASSERT_NE(part, NULL_TAG) << error();
    EXPECT_EQ(basePartOf(part)->FullPath().str(), file("bracket.prt"));
    EXPECT_EQ(UF_PART_ask_display_part(), part);
    EXPECT_EQ(error(), "unchanged");
}

TEST_F(partFromTemplate, aLoadedSeedIsUsedUnlessItIsModifiedOrDisplayed) {
    const std::string seed = seedFile("seed.prt");
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::BasePart* loaded = NXOpen::Session::GetSession()->Parts()->OpenBase(seed, &status);
    delete status;
    ASSERT_EQ(UF_PART_set_display_part(workPart()), 0);
    document({});
    EXPECT_EQ(create(seed, file("first.prt")), loaded->Tag()) << error();

    const std::string other = seedFile("other.prt");
    NXOpen::BasePart* modified = NXOpen::Session::GetSession()->Parts()->OpenBase(other, &status);
    delete status;
    modified->SetUserAttribute("CHANGED", -1, 1, 0);
    ASSERT_EQ(UF_PART_set_display_part(workPart()), 0);
    EXPECT_EQ(create(other, file("second.prt")), 0U);
    EXPECT_EQ(error(), "Seedpart ist bereits geladen und ge\xC3\xA4ndert: '" + other + "'");
    EXPECT_EQ(modified->FullPath().str(), other) << "the user's part keeps its name";

    ASSERT_EQ(UF_PART_set_display_part(loaded->Tag()), 0);
    EXPECT_EQ(create(file("first.prt"), file("third.prt")), 0U) << "the display part";
    EXPECT_EQ(error(),
              "Seedpart ist bereits geladen und ge\xC3\xA4ndert: '" + file("first.prt") + "'");
}

TEST_F(partFromTemplate, localSeedFailuresSetTheErrorText) {
    document({});
    EXPECT_EQ(create(file("missing.prt"), file("x.prt")), 0U);
    EXPECT_EQ(error(), "Seedpart kann nicht ge\xC3\xB6"
                       "ffnet werden: '" +
                           file("missing.prt") + "'");

    const std::string seed = seedFile("seed.prt");
    testctl::failNext("BasePart::AssignPermanentName", 990000);
    EXPECT_EQ(create(seed, file("y.prt")), 0U);
    EXPECT_EQ(error().rfind("Umbenennen des seedparts fehlgeschlagen: '" + file("y.prt") + "'", 0),
              0U)
        << error();
    EXPECT_GT(error().size(),
              ("Umbenennen des seedparts fehlgeschlagen: '" + file("y.prt") + "'").size())
        << "NX's message follows";
}

TEST_F(partFromTemplate, theTeamcenterRoadFollowsExistenceAndTheOldInterfaceOption) {
    struct caseS {
        const char* label;
        const char* target;
        const char* useOldApi;
        bool oldInterface;
    } cases[] = {
        {"new item", "@DB/000200/A", "0", false},
        {"old interface asked", "@DB/000201/A", "1", true},
        {"only 1 asks", "@DB/000202/A", "2", false},
        {"resolves without attributes", "@DB/000300/A", "0", true},
    };
    for (const caseS& c : cases) {
        testctl::resetSession();
        (void)newPart("work.prt");
        teamcenter();
        testctl::makePdmItem("000300", "A", {});
        document({{"TC_USEOLDAPI", c.useOldApi}});
        testctl::recordCalls(true);
        (void)create(kSeed, c.target);
        EXPECT_EQ(called("UF_UGMGR_new_part_from_template"), c.oldInterface) << c.label;
        EXPECT_EQ(called("FileNew::Commit"), !c.oldInterface) << c.label;
    }
}

TEST_F(partFromTemplate, theNewFileRoadWritesTheItemAttributes) {
    struct caseS {
        std::map<std::string, std::string> options;
        const char* name;
        const char* description; // "" for none written
    } cases[] = {
        {{}, "000200", ""},
        {{{"TC_ITEMNAME", "Bracket"}, {"TC_ITEMDESCRIPTION", "Steel"}}, "Bracket", "Steel"},
    };
    for (const caseS& c : cases) {
        testctl::resetSession();
        (void)newPart("work.prt");
        teamcenter();
        document(c.options, "25.4");
        const tag_t part = create(kSeed, "@DB/000200/A");
        ASSERT_NE(part, NULL_TAG) << error();
        EXPECT_EQ(UF_PART_ask_display_part(), part);
        EXPECT_EQ(basePartOf(part)->Units(), NXOpen::BasePart::UnitsInches);
        const inspect::pdmInfoC pdm = inspect::pdm();
        const inspect::pdmItemInfoC* item = itemOf(pdm, "000200");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->attributes.at("DB_PART_NAME"), c.name);
        EXPECT_EQ(item->attributes.count("DB_PART_DESC") ? item->attributes.at("DB_PART_DESC")
                                                         : std::string(),
                  c.description);
        EXPECT_EQ(unpopulated(), 7) << "the option scope is closed";
    }
}

TEST_F(partFromTemplate, anAlternativeRepresentationOrItsFallbackToAMaster) {
    teamcenter();
    testctl::makePdmItem("000123", "A", {{"TITLE", "Bracket"}});
    testctl::makeFolder("Home/Projects");
    NXOpen::PartLoadStatus* status = nullptr;
    (void)NXOpen::Session::GetSession()->Parts()->OpenBase("@DB/000123/A", &status);
    delete status;
    document({{"TC_USEITEMALTREP", "2"},
              {"TC_ITEMALTREPNAME", "light"},
              {"TC_TARGETFOLDER", "Home/Projects"}});
    ASSERT_NE(create(kSeed, "@DB/000123/A"), NULL_TAG) << error();
    inspect::pdmInfoC pdm = inspect::pdm();
    const inspect::pdmItemInfoC* item = itemOf(pdm, "000123");
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->revisions.size(), 1U);
    bool altrep = false;
    for (const inspect::pdmDatasetInfoC& dataset : item->revisions[0].datasets) {
        altrep = altrep || (dataset.type == "altrep" && dataset.name == "light");
    }
    EXPECT_TRUE(altrep);
    EXPECT_EQ(item->attributes.count("DB_PART_NAME"), 0U) << "no item attributes";
    EXPECT_EQ(pdm.defaultFolder, "") << "the target folder is for new items only";

    // The master of revision B is not loaded: the road falls back to a new master revision.
    document({{"TC_USEITEMALTREP", "1"}, {"TC_ITEMNAME", "Fallback"}});
    ASSERT_NE(create(kSeed, "@DB/000123/B"), NULL_TAG) << error();
    pdm = inspect::pdm();
    item = itemOf(pdm, "000123");
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->revisions.size(), 2U);
    EXPECT_EQ(item->revisions[1].id, "B");
    EXPECT_EQ(item->attributes.at("DB_PART_NAME"), "Fallback");
}

TEST_F(partFromTemplate, theTargetFolderAndTheProjectReachTeamcenter) {
    teamcenter();
    testctl::makeFolder("Home/Projects");
    document({{"TC_TARGETFOLDER", "Home/Projects"}, {"TC_PROJECTNAME", "P1"}});
    ASSERT_NE(create(kSeed, "@DB/000200/A"), NULL_TAG) << error();
    const inspect::pdmInfoC pdm = inspect::pdm();
    EXPECT_EQ(pdm.defaultFolder, "Home/Projects");
    ASSERT_EQ(pdm.projects.size(), 1U);
    EXPECT_EQ(pdm.projects[0].objects, std::vector<std::string>{"000200/A"});
    EXPECT_EQ(pdm.projects[0].types, std::vector<int>{1});
    EXPECT_EQ(pdm.projects[0].projects, std::vector<std::string>{"P1"});
    EXPECT_EQ(pdm.projects[0].states, std::vector<int>{12});
    ASSERT_NE(itemOf(pdm, "000200"), nullptr);
    EXPECT_EQ(itemOf(pdm, "000200")->folder, "Home/Projects");
}

TEST_F(partFromTemplate, aCommitForAnItemWithoutTheRevisionGivesTheTwoLineText) {
    teamcenter();
    testctl::makePdmItem("000123", "A", {{"TITLE", "Bracket"}});
    document(kScopeOption);
    testctl::failNext("FileNew::Commit", 990702);
    EXPECT_EQ(create(kSeed, "@DB/000123/B"), 0U);
    const std::string text = error();
    EXPECT_EQ(text.rfind("Dokument kann nicht aus Template erstellt werden: ", 0), 0U) << text;
    const std::string second = "\nItem ID '000123' existiert bereits. Das Erstellen von neuen "
                               "Revisionen wird bei bestehenden Items derzeit nicht "
                               "unterst\xC3\xBCtzt.";
    ASSERT_GE(text.size(), second.size());
    EXPECT_EQ(text.substr(text.size() - second.size()), second) << text;
    EXPECT_EQ(unpopulated(), 7);
    EXPECT_EQ(inspect::liveBuilders(), 0);

    testctl::failNext("FileNew::Commit", 990702);
    EXPECT_EQ(create(kSeed, "@DB/000999/A"), 0U);
    EXPECT_EQ(error().find("Item ID"), std::string::npos) << "one line for a new item";
}

TEST_F(partFromTemplate, teamcenterInputsNXCannotUseAreRefused) {
    teamcenter();
    document(kScopeOption);
    EXPECT_EQ(create(kSeed, "bracket.prt"), 0U);
    EXPECT_EQ(error(), "Zielname kann nicht dekodiert werden: 'bracket.prt'");
    EXPECT_EQ(unpopulated(), 7);

    testctl::failNext("UF_UGMGR_convert_file_name_to_cli", 990000);
    EXPECT_EQ(create(kSeed, "@DB/000200/A"), 0U);
    EXPECT_EQ(error(), std::string("Name kann nicht umgewandelt werden: '") + kSeed + "'");
    EXPECT_EQ(unpopulated(), 7);
    EXPECT_EQ(inspect::liveBuilders(), 0);
}

TEST_F(partFromTemplate, aCommitThatMakesNoPartSetsTheErrorText) {
    teamcenter();
    document(kScopeOption);
    testctl::commitNoPartNext();
    EXPECT_EQ(create(kSeed, "@DB/000200/A"), 0U);
    EXPECT_EQ(error(), "Dokument kann nicht aus Template erstellt werden: '@DB/000200/A'")
        << "the text names the document";
    EXPECT_EQ(inspect::liveBuilders(), 0);
}

TEST_F(partFromTemplate, theOldInterfaceFailureSetsTheErrorText) {
    teamcenter();
    document({{"TC_USEOLDAPI", "1"}});
    testctl::failNext("UF_UGMGR_new_part_from_template", 990000);
    EXPECT_EQ(create(kSeed, "@DB/000200/A"), 0U);
    EXPECT_EQ(error(), "Dokument kann nicht aus Template erstellt werden");
}

TEST_F(partFromTemplate, applyAttributeFixSavesAndAFailedSaveThrows) {
    teamcenter();
    // The old interface leaves the display to NX, so the work part saved is the one before.
    for (const char* fix : {"0", "", "x"}) {
        document({{"TC_USEOLDAPI", "1"}, {"APPLYATTRIBUTEFIX", fix}});
        testctl::failNextSave(workPart());
        EXPECT_NE(create(kSeed, std::string("@DB/00020") + (*fix ? fix : "e") + "/A"), NULL_TAG)
            << "'" << fix << "' does not save: " << error();
    }
    document({{"TC_USEOLDAPI", "1"},
              {"APPLYATTRIBUTEFIX", "1"},
              {"NXOPTION_01", "UnpopulatedBehaviour=2"}});
    testctl::failNextSave(workPart());
    try {
        (void)create(kSeed, "@DB/000300/A");
        ADD_FAILURE() << "no error";
    } catch (const errorC& failure) {
        EXPECT_EQ(
            failure.message().toUtf8().rfind("Fehler beim Speichern der Datei: @DB/000300/A: ", 0),
            0U)
            << failure.message().toUtf8();
    }
    EXPECT_EQ(unpopulated(), 7) << "also when the call throws";
    EXPECT_EQ(error(), "unchanged");
}

} // namespace
