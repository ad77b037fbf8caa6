// The part-family builder from the document to the saved template: the rows, cells and member
// volumes of the pin family, the parts found at the part name, the save hooks and their stops,
// the failures with the display on and no half-built part left loaded, the selection and empty
// documents, and the design unit base.
#include "familyBuildFixture.h"

#include "geomcore/parametric/buildparametricfeatures.h"

#include "buildercommon/errorC.h"

#include "proxies/cadExceptionC.h"

#include "NXOpen/Features/Feature.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "kivocat/TestControl.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_fam.h"
#include "uf_part.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "familyQueries.h"

namespace {

using namespace familyBuildTest;
using parametricTest::familyCell;
using parametricTest::solidVolumeOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace fs = std::filesystem;
namespace catalogue = kivocat::testctl;

// Runs the part-family builder on the pin family's text and compares what it leaves behind: the
// reported file name, the loaded part, the file in the pool, the rows read through a new template
// manager, and the hooks in the order they ran. A part that already has the wanted name, loaded or
// on disk, is either taken as the result or refused, so a case that needs a real build must start
// with neither. Loops therefore reset the session and delete the file between cases. Failures go
// through createFails, which returns the typed error so that its text can be compared.
std::string utf8(const mzComStringC& text) {
    return text.toUtf8();
}

class familyBuild : public familyBuildTestC {
protected:
    // Create's error of that kind on the pin document; fails the test when it throws none.
    template <class E> E createFails(const std::string& text) {
        // Only an E is caught here. An exception of another type leaves the helper and ends the
        // test, so a wrong error kind cannot pass as the expected one.
        std::optional<E> error = thrownBy<E>([&] { create(text); });
        EXPECT_TRUE(error.has_value()) << "no error of the expected kind";
        return error.value_or(E(mzComStringC("<none>")));
    }

    // Keeps the order and the repeats of the recorded calls, so comparing the result with a list
    // checks sequence and count at once.
    std::vector<std::string> hookCodes() const {
        std::vector<std::string> codes;
        for (const hookSeenS& hook : m_hooks) {
            codes.push_back(hook.code);
        }
        return codes;
    }

