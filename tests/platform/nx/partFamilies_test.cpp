// Part families as callers build them: a template's table with its two key columns, an
// expression column and a feature column (checked against the part), rows that copy their
// base row, member parts made beside the template with their row applied, the C queries of
// rows, columns and members, and the table kept in the template's file.
#include "nxModelFixture.h"

#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/PartFamily/TemplateManager.h"
#include "NXOpen/PartLoadStatus.h"
#include "uf.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_undo.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

namespace {

namespace inspect = nxstandin::inspect;
using NXOpen::PartFamily::FamilyAttribute;
using NXOpen::PartFamily::InstanceDefinition;
using NXOpen::PartFamily::TemplateManager;

// Reads one row as strings and, when code is given, hands back the query's result so that a caller
// can test a refused row. A refused row must come back as an empty vector, not as a failure here.
std::vector<std::string> rowTexts(tag_t family, int row, int* code = nullptr) {
    UF_FAM_member_data_t data{-1, nullptr};
    int rc = UF_FAM_ask_member_row_data(family, row, &data);
    if (code) {
        *code = rc;
    }
    // The count starts at -1, so a query that fails without filling the struct gives an empty
    // range (nullptr + 0) instead of a negative length. The texts are copied before the free below
    // releases the originals.
    std::vector<std::string> texts(data.values, data.values + std::max(data.value_count, 0));
    EXPECT_EQ(UF_FAM_free_member_data(&data), 0);
    return texts;
}

} // namespace

// A 20 x 10 block of height L (an expression) with a diameter 10 hole along its height.
class partFamilies : public nxModelTest {
protected:
    // The order matters: L must exist before an extrusion can end at "L", and the block must exist
    // before firstBody() can name it as the hole's target.
    void SetUp() override {
        nxModelTest::SetUp();
        part()->Expressions()->CreateExpression("Number", "L=80");
        part()->Expressions()->CreateExpression("Number", "W=20");
        extrudeC block;
        block.curves = rectangle(0, 0, 20, 10, 0);
        block.end = "L";
        extrude(block);
        extrudeC hole;
        hole.curves = {circle({10, 5, 0}, 5.0)};
        // The hole starts 1 below the block and ends 1 above it, so it cuts through both faces
        // whatever L is. Only the part inside the block counts, so the removed volume stays pi *
        // 25 * L.
        hole.start = "-1";
        hole.end = "L+1";
        hole.boolean = Boolean::BooleanTypeSubtract;
        hole.targets = {firstBody()};
        // Kept because the feature column is looked up by this exact name. It is read while the
        // feature still has its first name, so a test that renames the hole can't use it
        // afterwards.
        m_holeName = extrude(hole)->GetFeatureName().str();
        m_manager.reset(part()->NewPartFamilyTemplateManager());
    }

    // The expected volume in closed form. Length 60 without the hole gives 12000; length 80 with
    // it gives 16000 - 2000 * pi, about 9716.8.
    static double blockVolume(double length, bool holed) {
        return 20.0 * 10.0 * length - (holed ? std::numbers::pi * 25.0 * length : 0.0);
    }

    // Adds the row name with keys (name, name) and the cells of L and the hole.
    std::unique_ptr<InstanceDefinition> addRow(const std::string& name, InstanceDefinition* base,
                                               const std::string& length, const std::string& hole) {
        // One value is given for each key column, in the order of GetAllKeyAttrs, so {name, name}
        // fits only a table that still has its two keys.
        std::unique_ptr<NXOpen::PartFamily::MemberIdentifier> identifier(
            m_manager->CreateMemberIdentifier(m_manager->GetAllKeyAttrs(), {name, name}, ""));
        std::unique_ptr<InstanceDefinition> row(
            m_manager->AddInstanceDefinitionUsingMemberIdentifier(identifier.get(), base, name));
        // An empty text means the cell isn't touched: a row with a base keeps the copied value. It
        // is also how a test adds a row when the column was never chosen, since the lookup would
        // then answer nullptr.
        if (!length.empty()) {
            row->SetValueOfAttribute(m_manager->GetPartFamilyAttribute(9, "L"), length);
        }
        if (!hole.empty()) {
            row->SetValueOfAttribute(m_manager->GetPartFamilyAttribute(12, m_holeName), hole);
        }
        // The caller owns the definition object but not the row behind it: dropping the pointer
        // leaves the row in the table, as makeB80B60 does with B60.
        return row;
    }

