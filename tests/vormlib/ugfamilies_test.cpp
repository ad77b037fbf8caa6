// Part families: the template behind an instance found loaded, opened, opened with a child left
// unloaded, looked for under Teamcenter, or refused when the instance names it outside its
// folder; family attribute values by name and by row, chosen attributes, and the key check.
#include "vormlib/ugfamilies.h"

#include "proxies/cadExceptionC.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartLoadStatus.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_fam.h"
#include "uf_part.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "creationWarnings.h"
#include "vormlibFixture.h"

using namespace vormlibTest;

namespace {

namespace inspect = nxstandin::inspect;
namespace testctl = nxstandin::testctl;
using KivoCadProxies::cadExceptionC;

// Placed in an output tag before a call, so a test can tell "not written" from "written with
// NULL_TAG". It has to differ from the tags the tests expect back.
constexpr tag_t kUntouched = 4242;

// The cast gives null when the tag does not name a loaded part, and callers dereference the result
// at once, so check a tag that comes from the code under test first.
NXOpen::BasePart* basePart(tag_t tag) {
    return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(tag));
}

// Starts a test with the template loaded and its family known. Once closeTemplate has run,
// m_template and m_family are stale, so the later checks recognise a reopened template by its path
// instead of its tag.
class ugfamiliesTest : public vormlibTestC {
protected:
    // The block family: a length expression L and a material attribute MAT, rows B10 and B20.
    void SetUp() override {
        vormlibTestC::SetUp();
        // A row is the part name followed by the values in the order of the attributes: row 0 is
        // B10 with L 10 and MAT steel, row 1 is B20 with L 20 and MAT alu. The tests address rows
        // by these zero-based numbers.
        m_template = testctl::makeFamilyTemplate(file("block.prt"), {{"L", 9}, {"MAT", 6}},
                                                 {{"B10", "10", "steel"}, {"B20", "20", "alu"}});
        int count = 0;
        tag_t* families = nullptr;
        // Fatal checks, because families[0] is read below; a failure here ends SetUp and
        // GoogleTest then skips the test body.
        ASSERT_EQ(UF_PART_ask_families(m_template, &count, &families), 0);
        ASSERT_EQ(count, 1);
        m_family = families[0];
        // The array belongs to the caller of the UF function; the tag has been copied out before
        // it is freed.
        UF_free(families);
    }

    // The member part of the row and its family-instance object (NX reports no type for it).
    std::pair<tag_t, tag_t> member(int row) {
        // A function that returns a value cannot use ASSERT_EQ, so a failed creation is recorded
        // and the pair goes back with whatever tags were written, NULL_TAG by default. Call this
        // before closeTemplate, as it needs the live family.
        tag_t part = NULL_TAG;
        tag_t instance = NULL_TAG;
        EXPECT_EQ(UF_PART_create_family_instance(m_family, row, &part, &instance), 0);
        return {part, instance};
    }

    void closeTemplate() { basePart(m_template)->Close(true, true); }

    std::vector<warningS> warnings() const { return warningsIn(lines()); }

    tag_t m_template = NULL_TAG;
    tag_t m_family = NULL_TAG;
};