    // A length factor acts on a volume three times: at 1/25.4 a volume shrinks by 25.4 * 25.4 *
    // 25.4 = 16387.064.
    static double cubed(double scale) { return scale * scale * scale; }
};

TEST_F(familyBuild, thePinFamilyIsSavedWithItsRowsCellsAndMemberVolumes) {
    create(pinDocument());
    EXPECT_EQ(utf8(m_ctrl.out.lastPartFileName), partName());
    EXPECT_TRUE(fs::exists(partName()));
    NXOpen::Part* part = loadedPart(partName());
    ASSERT_NE(part, nullptr);
    logical isTemplate = false;
    ASSERT_EQ(UF_PART_is_family_template(part->Tag(), &isTemplate), 0);
    EXPECT_TRUE(isTemplate);
    // Pin-10-20 is a cylinder of radius 5 and height 20 with a through hole of radius 2: pi * (25
    // - 4) * 20 = 420 pi. A template left at the member built last would show 2560 pi instead.
    EXPECT_NEAR(solidVolumeOf(part->Tag()), 420 * kPi, 420 * kPi * 1e-6) << "the selected member";
    EXPECT_EQ(
        part->GetUserAttributeAsString("MIDENT", NXOpen::NXObject::AttributeTypeAny, -1).str(),
        "P-1020");
    EXPECT_TRUE(part->HasUserAttribute("LENGTH", NXOpen::NXObject::AttributeTypeReal, -1));

    // The manager reads the family back from the part, so the columns come from what the build
    // stored and not from the builder's own lists.
    auto manager = managerOf(part);
    std::vector<std::pair<std::string, int>> columns;
    for (NXOpen::PartFamily::FamilyAttribute* column : manager->GetChosenAttributes()) {
        columns.emplace_back(column->Name().str(), column->AttrType());
    }
    // Vector equality makes the column order part of the check: the two name keys first, then for
    // each feature its own column followed by its four expressions. The feature columns carry a
    // timestamp in their name and are therefore computed from the part.
    const std::vector<std::pair<std::string, int>> expectedColumns = {
        {"OS_PART_NAME", 7},
        {"DB_PART_NO", 7},
        {parametricTest::featureColumn(part, "Body"), 12},
        {"Body_D", 9},
        {"Body_H", 9},
        {"Body_OFF", 9},
        {"Body_ROT", 9},
        {parametricTest::featureColumn(part, "Hole"), 12},
        {"Hole_D", 9},
        {"Hole_H", 9},
        {"Hole_OFF", 9},
        {"Hole_ROT", 9}};
    EXPECT_EQ(columns, expectedColumns);
    // Each member part made from its row has the member's volume.
    int index = 0;
    for (const parametricTest::pinRowS& row : parametricTest::kPinRows) {
        SCOPED_TRACE(row.name);
        parametricTest::expectPinRowCells(manager.get(), part, row);
        // The index counts along with kPinRows, so this also requires the family's rows to stand
        // in the order of that table. A swapped row would give a member of another volume.
        const tag_t member = memberPart(part, index++);
        ASSERT_NE(member, NULL_TAG);
        // Made from the row and not from the template, this covers the suppressed hole as well:
        // Pin-16-40 has NO in its hole cell and must come out as the full cylinder, pi * 64 * 40 =
        // 2560 pi.
        EXPECT_NEAR(solidVolumeOf(member), row.volume, row.volume * 1e-6);
    }
}

TEST_F(familyBuild, theSavedTemplateReopensAndAppliesItsRows) {
    create(pinDocument());
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    parts->CloseAll(true);
    // The part must really be gone from the session, otherwise the open below could be met by the
    // loaded part and would prove nothing about the file.
    ASSERT_EQ(loadedPart(partName()), nullptr);
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::BasePart* reopened = parts->OpenBase(partName(), &status);
    // The load status is handed to the caller, who has to dispose of it; the guard covers an open
    // that sets none.
    if (status != nullptr) {
        status->Dispose();
    }
    auto* part = dynamic_cast<NXOpen::Part*>(reopened);
    ASSERT_NE(part, nullptr);
    EXPECT_NEAR(solidVolumeOf(part->Tag()), 420 * kPi, 420 * kPi * 1e-6);
    auto manager = managerOf(part);
    // The test owns the row definition and keeps it alive until the values have been applied.
    std::unique_ptr<NXOpen::PartFamily::InstanceDefinition> row(
        manager->GetInstanceDefinition("Pin-10-30"));
    ASSERT_TRUE(row);
    manager->SaveFamilyAndApplyValues(row.get());
    // Applying the row changes the height from 20 to 30 on the template itself, so the volume goes
    // from 420 pi to pi * 21 * 30 = 630 pi. This shows that the expressions still drive the
    // geometry after reopening.
    EXPECT_NEAR(solidVolumeOf(part->Tag()), 630 * kPi, 630 * kPi * 1e-6);
}

TEST_F(familyBuild, aLoadedFamilyTemplateOfThePartNameIsTheResultUntouched) {
    // The existing template differs from the pin family on purpose: one column and one member "A".
    // Any rebuilding or merging would show up in the member count, which is 3 for the pin family.
    const tag_t existing =
        nxstandin::testctl::makeFamilyTemplate(partName(), {{"D", 9}}, {{"A", "1"}});
    // Both display values are read before the call, because a successful build leaves the display
    // suppressed. Taking the existing template must change neither the switch nor the number of
    // regenerations.
    const bool suppressed = nxstandin::inspect::displaySuppressed();
    const int regenerations = nxstandin::inspect::displayRegenerations();
    create(pinDocument());
    EXPECT_EQ(utf8(m_ctrl.out.lastPartFileName), partName());
    EXPECT_TRUE(m_hooks.empty()) << "no hook runs";
    EXPECT_EQ(nxstandin::inspect::displaySuppressed(), suppressed);
    EXPECT_EQ(nxstandin::inspect::displayRegenerations(), regenerations);
    NXOpen::Part* part = loadedPart(partName());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Tag(), existing);
    EXPECT_EQ(findFeatureByName("Body", part), nullptr) << "nothing built";
    EXPECT_EQ(managerOf(part)->GetPartFamilyTemplate()->GetMembers().size(), 1u);
}