    // The family B80 (L = 80, hole) and B60 (L = 60, no hole) of the saved template.
    tag_t makeB80B60() {
        m_manager->CreatePartFamily();
        // Position 2 is just behind the two keys, so the cells of each row run: key, key, L, hole.
        // Tests rely on this when they read cell or column 2 as L.
        m_manager->AddToChosenAttributes({"L", m_holeName}, {9, 12}, 2);
        // B80 becomes row 0 and B60 row 1; the C queries in the tests use these indices. The
        // pointer is kept because B60 takes it as its base.
        std::unique_ptr<InstanceDefinition> b80 = addRow("B80", nullptr, "80", "YES");
        addRow("B60", b80.get(), "60", "NO");
        delete part()->Save(false, false);
        int count = 0;
        tag_t* families = nullptr;
        EXPECT_EQ(UF_PART_ask_families(part()->Tag(), &count, &families), 0);
        EXPECT_EQ(count, 1);
        // EXPECT doesn't stop the function, so a count other than 1 becomes NULL_TAG instead of a
        // read past the array. The tag is copied out before the array is freed.
        tag_t family = count == 1 ? families[0] : NULL_TAG;
        UF_free(families);
        return family;
    }

    std::string m_holeName;
    std::unique_ptr<TemplateManager> m_manager;
};

TEST_F(partFamilies, aTemplateStartsWithTheKeysAndRefusesColumnsThatNameNothing) {
    // Starts as true, so the first check passes only if the call really writes false.
    logical isTemplate = true;
    ASSERT_EQ(UF_PART_is_family_template(part()->Tag(), &isTemplate), 0);
    EXPECT_FALSE(isTemplate);
    EXPECT_EQ(m_manager->GetPartFamilyTemplate(), nullptr);
    m_manager->CreatePartFamily();
    ASSERT_EQ(UF_PART_is_family_template(part()->Tag(), &isTemplate), 0);
    EXPECT_TRUE(isTemplate);
    // A part takes one family: a second creation is refused, and the table just made stays in use
    // below.
    EXPECT_EQ(codeOf([&] { m_manager->CreatePartFamily(); }), NX_ERR_INVALID_ARGUMENT);

    std::vector<FamilyAttribute*> keys = m_manager->GetAllKeyAttrs();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0]->Name().str(), "OS_PART_NAME");
    EXPECT_EQ(keys[1]->Name().str(), "DB_PART_NO");
    EXPECT_EQ(keys[0]->AttrType(), FamilyAttribute::AttrTypeKey);
    int type = 0, subtype = -1;
    ASSERT_EQ(UF_OBJ_ask_type_and_subtype(keys[0]->Tag(), &type, &subtype), 0);
    EXPECT_EQ(type, UF_family_attribute_type);

    struct refusedC {
        const char* name;
        int type;
    };
    // The first two names match no expression and no feature. L does exist, so there it is type 3
    // alone that gets the column refused.
    for (const refusedC& refused : {refusedC{"Q", 9}, refusedC{"NOPE(9)", 12}, refusedC{"L", 3}}) {
        SCOPED_TRACE(refused.name);
        EXPECT_EQ(codeOf([&] {
                      // The valid W comes first on purpose: if columns were added one by one until
                      // the bad name, W would remain and the count of 2 checked after the loop
                      // would be 3.
                      m_manager->AddToChosenAttributes({"W", refused.name}, {9, refused.type}, 2);
                  }),
                  NX_ERR_FAMILY_COLUMN);
    }
    EXPECT_EQ(m_manager->GetChosenAttributes().size(), 2u); // nothing of a refused call stays
    m_manager->AddToChosenAttributes({"L", m_holeName}, {9, 12}, 2);
    // Position 4 is the end of the four columns. L is asked for there but must stay at index 2,
    // neither moved nor doubled.
    m_manager->AddToChosenAttributes({"L"}, {9}, 4); // a column that exists stays as it is
    std::vector<std::string> names;
    for (FamilyAttribute* column : m_manager->GetChosenAttributes()) {
        names.push_back(column->Name().str());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"OS_PART_NAME", "DB_PART_NO", "L", m_holeName}));
    // A column is found by type and name together, so the existing L isn't found under type 6.
    EXPECT_EQ(m_manager->GetPartFamilyAttribute(6, "L"), nullptr);
}