// The return value tells how the template was come by: 0 when nothing had to be opened, 1 when the
// call opened it. As 0 also covers "no template found", the output tag has to be checked along
// with it.
TEST_F(ugfamiliesTest, loadPartFamilyTemplateFindsOrOpensTheTemplate) {
    const auto [memberPart, instance] = member(0);
    struct caseS {
        const char* label;
        tag_t tag;
        int32_t expected;
        // False covers two outcomes that the loop tells apart by the tag: for NULL_TAG the output
        // stays untouched, for a plain part it receives that part itself.
        bool givesTemplate;
    };
    // An object that lives in the template without being a part, so the call has to get from it to
    // the part that owns it.
    const tag_t templateAssembly = partOf(m_template)->ComponentAssembly()->Tag();
    const caseS cases[] = {
        {"tag 0", NULL_TAG, 0, false},
        {"an untyped object of the template", templateAssembly, 0, true},
        {"the member part, template loaded", memberPart, 0, true},
        {"the instance object, template loaded", instance, 0, true},
        {"the template part", m_template, 0, true},
        {"a plain part is its own template", workPart(), 0, false},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        // Set afresh for each row, so that a tag left by the row before cannot pass as this row's
        // answer.
        tag_t found = kUntouched;
        EXPECT_EQ(loadPartFamilyTemplate(c.tag, found), c.expected);
        if (c.givesTemplate) {
            EXPECT_EQ(found, m_template);
        } else if (c.tag == NULL_TAG) {
            EXPECT_EQ(found, kUntouched);
        } else {
            EXPECT_EQ(found, workPart());
        }
    }
    EXPECT_TRUE(warnings().empty());

    // A model object NX reports a type for is asked directly: no instance, nothing written.
    const tag_t family = m_family;
    tag_t found = kUntouched;
    EXPECT_EQ(loadPartFamilyTemplate(family, found), 0);
    EXPECT_EQ(found, kUntouched);

    closeTemplate();
    // With the template closed, the same instance object now forces a load from disk.
    found = kUntouched;
    EXPECT_EQ(loadPartFamilyTemplate(instance, found), 1) << "opened by the call";
    // Fatal, since the next line dereferences the part behind this tag.
    ASSERT_NE(found, kUntouched);
    EXPECT_EQ(basePart(found)->FullPath().str(), file("block.prt"));
    EXPECT_TRUE(warnings().empty());
}

// The template itself opens here, but one of its components cannot be read. The steps must keep
// their order: child saved, component added, template saved and closed, and only then the child's
// file spoiled.
TEST_F(ugfamiliesTest, aTemplateOpenedWithAnUnloadedChildAnswersTheLoadStatus) {
    const auto [memberPart, instance] = member(0);
    NXOpen::BasePart* child = newPart("child.prt");
    // Save hands back a status object that the caller owns, hence the delete around the call.
    delete child->Save(false, false);
    child->Close(false, true);
    NXOpen::PartLoadStatus* status = nullptr;
    basePart(m_template)
        ->ComponentAssembly()
        ->AddComponent(file("child.prt"), "", "CHILD", {0, 0, 0}, {}, -1, &status);
    delete status;
    // Without this save the component would be lost on closing, and reopening the template would
    // meet no bad child.
    delete basePart(m_template)->Save(false, false);
    closeTemplate();
    // Overwritten after the template is closed, so that the next opening has to read the spoiled
    // file.
    std::ofstream(file("child.prt"), std::ios::trunc) << "not a part file";

    tag_t found = kUntouched;
    // The load status comes back in place of 0 or 1, yet the template's tag is written all the
    // same. A result other than 0 or 1 therefore does not mean that there is no template.
    EXPECT_EQ(loadPartFamilyTemplate(instance, found), 990202);
    ASSERT_NE(found, kUntouched);
    EXPECT_EQ(basePart(found)->FullPath().str(), file("block.prt"));
    const std::string leaf = basePart(memberPart)->Leaf().str();
    const std::vector<warningS> seen = warnings();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].level, 25);
    // The message is compared by its beginning and its end, which leaves room for further text
    // between the reason and the closing sentence.
    const std::string head = "Failed to open part family template file '" + file("block.prt") +
                             "'. Reason: not a part file";
    const std::string tail =
        " The family instance '" + leaf + "' will be handled as a standalone part.";
    EXPECT_EQ(seen[0].message.rfind(head, 0), 0u) << seen[0].message;
    EXPECT_EQ(seen[0].message.substr(seen[0].message.size() - tail.size()), tail);
}

// The file block.prt is looked for as '@DB//block', without folder and extension. The member is
// made and the template closed before the mode is switched, so the lookup alone runs under
// Teamcenter.
TEST_F(ugfamiliesTest, underTeamcenterTheTemplateIsLookedForByItsDatabaseName) {
    const auto [memberPart, instance] = member(1);
    closeTemplate();
    testctl::setTeamcenterActive(true);
    tag_t found = kUntouched;
    // The failed lookup still answers 0; the untouched tag and the warning are what show it.
    EXPECT_EQ(loadPartFamilyTemplate(instance, found), 0);
    EXPECT_EQ(found, kUntouched);
    const std::vector<warningS> seen = warnings();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].level, 25);
    EXPECT_EQ(seen[0].message.rfind("Failed to open part family template file '@DB//block'. "
                                    "Reason: ",
                                    0),
              0u)
        << seen[0].message;
}