TEST_F(familyBuild, aPartOfThePartNameThatIsNoTemplateOrCannotBeOpenedIsRefused) {
    struct caseS {
        const char* label;
        std::function<void()> arrange;
        std::string description;
        bool loadedAfter; // a part that existed before the call is never closed
    } const cases[] = {
        {"a plain part, loaded", [this] { (void)newSavedPart("pool/pin_family.prt"); },
         "Cannot create parametric part '" + partName() +
             "': a non-parametric part with this name already exists!",
         true},
        {"a plain part, on disk",
         [this] {
             (void)newSavedPart("pool/pin_family.prt");
             // Closing leaves the file alone on disk, so the builder has to find and load it to
             // see that it is no template. The part it loads for this stays loaded, as the row's
             // last value expects.
             NXOpen::Session::GetSession()->Parts()->CloseAll(true);
         },
         "Cannot create parametric part '" + partName() +
             "': a non-parametric part with this name already exists!",
         true},
        {"a file NX cannot open", [this] { std::ofstream(partName()) << "no part file"; },
         "Die Datei kann nicht geöffnet werden: '" + m_seed + "'", false},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs its own starting point: a part or file left by the case before would be
        // found at the part name and decide the outcome in place of the arranged one.
        nxstandin::testctl::resetSession();
        fs::remove(partName());
        c.arrange();
        const auto error = createFails<KivoCadProxies::cadExceptionC>(pinDocument());
        EXPECT_EQ(error.getCode(), -1);
        EXPECT_EQ(utf8(error.getSource()), "NX");
        EXPECT_EQ(utf8(error.getDescription()), c.description);
        EXPECT_FALSE(nxstandin::inspect::displaySuppressed());
        EXPECT_TRUE(m_hooks.empty());
        EXPECT_EQ(loadedPart(partName()) != nullptr, c.loadedAfter);
    }
}

TEST_F(familyBuild, theNameOfThePartComesFromThePoolAndTheFileNameOrUnderTeamcenterTheFileName) {
    // Under Teamcenter the part name is the bare FileName: the item's part is found by it.
    nxstandin::testctl::setTeamcenterActive(true);
    (void)nxstandin::testctl::makePdmItem("0000101", "A", {{"TITLE", "Pin"}});
    const std::string text =
        parametricTest::pinFamilyDocument(kSelectedFirst, creationOptions("@DB/0000101/A"));
    const auto error = createFails<KivoCadProxies::cadExceptionC>(text);
    EXPECT_EQ(utf8(error.getDescription()),
              "Cannot create parametric part '@DB/0000101/A': a non-parametric part with this "
              "name already exists!");
    // Locally a file name that climbs out of the pool is refused before anything is written.
    nxstandin::testctl::resetSession();
    const auto outside = createFails<errorC>(
        parametricTest::pinFamilyDocument(kSelectedFirst, creationOptions("../outside.prt")));
    EXPECT_EQ(utf8(outside.message()),
              "file name '../outside.prt' leaves the pool folder '" + m_pool + "'");
    // This is where the pool folder joined with "../" would have led, one level above it. Both the
    // disk and the session are checked, since a part can be loaded without having been saved.
    EXPECT_FALSE(fs::exists(file("outside.prt")));
    EXPECT_EQ(loadedPart(file("outside.prt")), nullptr);
}