TEST_F(partFamilies, columnsChosenBeforeTheFamilyComeAfterTheKeysWhenItIsMade) {
    EXPECT_EQ(m_manager->GetPartFamilyAttribute(9, "L"), nullptr) << "no table yet";
    // Again a valid W stands before the bad name. The next check depends on W being dropped:
    // position 1 is past the end only while the chosen list is empty.
    EXPECT_EQ(codeOf([&] {
                  m_manager->AddToChosenAttributes({"W", "Q"}, {9, 9}, 0);
              }),
              NX_ERR_FAMILY_COLUMN);
    EXPECT_EQ(codeOf([&] { m_manager->AddToChosenAttributes({"W"}, {9}, 1); }),
              NX_ERR_INVALID_ARGUMENT)
        << "position past the chosen columns";
    m_manager->AddToChosenAttributes({"L"}, {9}, 0);
    // W goes in at 0 and pushes L to index 1. L is named again but is already chosen, so the list
    // ends as W, L and not W, L, L.
    m_manager->AddToChosenAttributes({"W", "L"}, {9, 9}, 0); // L stays where it is
    std::vector<std::string> chosen;
    for (FamilyAttribute* column : m_manager->GetChosenAttributes()) {
        chosen.push_back(column->Name().str());
    }
    EXPECT_EQ(chosen, (std::vector<std::string>{"W", "L"}));
    // The tag is noted before the family exists, to show further down that creating the family
    // takes over this column object and doesn't make a new one.
    const tag_t chosenLength = m_manager->GetChosenAttributes().back()->Tag();
    logical isTemplate = true;
    ASSERT_EQ(UF_PART_is_family_template(part()->Tag(), &isTemplate), 0);
    EXPECT_FALSE(isTemplate) << "choosing makes no family";

    m_manager->CreatePartFamily();
    std::vector<std::string> columns;
    for (const auto& column : inspect::familyTable(part()->Tag()).columns) {
        columns.push_back(column.name + "/" + std::to_string(column.type));
    }
    EXPECT_EQ(columns, (std::vector<std::string>{"OS_PART_NAME/7", "DB_PART_NO/7", "W/9", "L/9"}));
    FamilyAttribute* length = m_manager->GetPartFamilyAttribute(9, "L");
    ASSERT_NE(length, nullptr);
    // The hole text is empty because this family has no feature column to put it in.
    std::unique_ptr<InstanceDefinition> row = addRow("B80", nullptr, "80", "");
    EXPECT_EQ(length->Tag(), chosenLength) << "the object chosen before is the column's";
    EXPECT_EQ(row->GetValueOfAttribute(length).str(), "80");
}