TEST_F(ugfamiliesTest, aTemplateNamedOutsideTheInstanceFolderIsRefused) {
    const std::filesystem::path members(file("members"));
    std::filesystem::create_directories(members);
    // Has to come before the member is created, because the save folder decides where the member's
    // file goes and so how its template is named relative to it.
    ASSERT_EQ(UF_PART_set_family_save_dir(m_family, members.string().c_str()), 0);
    const auto [memberPart, instance] = member(1);
    closeTemplate();
    char templateName[NX_FILE_SPEC_BUFSIZE] = "";
    ASSERT_EQ(UF_PART_ask_template_filename(memberPart, templateName), 0);
    // Confirms the starting point: the member lies in "members" and the template one level up.
    // Without this check the refusal below could come from some other cause.
    ASSERT_EQ(std::string(templateName), "../block.prt");

    tag_t found = kUntouched;
    EXPECT_EQ(loadPartFamilyTemplate(instance, found), 0);
    EXPECT_EQ(found, kUntouched);
    EXPECT_EQ(UF_PART_is_loaded(file("block.prt").c_str()), 0) << "nothing was opened";
    const std::vector<warningS> seen = warnings();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].level, 25);
    EXPECT_NE(seen[0].message.find("template file name '../block.prt' leaves the family "
                                   "instance folder"),
              std::string::npos)
        << seen[0].message;
}

// Row -1 asks for the value in force in the part, while a row from 0 upwards reads that row of the
// table whichever row is applied.
TEST_F(ugfamiliesTest, chosenAttributeValuesByNameAndByRow) {
    ASSERT_EQ(UF_PART_set_display_part(m_template), 0);
    // Applying row 1 makes the answers distinguishable: MAT is then "alu", where row 0 holds
    // "steel".
    ASSERT_EQ(UF_FAM_apply_instance(m_family, 1), 0);
    NXOpen::Part* part = partOf(m_template);
    // An unknown name gives an empty text for row -1, but an exception when a table row is asked
    // for, as with 'X' below.
    EXPECT_EQ(getChosenAttributeValueFromFamilyTable(part, text("NOTHING"), -1).toUtf8(), "");
    EXPECT_EQ(getChosenAttributeValueFromFamilyTable(part, text("MAT"), -1).toUtf8(), "alu")
        << "the family attribute's value in the applied row";
    // Row 0 gives "10" although row 1, with L 20, is the one applied.
    EXPECT_EQ(getChosenAttributeValueFromFamilyTable(part, text("L"), 0).toUtf8(), "10");
    EXPECT_EQ(getChosenAttributeValueFromFamilyTable(part, text("MAT"), 1).toUtf8(), "alu");
    // OS_PART_NAME is not among the attributes declared in SetUp; it answers with the part name of
    // the row.
    EXPECT_EQ(getChosenAttributeValueFromFamilyTable(part, text("OS_PART_NAME"), 1).toUtf8(),
              "B20");

    try {
        (void)getChosenAttributeValueFromFamilyTable(part, text("X"), 0);
        ADD_FAILURE() << "no exception";
    } catch (const cadExceptionC& error) {
        EXPECT_EQ(error.getCode(), -1);
        EXPECT_EQ(error.getSource().toUtf8(), "NX");
        EXPECT_EQ(error.getDescription().toUtf8(),
                  file("block.prt") +
                      ": Unable to find family attribute 'X' in the part family table.");
    }

    // A row NX cannot read is an error, not a value from undefined row data.
    const size_t allocations = inspect::liveAllocations();
    // The injected code has to come out unchanged as the exception's code, unlike the missing
    // attribute above, which has no NX code and reports -1.
    testctl::failNext("UF_FAM_ask_member_row_data", 1020042);
    try {
        (void)getChosenAttributeValueFromFamilyTable(part, text("L"), 0);
        ADD_FAILURE() << "no exception";
    } catch (const cadExceptionC& error) {
        EXPECT_EQ(error.getCode(), 1020042);
        EXPECT_EQ(error.getSource().toUtf8(), "NX");
        EXPECT_EQ(error.getDescription().toUtf8(),
                  file("block.prt") + ": Unable to read row 0 of the part family table.");
    }
    // The path that throws must free whatever it had allocated by then, so the count matches the
    // one taken before the call.
    EXPECT_EQ(inspect::liveAllocations(), allocations);
}