TEST_F(familyBuild, aTemplateThatMakesNoPartOrOptionsTheCatalogueRefusesStopTheBuild) {
    // The template is missing: createPartFromTemplate's reason, as NX's.
    const auto error = createFails<KivoCadProxies::cadExceptionC>(parametricTest::pinFamilyDocument(
        kSelectedFirst, creationOptions("pin_family.prt", file("missing_seed.prt"))));
    EXPECT_EQ(error.getCode(), -1);
    EXPECT_EQ(utf8(error.getSource()), "NX");
    EXPECT_FALSE(error.getDescription().isEmpty());
    EXPECT_EQ(loadedPart(partName()), nullptr);
    EXPECT_FALSE(nxstandin::inspect::displaySuppressed());
    // The catalogue cannot set the options up.
    catalogue::answer(u"iface.metaoptionservice", u"SetupObject", kivocat::variantC(0));
    EXPECT_EQ(utf8(createFails<errorC>(pinDocument()).message()),
              "Couldn't setup creation options");
    EXPECT_EQ(loadedPart(partName()), nullptr);
    EXPECT_TRUE(m_hooks.empty());
}

TEST_F(familyBuild, theSaveHooksRunInOrderWithTheDocumentObject) {
    // The root has to be registered before the build, because the document object is looked up
    // through it while the build runs.
    registerRoot();
    create(pinDocument());
    EXPECT_EQ(hookCodes(),
              (std::vector<std::string>{"DocBeforeSave", "DocOnSave", "DocAfterSave"}));
    // A single entry for three hooks: the document is asked for once, by the full part name, and
    // the same object is handed to each hook.
    EXPECT_EQ(m_documentsAsked, std::vector<std::string>{partName()});
    ASSERT_EQ(m_hooks.size(), 3u);
    for (const hookSeenS& hook : m_hooks) {
        SCOPED_TRACE(hook.code);
        EXPECT_EQ(hook.document, "<obj pindoc>");
    }
    // Success and failure differ here: a finished build leaves the display off, whereas the
    // failure cases in this suite expect it to be on again.
    EXPECT_TRUE(nxstandin::inspect::displaySuppressed()) << "left for the caller to switch on";
}

// Before the save nothing is written and a retry builds the family with its hooks; a stop in
// DocAfterSave comes after the saved family, which a retry takes as built before.
TEST_F(familyBuild, aStoppingHookOrAFailedSaveEndsTheBuildWithItsTextAndTheDisplayOn) {
    struct caseS {
        const char* hook;       // the hook that stops; nullptr: the save fails
        const char* start;      // the message starts so
        std::string containing; // and contains this
        bool savedStays;        // the family's file was written before the stop
    } const cases[] = {
        {"DocBeforeSave", "Stop in DocBeforeSave", "", false},
        {"DocOnSave", "Stop in DocOnSave", "", false},
        {"DocAfterSave", "Fehler in ", "Stop in DocAfterSave. Datei: " + partName() + "\n", true},
        {nullptr, "Fehler in ", "Fehler beim Speichern der Datei: " + partName() + ": ", false},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.hook != nullptr ? c.hook : "save");
        nxstandin::testctl::resetSession();
        fs::remove(partName());
        // The answering hooks go in first and the stopping one replaces its entry afterwards. In
        // the other order the answer 1 would cover the stop and the build would succeed.
        answerHooks();
        if (c.hook != nullptr) {
            catalogue::onHook(kivocat::fromUtf8(c.hook),
                              [](const catalogue::hookCallS&) -> kivocat::variantC {
                                  throw kivocat::callFailureS{{1, u"catalogue", u"stopped"}};
                              });
        } else {
            // The save of the part the build made fails: armed while the build runs.
            catalogue::onHook(u"DocOnSave", [](const catalogue::hookCallS&) {
                // The failure is tied to a part's tag, which does not exist before the build has
                // made the part. DocOnSave runs ahead of the write with that part as work part, so
                // it is the place to arm it; answering 1 lets the build go on to the save.
                nxstandin::testctl::failNextSave(UF_ASSEM_ask_work_part());
                return kivocat::variantC(1);
            });
        }
        const errorC error = createFails<errorC>(pinDocument());
        EXPECT_THAT(utf8(error.message()), StartsWith(c.start));
        EXPECT_THAT(utf8(error.message()), HasSubstr(c.containing));
        EXPECT_FALSE(nxstandin::inspect::displaySuppressed());
        EXPECT_EQ(loadedPart(partName()), nullptr) << "the part this call made is unloaded";
        // Only the stop in DocAfterSave comes after the write. Its file stays although the part is
        // unloaded, and this is what sends the retry down the path for an existing template.
        EXPECT_EQ(fs::exists(partName()), c.savedStays);

        answerHooks();
        // The stopped run may have recorded hooks before it ended. Clearing them leaves the
        // retry's calls alone in the list: three for a new build, none when the saved file is
        // taken.
        m_hooks.clear();
        create(pinDocument());
        NXOpen::Part* part = loadedPart(partName());
        ASSERT_NE(part, nullptr) << "the retry gives the family";
        EXPECT_EQ(managerOf(part)->GetPartFamilyTemplate()->GetMembers().size(), 3u);
        const std::vector<std::string> allHooks = {"DocBeforeSave", "DocOnSave", "DocAfterSave"};
        EXPECT_EQ(hookCodes(), c.savedStays ? std::vector<std::string>() : allHooks)
            << "a saved family is taken as it is";
    }
}