TEST_F(partFamilies, aMemberIsTheTemplateWithItsRowAppliedWrittenBesideTheTemplate) {
    tag_t family = makeB80B60();
    ASSERT_NE(family, NULL_TAG);
    EXPECT_EQ(rowTexts(family, 0), (std::vector<std::string>{"B80", "B80", "80", "YES"}));
    EXPECT_EQ(rowTexts(family, 1), (std::vector<std::string>{"B60", "B60", "60", "NO"}));
    int code = 0;
    // Rows count from 0, so with two rows index 2 is the first one refused.
    EXPECT_TRUE(rowTexts(family, 2, &code).empty());
    EXPECT_EQ(code, NX_ERR_FAMILY_ROW);
    UF_FAM_family_data_t size{};
    ASSERT_EQ(UF_FAM_ask_family_data(family, &size), 0);
    EXPECT_EQ(size.member_count, 2);
    EXPECT_EQ(size.attribute_count, 4);
    UF_FAM_member_data_t column{};
    // Column 2 is L, and the values are indexed by row, so values[1] is the length of B60.
    ASSERT_EQ(UF_FAM_ask_member_column_data(family, 2, &column), 0);
    ASSERT_EQ(column.value_count, 2);
    EXPECT_STREQ(column.values[1], "60");
    ASSERT_EQ(UF_FAM_free_member_data(&column), 0);

    // A non-null dummy, never dereferenced: it shows that the search itself writes nullptr when
    // the member has no file yet. The same search is repeated once the member exists.
    char* found = reinterpret_cast<char*>(1);
    ASSERT_EQ(UF_PART_find_family_instance(family, 1, true, true, &found), 0);
    EXPECT_EQ(found, nullptr);
    tag_t member = NULL_TAG, instance = NULL_TAG;
    ASSERT_EQ(UF_PART_create_family_instance(family, 1, &member, &instance), 0);
    EXPECT_TRUE(std::filesystem::exists(file("B60.prt")));
    EXPECT_NEAR(inspect::bodies(member).at(0).volume, blockVolume(60, false), 1e-6);
    // Making the member must not leave its row applied to the template, which still has length 80
    // and its hole while the member has length 60 and none.
    EXPECT_NEAR(inspect::bodies(part()->Tag()).at(0).volume, blockVolume(80, true), 1e-6);

    logical isInstance = false;
    ASSERT_EQ(UF_PART_is_family_instance(member, &isInstance), 0);
    EXPECT_TRUE(isInstance);
    tag_t asked = NULL_TAG;
    ASSERT_EQ(UF_PART_ask_family_instance(member, &asked), 0);
    EXPECT_EQ(asked, instance);
    tag_t ofInstance = NULL_TAG;
    int index = -1;
    // The way back from a member: its instance leads to the family and the row it was made from.
    ASSERT_EQ(UF_FAM_ask_instance_data(instance, &ofInstance, &index), 0);
    EXPECT_EQ(ofInstance, family);
    EXPECT_EQ(index, 1);
    tag_t owner = NULL_TAG;
    ASSERT_EQ(UF_OBJ_ask_owning_part(family, &owner), 0);
    EXPECT_EQ(owner, part()->Tag());
    char templateName[NX_FILE_SPEC_BUFSIZE] = "";
    ASSERT_EQ(UF_PART_ask_template_filename(member, templateName), 0);
    // Relative to the member: the members are written beside the template here.
    EXPECT_EQ(std::string(templateName),
              std::filesystem::path(part()->FullPath().str()).filename().string());
    auto* memberPart = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(member));
    ASSERT_NE(memberPart, nullptr);
    EXPECT_EQ(memberPart->GetFamilyInstance()->Family()->Tag(), family);
    int memberFamilies = -1;
    tag_t* none = nullptr;
    // A member is made from the template but carries no family of its own; the count starts at -1
    // so that the 0 has to be written.
    ASSERT_EQ(UF_PART_ask_families(member, &memberFamilies, &none), 0);
    EXPECT_EQ(memberFamilies, 0);

    ASSERT_EQ(UF_PART_find_family_instance(family, 1, true, true, &found), 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::string(found), file("B60.prt"));
    UF_free(found);
    tag_t again = NULL_TAG;
    // Asking for the same row again must answer the part that is already there, not make a second
    // one.
    ASSERT_EQ(UF_PART_create_family_instance(family, 1, &again, &instance), 0);
    EXPECT_EQ(again, member);
    // Checks the whole test for leaks: the arrays of makeB80B60, the rows read by rowTexts, the
    // column data and the found path must all have been freed by now.
    EXPECT_EQ(inspect::liveAllocations(), 0u);
}

TEST_F(partFamilies, aMemberWrittenElsewhereNamesItsTemplateRelativeToItsOwnFolder) {
    tag_t family = makeB80B60();
    const std::filesystem::path members = std::filesystem::path(file("members"));
    std::filesystem::create_directories(members);
    // The folder must be set before the member is made. The member then lies one level below the
    // template, so the stored name needs a leading "../".
    ASSERT_EQ(UF_PART_set_family_save_dir(family, members.string().c_str()), 0);
    tag_t member = NULL_TAG;
    tag_t instance = NULL_TAG;
    ASSERT_EQ(UF_PART_create_family_instance(family, 0, &member, &instance), 0);
    char templateName[NX_FILE_SPEC_BUFSIZE] = "";
    ASSERT_EQ(UF_PART_ask_template_filename(member, templateName), 0);
    EXPECT_EQ(std::string(templateName),
              "../" + std::filesystem::path(part()->FullPath().str()).filename().string());
}