// Both columns are called L and row 0 holds "10" and "ten" in them. A search that stopped at the
// first match would answer "10".
TEST_F(ugfamiliesTest, theLaterOfTwoColumnsOfOneNameIsRead) {
    const tag_t twice =
        testctl::makeFamilyTemplate(file("twice.prt"), {{"L", 9}, {"L", 6}}, {{"T1", "10", "ten"}});
    EXPECT_EQ(getChosenAttributeValueFromFamilyTable(partOf(twice), text("L"), 0).toUtf8(), "ten");
}

TEST_F(ugfamiliesTest, isAttributeChosenAsksOnlyFamilyParts) {
    // Recording spans this single call, so the check below is not disturbed by the family calls
    // that the fixture makes.
    testctl::recordCalls(true);
    EXPECT_FALSE(isAttributeChosen(partOf(workPart()), text("MAT")));
    testctl::recordCalls(false);
    const std::vector<std::string> calls = inspect::callJournal();
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::string& call) {
        return call.find("Family") != std::string::npos || call.rfind("UF_FAM_", 0) == 0;
    })) << "a plain part touches no family object";

    EXPECT_TRUE(isAttributeChosen(partOf(m_template), text("MAT")));
    EXPECT_TRUE(isAttributeChosen(partOf(m_template), text("L")));
    EXPECT_FALSE(isAttributeChosen(partOf(m_template), text("NOPE")));
    // A member part is asked by the same names as its template and must give the same answers.
    const tag_t memberPart = member(0).first;
    EXPECT_TRUE(isAttributeChosen(partOf(memberPart), text("L")));
    EXPECT_FALSE(isAttributeChosen(partOf(memberPart), text("NOPE")));
}

// The answer is 1 when the second key is OS_PART_NAME. The rows cover that name in first place, a
// list without a second key, and a longer name that merely begins with it, which shows that the
// whole name is compared.
TEST_F(ugfamiliesTest, checkFamilyPartNameKeyReadsTheSecondKey) {
    struct caseS {
        std::vector<std::string> keys;
        int32_t expected;
    };
    const caseS cases[] = {
        {{"OS_PART_NAME", "DB_PART_NO"}, 0},
        {{"DB_PART_NO", "OS_PART_NAME"}, 1},
        {{"OS_PART_NAME"}, 0},
        {{"DB_PART_NO", "OS_PART_NAME_2"}, 0},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.keys.back());
        testctl::setFamilyKeys(m_template, c.keys);
        EXPECT_EQ(checkFamilyPartNameKey(partOf(m_template)), c.expected);
    }
    // These keys gave 1 above, so the 0 that follows is due to Teamcenter alone.
    testctl::setFamilyKeys(m_template, {"DB_PART_NO", "OS_PART_NAME"});
    testctl::setTeamcenterActive(true);
    EXPECT_EQ(checkFamilyPartNameKey(partOf(m_template)), 0);
    // Switched off again so that the failure below is met in the mode where the keys count.
    testctl::setTeamcenterActive(false);
    testctl::failNext("Part::NewPartFamilyTemplateManager", 1020043);
    try {
        (void)checkFamilyPartNameKey(partOf(m_template));
        ADD_FAILURE() << "no exception";
    } catch (const cadExceptionC& error) {
        EXPECT_EQ(error.getCode(), 1020043);
        // The source is "NXOpen" here, since the failing call belongs to that interface; the
        // failed UF call on the family table reports "NX".
        EXPECT_EQ(error.getSource().toUtf8(), "NXOpen");
        // Compared as a beginning, which allows further text to follow the sentence.
        EXPECT_EQ(error.getDescription().toUtf8().rfind(
                      file("block.prt") +
                          ": Unable to access PartFamilyTemplateManager in part family table.",
                      0),
                  0u);
    }
}

} // namespace