TEST_F(familyBuild, aFailureUnloadsThePartialPartAndARetryBuildsTheWholeFamily) {
    // The check is a function per row because the two injections surface as different exception
    // types, and createFails needs the type at compile time.
    struct caseS {
        const char* label;
        std::function<void()> inject;
        std::function<void()> check; // runs Create and checks its error
    } const cases[] = {
        {"an NX Open exception",
         [] { nxstandin::testctl::failNext("TemplateManager::AddToChosenAttributes", 3520016); },
         [this] {
             const auto error = createFails<KivoCadProxies::cadExceptionC>(pinDocument());
             EXPECT_EQ(error.getCode(), 3520016);
             EXPECT_EQ(utf8(error.getSource()), "NXOpen");
             EXPECT_THAT(utf8(error.getDescription()), HasSubstr("injected failure"));
         }},
        {"another exception",
         [] { nxstandin::testctl::throwForeignNext("TemplateManager::AddToChosenAttributes"); },
         [this] {
             EXPECT_EQ(utf8(createFails<errorC>(pinDocument()).message()), "Unexpected exception.");
         }},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        nxstandin::testctl::resetSession();
        c.inject();
        c.check();
        EXPECT_FALSE(nxstandin::inspect::displaySuppressed());
        EXPECT_EQ(loadedPart(partName()), nullptr);
        EXPECT_FALSE(fs::exists(partName()));
        // No reset before the retry: it runs in the session the failure left, so a half-built part
        // or a leftover setting would disturb it. The injection applies to the next call only and
        // is used up by then.
        create(pinDocument());
        NXOpen::Part* part = loadedPart(partName());
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(managerOf(part)->GetPartFamilyTemplate()->GetMembers().size(), 3u);
        EXPECT_TRUE(fs::exists(partName()));
        // The retry saved a template, and the next case would take that file as its result without
        // reaching the injected failure.
        fs::remove(partName());
    }
}

TEST_F(familyBuild, aDocumentTheInputCheckRefusesMakesNoPart) {
    std::string text = pinDocument();
    const std::string size = "PDELS(5 30)";
    // The vector of Pin-10-30's body, radius 5 and height 30, gets radius 0. If the text were not
    // in the document, find would give npos and replace would throw, so the test cannot run on an
    // unchanged document.
    text.replace(text.find(size), size.size(), "PDELS(0 30)");
    const errorC error = createFails<errorC>(text);
    EXPECT_THAT(utf8(error.message()), StartsWith("Feature 'Body' of member 'Pin-10-30'"));
    // The refused vector's place: the line its PDELS stands on.
    const size_t at = text.find("PDELS(0 30)");
    const std::string line = std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n'));
    EXPECT_THAT(utf8(error.message()), EndsWith("\nat line " + line + ": PFEATVEC"));
    EXPECT_EQ(loadedPart(partName()), nullptr);
    // Even the seed is not loaded, which shows that the document is checked before the template is
    // opened.
    EXPECT_EQ(loadedPart(m_seed), nullptr);
    EXPECT_FALSE(fs::exists(partName()));
    EXPECT_FALSE(nxstandin::inspect::displaySuppressed());
}