TEST_F(partFamilies, applyingARowChangesTheTemplateAndTheTableSurvivesReopening) {
    tag_t family = makeB80B60();
    std::unique_ptr<InstanceDefinition> b60(m_manager->GetInstanceDefinition("B60"));
    ASSERT_NE(b60, nullptr);
    EXPECT_EQ(m_manager->GetInstanceDefinition("B70"), nullptr);
    FamilyAttribute* length = m_manager->GetPartFamilyAttribute(9, "L");
    // A column shows no value until a row is applied; applying B60 below makes it "60".
    EXPECT_EQ(length->Value().str(), "");
    m_manager->SaveFamilyAndApplyValues(b60.get());
    EXPECT_NEAR(inspect::bodies(part()->Tag()).at(0).volume, blockVolume(60, false), 1e-6);
    EXPECT_EQ(length->Value().str(), "60");
    EXPECT_FALSE(part()->IsModified()); // the family save wrote the template's file
    // Row 0 is applied over row 1, so the hole that "NO" suppressed has to come back as well as
    // the length of 80.
    ASSERT_EQ(UF_FAM_apply_instance(family, 0), 0);
    EXPECT_NEAR(inspect::bodies(part()->Tag()).at(0).volume, blockVolume(80, true), 1e-6);

    std::string path = part()->FullPath().str();
    // The manager and the row definition work on the part, so both are let go before it closes.
    // The close doesn't save: what is reopened is the file the family save wrote.
    m_manager.reset();
    b60.reset();
    part()->Close(false, true);
    NXOpen::PartLoadStatus* status = nullptr;
    auto* reopened = dynamic_cast<NXOpen::Part*>(
        NXOpen::Session::GetSession()->Parts()->OpenBase(path, &status));
    // Freed before the assertion below, which would otherwise leave the test with the status still
    // allocated.
    delete status;
    ASSERT_NE(reopened, nullptr);
    m_manager.reset(reopened->NewPartFamilyTemplateManager());
    NXOpen::PartFamily::Template* reopenedFamily = m_manager->GetPartFamilyTemplate();
    ASSERT_NE(reopenedFamily, nullptr);
    std::vector<InstanceDefinition*> members = reopenedFamily->GetMembers();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1]->Name().str(), "B60");
    EXPECT_EQ(
        members[1]->GetValueOfAttribute(m_manager->GetPartFamilyAttribute(12, m_holeName)).str(),
        "NO");
    EXPECT_EQ(reopenedFamily->GetAttributes().size(), 4u);
}