TEST_F(familyBuild, withoutSelectionTheFirstMemberIsShownAndWithoutMembersTheEmptyFamilySaved) {
    create(pinDocument(R"(UNITBASE(1.0) ROOTMODEL("Pin"))"));
    NXOpen::Part* part = loadedPart(partName());
    ASSERT_NE(part, nullptr);
    // Without a selection the first row decides, and in this document that is the same Pin-10-20,
    // hence the same 420 pi and the same MIDENT as with the selection.
    EXPECT_NEAR(solidVolumeOf(part->Tag()), 420 * kPi, 420 * kPi * 1e-6);
    EXPECT_EQ(
        part->GetUserAttributeAsString("MIDENT", NXOpen::NXObject::AttributeTypeAny, -1).str(),
        "P-1020");

    nxstandin::testctl::resetSession();
    fs::remove(partName());
    // The model has a name but no members. The creation options still follow as a child of the
    // root, whose closing bracket is added last.
    create(R"(PDOC(PDOCPREFS(UNITBASE(1.0)) PMODELS(PPART(NAME("Pin"))) )" + creationOptions() +
           ")");
    EXPECT_TRUE(fs::exists(partName()));
    part = loadedPart(partName());
    ASSERT_NE(part, nullptr);
    logical isTemplate = false;
    ASSERT_EQ(UF_PART_is_family_template(part->Tag(), &isTemplate), 0);
    EXPECT_TRUE(isTemplate);
    EXPECT_TRUE(managerOf(part)->GetPartFamilyTemplate()->GetMembers().empty());
    EXPECT_FALSE(part->IsModified());
}

TEST_F(familyBuild, theDesignUnitBaseScalesEveryCellAndVolumeAndASecondCallWritesNothing) {
    create(pinDocument(std::string(kSelectedFirst) + " DESIGNUNITBASE(25.4)"));
    NXOpen::Part* part = loadedPart(partName());
    ASSERT_NE(part, nullptr);
    const double scale = 1.0 / 25.4;
    auto manager = managerOf(part);
    // Cells are text, so the expected value goes through the builder's own number formatting. The
    // diameter 10 becomes 10 / 25.4, about 0.3937.
    EXPECT_EQ(familyCell(manager.get(), "Pin-10-20", 9, "Body_D"),
              parametricNumberText(10 * scale).toUtf8());
    EXPECT_EQ(familyCell(manager.get(), "Pin-16-40", 9, "Body_H"),
              parametricNumberText(40 * scale).toUtf8());
    EXPECT_NEAR(solidVolumeOf(part->Tag()), 420 * kPi * cubed(scale),
                420 * kPi * cubed(scale) * 1e-6);
    const tag_t second = memberPart(part, 1);
    // Row 1 is Pin-10-30. A factor applied to the cells of the shown member alone would pass the
    // check above and fail here.
    EXPECT_NEAR(solidVolumeOf(second), 630 * kPi * cubed(scale), 630 * kPi * cubed(scale) * 1e-6);

    EXPECT_FALSE(part->IsModified());
    // The write time and the hook count are taken after the first build; if both are unchanged
    // after the second call, it neither saved nor ran a hook.
    const fs::file_time_type written = fs::last_write_time(partName());
    const size_t hooks = m_hooks.size();
    create(pinDocument(std::string(kSelectedFirst) + " DESIGNUNITBASE(25.4)"));
    EXPECT_EQ(utf8(m_ctrl.out.lastPartFileName), partName());
    EXPECT_EQ(m_hooks.size(), hooks) << "the existing template is the result";
    EXPECT_EQ(fs::last_write_time(partName()), written);
}

} // namespace