TEST_F(partFamilies, featureColumnsNameAFeatureWithItsBlanksAsUnderscores) {
    std::vector<NXOpen::Features::Feature*> extrudes;
    for (NXOpen::Features::Feature* feature : part()->Features()->GetFeatures()) {
        if (feature->FeatureType().str() == "EXTRUDE") {
            extrudes.push_back(feature);
        }
    }
    ASSERT_EQ(extrudes.size(), 2u);
    extrudes[0]->SetName("Body");
    extrudes[1]->SetName("Pin A");
    // A feature's name ends in its timestamp in parentheses. With a timestamp of 5 the feature
    // reads "Pin A(5)" and its column must be named "Pin_A(5)".
    const std::string pinStamp = "(" + std::to_string(extrudes[1]->Timestamp()) + ")";
    const std::string body = "Body(" + std::to_string(extrudes[0]->Timestamp()) + ")";
    const std::string pin = "Pin_A" + pinStamp;
    EXPECT_EQ(extrudes[1]->GetFeatureName().str(), "Pin A" + pinStamp);
    m_manager->CreatePartFamily();
    // The timestamp is right but the name is cut short, so this shows that a timestamp alone
    // doesn't identify the feature.
    EXPECT_EQ(codeOf([&] { m_manager->AddToChosenAttributes({"Pin" + pinStamp}, {12}, 2); }),
              NX_ERR_FAMILY_COLUMN);
    m_manager->AddToChosenAttributes({"L", body, pin}, {9, 12, 12}, 2);

    // Built by hand because addRow looks the hole up under m_holeName, the name it had before it
    // was renamed above.
    std::unique_ptr<NXOpen::PartFamily::MemberIdentifier> identifier(
        m_manager->CreateMemberIdentifier(m_manager->GetAllKeyAttrs(), {"NOPIN", "NOPIN"}, ""));
    std::unique_ptr<InstanceDefinition> row(
        m_manager->AddInstanceDefinitionUsingMemberIdentifier(identifier.get(), nullptr, "NOPIN"));
    row->SetValueOfAttribute(m_manager->GetPartFamilyAttribute(12, body), "YES");
    row->SetValueOfAttribute(m_manager->GetPartFamilyAttribute(12, pin), "NO");
    // With W = 20 this is still 80, so the volume is that of the full height. The row's L cell was
    // never filled, so applying the row must keep the formula and not replace it with a number or
    // an empty text.
    part()->Expressions()->FindObject("L")->SetRightHandSide("W*4");
    m_manager->SaveFamilyAndApplyValues(row.get());
    EXPECT_NEAR(inspect::bodies(part()->Tag()).at(0).volume, blockVolume(80, false), 1e-6)
        << "the pin is suppressed";
    EXPECT_EQ(part()->Expressions()->FindObject("L")->RightHandSide().str(), "W*4")
        << "an empty expression cell leaves the expression as it is";
}

TEST_F(partFamilies, aFamilySaveWritesNoFileForATemplateThatHasNone) {
    m_manager->CreatePartFamily();
    // No columns were chosen, so both cell texts are empty and the row consists of its keys alone.
    addRow("B80", nullptr, "", "");
    m_manager->SavePartFamily();
    EXPECT_FALSE(std::filesystem::exists(part()->FullPath().str()));
    std::unique_ptr<NXOpen::PartFamily::MemberIdentifier> identifier(
        m_manager->CreateMemberIdentifier(m_manager->GetAllKeyAttrs(), {"B80", "B80"}, ""));
    EXPECT_EQ(codeOf([&] {
                  // The same key values are already taken by the first row. The delete only
                  // matters if the call wrongly succeeds, when it keeps the returned object from
                  // leaking.
                  delete m_manager->AddInstanceDefinitionUsingMemberIdentifier(identifier.get(),
                                                                               nullptr, "B80");
              }),
              NX_ERR_INVALID_NAME);
    // The identifier that was refused for adding is good for finding: it leads to the row that
    // holds these keys.
    std::unique_ptr<InstanceDefinition> found(
        m_manager->GetInstanceDefinitionUsingMemberIdentifier(identifier.get()));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name().str(), "B80");
}

TEST_F(partFamilies, aTemplateMadeByTheTestControlIsReadLikeOneMadeByTheManager) {
    // Each row gives its name once, then one text per extra column; the name fills both keys.
    // {"M10", "50", "A2"} therefore becomes the cells M10, M10, 50, A2.
    tag_t made = nxstandin::testctl::makeFamilyTemplate(
        file("bolt.prt"), {{"LEN", 9}, {"MAT", 6}}, {{"M8", "40", "S235"}, {"M10", "50", "A2"}});
    EXPECT_EQ(codeOf([&] {
                  // One extra column needs two texts, the name and a length, so a row with the
                  // name alone is refused.
                  nxstandin::testctl::makeFamilyTemplate(file("bad.prt"), {{"LEN", 9}}, {{"M8"}});
              }),
              NX_ERR_INVALID_ARGUMENT);
    inspect::familyTableInfoC table = inspect::familyTable(made);
    ASSERT_NE(table.family, NULL_TAG);
    ASSERT_EQ(table.columns.size(), 4u);
    EXPECT_EQ(table.columns[2].name, "LEN");
    EXPECT_EQ(table.columns[3].type, 6);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1].cells, (std::vector<std::string>{"M10", "M10", "50", "A2"}));

    tag_t self = NULL_TAG;
    // The tag handed back is the part itself, which is its own owning part; the family's tag comes
    // from the table.
    ASSERT_EQ(UF_OBJ_ask_owning_part(made, &self), 0);
    EXPECT_EQ(self, made);
    tag_t member = NULL_TAG, instance = NULL_TAG;
    ASSERT_EQ(UF_PART_create_family_instance(table.family, 1, &member, &instance), 0);
    // Asked about a member, the same query gives no family but the template's path and the row
    // number.
    inspect::familyTableInfoC link = inspect::familyTable(member);
    EXPECT_EQ(link.family, NULL_TAG);
    EXPECT_EQ(link.memberOf, file("bolt.prt"));
    EXPECT_EQ(link.memberRow, 1);
    // The type 6 column MAT reaches the member as a part attribute, holding the cell of row 1.
    std::vector<inspect::attributeInfoC> attributes = inspect::attributes(member);
    auto material = std::find_if(attributes.begin(), attributes.end(),
                                 [](const auto& attribute) { return attribute.title == "MAT"; });
    ASSERT_NE(material, attributes.end());
    EXPECT_EQ(material->values, std::vector<std::string>{"A2"});

    // Set just ahead of the one call meant to fail; the failed call must leave no M8.prt behind.
    nxstandin::testctl::failNext("TemplateManager::EstablishFamilyInstance", NX_ERR_INTERNAL);
    auto* templatePart = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(made));
    std::unique_ptr<TemplateManager> manager(templatePart->NewPartFamilyTemplateManager());
    std::unique_ptr<InstanceDefinition> m8(manager->GetInstanceDefinition("M8"));
    EXPECT_EQ(codeOf([&] { manager->EstablishFamilyInstance(m8.get()); }), NX_ERR_INTERNAL);
    EXPECT_FALSE(std::filesystem::exists(file("M8.prt")));

    ASSERT_EQ(UF_PART_close(made, 0, 1), 0);
    // 7 and 9 are arbitrary marks: once the template is closed the query fails, and it must leave
    // both outputs untouched.
    tag_t family = 7;
    int index = 9;
    EXPECT_EQ(UF_FAM_ask_instance_data(instance, &family, &index), NX_ERR_PART_NOT_LOADED);
    EXPECT_EQ(family, 7u);
    EXPECT_EQ(index, 9);
}

TEST_F(partFamilies, theTestControlReplacesTheKeyColumns) {
    tag_t made = nxstandin::testctl::makeFamilyTemplate(file("pin.prt"), {{"LEN", 9}},
                                                        {{"P1", "4"}, {"P2", "6"}});
    auto* templatePart = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(made));
    std::unique_ptr<TemplateManager> manager(templatePart->NewPartFamilyTemplateManager());
    struct caseC {
        std::vector<std::string> keys;
        std::vector<std::string> cells; // of row P2
    };
    // Both cases run on the same template, so the second starts from the swapped keys of the
    // first. Going from two keys to one removes a key cell from each row: P2, P2, 6 becomes P2, 6.
    const caseC cases[] = {
        {{"DB_PART_NO", "OS_PART_NAME"}, {"P2", "P2", "6"}},
        {{"OS_PART_NAME"}, {"P2", "6"}},
    };
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.keys.size());
        nxstandin::testctl::setFamilyKeys(made, c.keys);
        std::vector<std::string> keys;
        // The manager was made before the keys were replaced, so this also checks that it reads
        // the current table and not a copy from its creation.
        for (FamilyAttribute* key : manager->GetAllKeyAttrs()) {
            keys.push_back(key->Name().str());
        }
        EXPECT_EQ(keys, c.keys);
        inspect::familyTableInfoC table = inspect::familyTable(made);
        ASSERT_EQ(table.rows.size(), 2u);
        EXPECT_EQ(table.rows[1].cells, c.cells);
        EXPECT_EQ(table.columns.back().name, "LEN");
    }
    // The fixture's own part has no family here, so there are no keys to replace.
    EXPECT_EQ(codeOf([&] { nxstandin::testctl::setFamilyKeys(part()->Tag(), {"X"}); }),
              NX_ERR_FAMILY_NOT_FOUND);
}

// The table changes in place while nothing else holds it; an undo mark keeps the table it saw.
TEST_F(partFamilies, anUndoMarkKeepsTheTableAsItWasWhenSet) {
    tag_t family = makeB80B60();
    ASSERT_NE(family, NULL_TAG);
    UF_UNDO_mark_id_t mark = 0;
    ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_visible, "family", &mark), 0);
    std::unique_ptr<InstanceDefinition> b60(m_manager->GetInstanceDefinition("B60"));
    ASSERT_NE(b60, nullptr);
    FamilyAttribute* length = m_manager->GetPartFamilyAttribute(9, "L");
    // Two edits in a row: the first changes a table the mark also holds, the second one already
    // changed since. Neither may reach the table the mark kept.
    b60->SetValueOfAttribute(length, "65");
    b60->SetValueOfAttribute(length, "70");
    // The row is copied from B60 as it is now. Its length is set to 90 over the copied 70, while
    // the empty hole text keeps the copied "NO".
    addRow("B90", b60.get(), "90", "");
    EXPECT_EQ(rowTexts(family, 1).at(2), "70");
    EXPECT_EQ(rowTexts(family, 2), (std::vector<std::string>{"B90", "B90", "90", "NO"}));

    ASSERT_EQ(UF_UNDO_undo_to_mark(mark, nullptr), 0);
    EXPECT_EQ(rowTexts(family, 1), (std::vector<std::string>{"B60", "B60", "60", "NO"}));
    int code = 0;
    (void)rowTexts(family, 2, &code);
    EXPECT_NE(code, 0) << "the row added after the mark is gone";
    // The definition was fetched before the undo and must still lead to the B60 row of the
    // restored table.
    b60->SetValueOfAttribute(length, "75");
    EXPECT_EQ(rowTexts(family, 1).at(2), "75") << "the table is editable after the undo";
}

// Undoing to a mark set before the family existed takes back the family itself, the columns
// chosen and the rows added (the column objects die with them); a mark on an existing family
// takes back a column chosen after it.
TEST_F(partFamilies, undoingToAMarkTakesBackTheFamilyItsChosenColumnsAndRows) {
    UF_UNDO_mark_id_t before = 0;
    ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_invisible, nullptr, &before), 0);
    m_manager->CreatePartFamily();
    m_manager->AddToChosenAttributes({"L"}, {9}, 2);
    FamilyAttribute* length = m_manager->GetPartFamilyAttribute(9, "L");
    ASSERT_NE(length, nullptr);
    // The tag is kept as a plain number because the column object dies in the undo and its pointer
    // may not be used afterwards.
    const tag_t lengthTag = length->Tag();
    addRow("B80", nullptr, "80", "");
    ASSERT_EQ(inspect::familyTable(part()->Tag()).rows.size(), 1U);

    ASSERT_EQ(UF_UNDO_undo_to_mark(before, nullptr), 0);
    EXPECT_EQ(inspect::familyTable(part()->Tag()).family, NULL_TAG) << "no family any more";
    EXPECT_NE(UF_OBJ_ask_status(lengthTag), UF_OBJ_ALIVE);

    // The same manager makes a family again. This works only if the undo really removed the first
    // one, as a second family in a part is refused.
    tag_t family = makeB80B60();
    ASSERT_NE(family, NULL_TAG);
    UF_UNDO_mark_id_t onFamily = 0;
    ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_invisible, nullptr, &onFamily), 0);
    // Position 4 is the end, behind the two keys, L and the hole, which makes five columns. The
    // undo must take back both W and the row B90, leaving four columns and two rows.
    m_manager->AddToChosenAttributes({"W"}, {9}, 4);
    addRow("B90", nullptr, "90", "");
    ASSERT_EQ(inspect::familyTable(part()->Tag()).columns.size(), 5U);
    ASSERT_EQ(UF_UNDO_undo_to_mark(onFamily, nullptr), 0);
    const inspect::familyTableInfoC table = inspect::familyTable(part()->Tag());
    EXPECT_EQ(table.columns.size(), 4U) << "W is no column any more";
    EXPECT_EQ(table.rows.size(), 2U);
    EXPECT_EQ(m_manager->GetPartFamilyAttribute(9, "W"), nullptr);
}
