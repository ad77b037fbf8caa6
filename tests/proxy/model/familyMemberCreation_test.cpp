// New family members from catalogue attributes: names and attributes refused before the part is
// touched, the first member making the part a template and the next based on the last row, the
// cell texts by attribute type, the member file beside the template, a failure that leaves the
// family as it was, and a family instance refused.

#include "proxy/attributes/ParameterAttribute.h"
#include "proxy/model/familyMemberCreation.h"

#include "link/typedCalls.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "modelFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::attributeListT;
using KivoCadProxies::cadAttributeC;
using KivoCadProxies::cadModelRepresentationC;
using KivoCadProxies::cadObjectC;
using KivoCadProxies::UGNX::attributeClassOf;
using KivoCadProxies::UGNX::attributeTypeOf;
using KivoCadProxies::UGNX::familyColumnText;
using KivoCadProxies::UGNX::ParameterAttribute;
using KivoCadProxies::UGNX::parameterDataS;
using KivoCadProxies::UGNX::parameterKindBoolean;
using KivoCadProxies::UGNX::parameterKindInteger;
using KivoCadProxies::UGNX::parameterKindReal;
using KivoCadProxies::UGNX::parameterKindString;
namespace inspect = nxstandin::inspect;

// One attribute of a call: name, value kind (its type) and class names.
struct memberAttributeS {
    const char* m_name;
    int32_t m_kind;
    // Used when an entry gives no list of its own, as with kLength. listOf turns the names into
    // one value of class bits.
    std::vector<const char*> m_classes = {"PARAMETER"};
};

// The table of a part as rows of "name:cell,cell,..." and columns as "name/type".
std::vector<std::string> columnsOf(tag_t part) {
    // A column "LEN" of type 6 becomes "LEN/6", so one comparison covers name, type and order of
    // the columns.
    std::vector<std::string> columns;
    for (const auto& column : inspect::familyTable(part).columns) {
        columns.push_back(column.name + "/" + std::to_string(column.type));
    }
    return columns;
}

// Gives a row as its name, a colon and its cells, so a row B80 with the cells B80, B80 and 80
// reads "B80:B80,B80,80". Commas inside a cell are not escaped.
std::vector<std::string> rowsOf(tag_t part) {
    std::vector<std::string> rows;
    for (const auto& row : inspect::familyTable(part).rows) {
        std::string text = row.name + ":";
        for (size_t i = 0; i < row.cells.size(); ++i) {
            text += (i == 0 ? "" : ",") + row.cells[i];
        }
        rows.push_back(text);
    }
    return rows;
}

// Reads the file whole into a string. A file that cannot be opened gives an empty text, not an
// error.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The block part "B" with the user attributes QTR_MAT = "S235", LEN = "100" and HOLLOW = "0".
class familyMemberCreation : public modelFixtureC {
protected:
    // The base set-up has to run first: it installs the NX documents in the seam and prepares what
    // blockPart relies on. The block is made anew for each test.
    void SetUp() override {
        modelFixtureC::SetUp();
        m_block = attributedBlock("B");
    }

    // A saved block part "<name>.prt" with those user attributes.
    tag_t attributedBlock(const std::string& name) {
        const tag_t block = blockPart(name);
        auto* part = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(block));
        // All three are stored as texts, LEN and HOLLOW too. The number and boolean forms the
        // tests expect in the cells therefore come from the attribute kinds in the call, not from
        // the part.
        part->SetUserAttribute("QTR_MAT", -1, "S235", 0);
        part->SetUserAttribute("LEN", -1, "100", 0);
        part->SetUserAttribute("HOLLOW", -1, "0", 0);
        // blockPart has already saved the part, but the attributes change it again. Without this
        // second save the part would count as modified, and the check that a refused call leaves
        // it unmodified could not hold. The returned status belongs to the caller.
        delete part->Save(false, false);
        return block;
    }

    // Builds the attribute list a caller would pass. The attributes get an empty owner object, so
    // nothing but their name, kind and classes can decide how the call treats them.
    static attributeListT listOf(const std::vector<memberAttributeS>& attributes) {
        attributeListT list;
        for (const memberAttributeS& a : attributes) {
            parameterDataS data;
            data.name = mzComStringC(a.m_name);
            data.type = a.m_kind;
            int32_t attributeClass = 0;
            for (const char* name : a.m_classes) {
                // Several names add up: {"CAD", "PROPERTY"} gives the bits of both and none of
                // PARAMETER, which is what makes WEIGHT a refused attribute.
                attributeClass |= attributeClassOf({name});
            }
            (void)list.append(ProxyPtrT<cadAttributeC>(
                new ParameterAttribute(ProxyPtrT<cadObjectC>(), data, attributeClass)));
        }
        return list;
    }

    // Fills a late-bound dictionary through its Add method, as a script does. Keys are attribute
    // names; an attribute of the call may be left out here, and the cell then has to get its text
    // from elsewhere.
    static KivoComApi::DictionaryObj
    valuesOf(const std::vector<std::pair<const char*, mzComVariantC>>& values) {
        const mzIDispatchC dictionary = mzIDispatchC::createObject("scripting.dictionary");
        for (const auto& [key, value] : values) {
            mzComVariantC ignored;
            // A non-fatal check, because the ASSERT macros cannot be used in a function that
            // returns a value. Add fails on a key that is already there, so a duplicate name in
            // the test data shows up here.
            EXPECT_EQ(KivoCadComm::invoke(dictionary, mzComStringC(u"Add"), 1, &ignored,
                                          mzComStringC(key), value),
                      0);
        }
        return KivoComApi::DictionaryObj(dictionary);
    }

    // AddFamilyTableRepresentation on the model of part as a script makes it: what it throws
    // ("nothing" when it answers) and the representation.
    std::string addMember(tag_t part, const std::string& name,
                          const std::vector<memberAttributeS>& attributes,
                          const KivoComApi::DictionaryObj& values,
                          ProxyPtrT<cadModelRepresentationC>* made = nullptr) {
        // Stays empty when the call throws, since the assignment inside the lambda is then never
        // reached.
        ProxyPtrT<cadModelRepresentationC> representation;
        const std::string thrown = thrownBy([&] {
            representation = modelOver(part)->AddFamilyTableRepresentation(
                mzComStringC::fromUtf8(name.c_str()), listOf(attributes), values);
        });
        // Written after a failure as well, so an earlier value in the caller's pointer is replaced
        // by an empty one.
        if (made != nullptr) {
            *made = representation;
        }
        return thrown;
    }

    tag_t m_block = NULL_TAG;
};

// LEN is one of the user attributes attributedBlock sets, so it gets a table column when a member
// is made from it.
const memberAttributeS kLength{"LEN", parameterKindReal};

// All cases run against the same block, and the state of the part is checked once after the loop.
// A single case that made a family or changed the part would spoil those last checks.
TEST_F(familyMemberCreation, namesAndAttributesAreRefusedBeforeThePartIsTouched) {
    const std::string invalid = "Cannot add a family instance using the name '";
    struct caseS {
        std::string m_name;
        std::vector<memberAttributeS> m_attributes;
        // The bare message; the loop puts "Proxies|" before it and "|-1" after it.
        std::string m_thrown;
    };
    // "B" is the part's own name, and 129 characters is one more than the limit. The last case has
    // a good name and a good first attribute, so its refusal shows that attributes after the first
    // are checked too.
    const std::vector<caseS> cases = {
        {"B", {kLength}, "Cannot add a family instance using same name as generic model"},
        {std::string(129, 'x'),
         {kLength},
         "Cannot add a family instance using a name longer than 128 characters"},
        {"../x", {kLength}, invalid + "../x': not a valid file name"},
        {"a/b", {kLength}, invalid + "a/b': not a valid file name"},
        {"a\\b", {kLength}, invalid + "a\\b': not a valid file name"},
        {"a\tb", {kLength}, invalid + "a\tb': not a valid file name"},
        {"a:b", {kLength}, invalid + "a:b': not a valid file name"},
        {"", {kLength}, invalid + "': not a valid file name"},
        {"B80",
         {kLength, {"WEIGHT", parameterKindReal, {"CAD", "PROPERTY"}}},
         "WEIGHT: Cannot create a family instance using given attributes. Only parameters and "
         "dimensions are allowed"},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(addMember(m_block, c.m_name, c.m_attributes, valuesOf({{"LEN", 80.0}})),
                  "Proxies|" + c.m_thrown + "|-1");
    }
    EXPECT_EQ(inspect::familyTable(m_block).family, NULL_TAG) << "no family was made";
    EXPECT_FALSE(
        dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_block))->IsModified());
    EXPECT_FALSE(std::filesystem::exists(file("x.prt")));
    EXPECT_FALSE(std::filesystem::exists(file("b.prt")));
}

// The first call turns a plain part into a template and fixes its columns; the second finds the
// family there and adds a row to it. The order of the two calls is the point of the test.
TEST_F(familyMemberCreation, theFirstMemberMakesTheFamilyAndTheNextIsBasedOnTheLastRow) {
    ProxyPtrT<cadModelRepresentationC> b80;
    ASSERT_EQ(addMember(m_block, "B80",
                        {kLength,
                         {"HOLLOW", parameterKindBoolean},
                         {"QTR_MAT", parameterKindString, {"DIMENSION"}},
                         {"N", parameterKindInteger}},
                        valuesOf({{"LEN", 80.0}, {"HOLLOW", int32_t(-1)}, {"N", int32_t(3)}}),
                        &b80),
              "nothing");
    // The two name columns come first, then the attributes in the order of the call: QTR_MAT was
    // the first one set on the part but stands last here. N has the value 3 and still gets no
    // column.
    EXPECT_EQ(columnsOf(m_block), (std::vector<std::string>{"OS_PART_NAME/7", "DB_PART_NO/7",
                                                            "LEN/6", "HOLLOW/6", "QTR_MAT/6"}))
        << "N names no user attribute of the part: no column";
    // The name fills both name columns, 80.0 is written with its trailing zeros, and -1 for a
    // boolean attribute becomes TRUE.
    EXPECT_EQ(rowsOf(m_block),
              (std::vector<std::string>{"B80:B80,B80,80.00000000000000,TRUE,S235"}))
        << "QTR_MAT has no value: the part's own";
    ASSERT_TRUE(b80);
    const auto* member = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(tagOf(b80)));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->FullPath().str(), file("B80.prt"));
    EXPECT_TRUE(std::filesystem::exists(file("B80.prt"))) << "beside the template";
    EXPECT_FALSE(member->IsModified()) << "saved";
    // The member's link back to its template is kept as the path of the template's file.
    EXPECT_EQ(inspect::familyTable(tagOf(b80)).memberOf, file("B.prt"));

    // Only LEN is given. HOLLOW is "0" on the part itself, so the TRUE expected in the new row can
    // come only from the row of B80, which separates "from the last row" from "from the part".
    ASSERT_EQ(addMember(m_block, "B90", {kLength}, valuesOf({{"LEN", 90.0}})), "nothing");
    EXPECT_EQ(rowsOf(m_block),
              (std::vector<std::string>{"B80:B80,B80,80.00000000000000,TRUE,S235",
                                        "B90:B90,B90,90.00000000000000,TRUE,S235"}))
        << "the cells the call does not give come from the last row";
    EXPECT_TRUE(std::filesystem::exists(file("B90.prt")));
}

// The other side of the length limit: 129 characters are refused above, 128 still make a member
// and its file.
TEST_F(familyMemberCreation, aNameOf128CharactersIsAccepted) {
    const std::string name(128, 'm');
    ProxyPtrT<cadModelRepresentationC> made;
    ASSERT_EQ(addMember(m_block, name, {kLength}, valuesOf({{"LEN", 80.0}}), &made), "nothing");
    ASSERT_TRUE(made);
    EXPECT_TRUE(std::filesystem::exists(file(name + ".prt")));
}

// Calls the conversion directly, without a part, so a wrong text here points at the formatting and
// not at the family table.
TEST_F(familyMemberCreation, cellTextsByAttributeType) {
    struct caseS {
        mzComVariantC m_value;
        const char* m_type;
        const char* m_text;
    };
    // A number other than 0 is TRUE for BOOL, be it -1, 1 or 2. For DOUBLE the integer 80 gives
    // the same text as 80.0. A REFERENCE, and a text such as "abc" that is no number, give an
    // empty cell instead of an error.
    const caseS cases[] = {
        {mzComVariantC(int32_t(-1)), "BOOL", "TRUE"},
        {mzComVariantC(int32_t(1)), "BOOL", "TRUE"},
        {mzComVariantC(int32_t(2)), "BOOL", "TRUE"},
        {mzComVariantC(true), "BOOL", "TRUE"},
        {mzComVariantC(int32_t(0)), "BOOL", "FALSE"},
        {mzComVariantC(80.0), "DOUBLE", "80.00000000000000"},
        {mzComVariantC(int32_t(80)), "DOUBLE", "80.00000000000000"},
        {mzComVariantC(0.125), "DOUBLE", "0.12500000000000"},
        {mzComVariantC(int32_t(-42)), "SINT", "-42"},
        {mzComVariantC(int32_t(7)), "UINT", "7"},
        {mzComVariantC("S355"), "STRING", "S355"},
        {mzComVariantC("S355"), "REFERENCE", ""},
        {mzComVariantC("abc"), "DOUBLE", ""},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(std::string(c.m_type) + " " + utf8(c.m_value.valueText()));
        EXPECT_EQ(utf8(familyColumnText(c.m_value, attributeTypeOf(c.m_type))), c.m_text);
    }
}

// A failure after the mark (at the row, or a member NX cannot save) takes back the family's new
// columns and rows, also in the template's file, and the member part and file it made; a part
// that was no template stays none.
TEST_F(familyMemberCreation, aFailureLeavesTheFamilyExactlyAsBefore) {
    struct caseS {
        // Each case has a part of its own, and the member names are built from it (C1 gives C180
        // and C190), so files and loaded parts of one case cannot be mistaken for those of
        // another.
        const char* m_part;
        // Whether the part is already a template when the failing call comes. If not, the family
        // itself must be gone afterwards; if so, it must stay with its first row.
        bool m_afterFirstMember;
        const char* m_failingCall;
        std::string m_thrown;
    };
    // In C4 the part has no family, so the first column to add is LEN and the failure names it
    // with 90. In C5 the first member has already made the LEN column; QTR_MAT is the first new
    // one, so the same failing NX call names that instead. C3 fails at the save of the member.
    const caseS cases[] = {
        {"C1", false, "TemplateManager::AddInstanceDefinitionUsingMemberIdentifier",
         "Proxies|Failed to create a part family instance 'C190' in 'C1': "},
        {"C2", true, "TemplateManager::AddInstanceDefinitionUsingMemberIdentifier",
         "Proxies|Failed to create a part family instance 'C290' in 'C2': "},
        {"C3", true, "BasePart::SaveAs", "Proxies|Failed to save part family instance 'C390': "},
        {"C4", false, "TemplateManager::AddToChosenAttributes",
         "Proxies|Failed to set the value of family attribute 'LEN' to '90.00000000000000': "},
        {"C5", true, "TemplateManager::AddToChosenAttributes",
         "Proxies|Failed to set the value of family attribute 'QTR_MAT' to 'S355': "},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_part);
        const tag_t part = attributedBlock(c.m_part);
        const std::string prefix = c.m_part;
        // This member is made from LEN alone, which leaves QTR_MAT without a column until the
        // failing call asks for it.
        if (c.m_afterFirstMember) {
            ASSERT_EQ(addMember(part, prefix + "80", {kLength}, valuesOf({{"LEN", 80.0}})),
                      "nothing");
        }
        // Taken after the optional first member and before the failure, so they are the exact
        // state the failed call has to bring back.
        const std::vector<std::string> columns = columnsOf(part);
        const std::vector<std::string> rows = rowsOf(part);
        // The failure hits the next call of that name, so it must be set after the first member is
        // made; set earlier, it would make that set-up call fail.
        nxstandin::testctl::failNext(c.m_failingCall, 990000);
        const std::string thrown =
            addMember(part, prefix + "90", {kLength, {"QTR_MAT", parameterKindString}},
                      valuesOf({{"LEN", 90.0}, {"QTR_MAT", mzComVariantC("S355")}}));
        // Finding the text at position 0 means the message starts with it. The rest is NX's own
        // wording, which the test does not fix.
        EXPECT_EQ(thrown.rfind(c.m_thrown, 0), 0U) << thrown;
        // Something must stand between the expected start and the closing "|-1"; a message with no
        // reason from NX would have exactly this length and fail.
        EXPECT_GT(thrown.size(), (c.m_thrown + "|-1").size()) << "NX's message";
        // True on both sides or on neither: a family exists afterwards exactly when the first
        // member had made one.
        EXPECT_EQ(inspect::familyTable(part).family != NULL_TAG, c.m_afterFirstMember);
        EXPECT_EQ(columnsOf(part), columns);
        EXPECT_EQ(rowsOf(part), rows);
        // The table in memory may be right while the saved file still holds the new row, so the
        // file is searched for the member's name as well.
        EXPECT_EQ(fileText(file(prefix + ".prt")).find(prefix + "90"), std::string::npos)
            << "the template's file holds no trace of the member";
        EXPECT_EQ(UF_PART_ask_part_tag(file(prefix + "90.prt").c_str()), NULL_TAG)
            << "no member part stays loaded";
        EXPECT_FALSE(std::filesystem::exists(file(prefix + "90.prt"))) << "nor its file";
    }
}

// The lookup of the member by name fails once. The call must still answer with the right part,
// linked to its template and with its file in place.
TEST_F(familyMemberCreation, aMemberPartNXCannotFindByItsNameIsOpenedUnderIt) {
    nxstandin::testctl::failNext("PartCollection::FindObject", 990000);
    ProxyPtrT<cadModelRepresentationC> b80;
    ASSERT_EQ(addMember(m_block, "B80", {kLength}, valuesOf({{"LEN", 80.0}}), &b80), "nothing");
    ASSERT_TRUE(b80);
    const auto* member = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(tagOf(b80)));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->FullPath().str(), file("B80.prt"));
    EXPECT_EQ(inspect::familyTable(tagOf(b80)).memberOf, file("B.prt"));
    EXPECT_TRUE(std::filesystem::exists(file("B80.prt")));
}

// M80 is itself a member, made from the first row of M. The call on it must be refused without
// giving it a family, and without adding a row to the template it came from.
TEST_F(familyMemberCreation, aFamilyInstanceIsRefused) {
    makeFamily();
    EXPECT_EQ(addMember(m_m80, "M85", {{"L", parameterKindReal}}, valuesOf({{"L", 85.0}})),
              "Proxies|Invalid Operation. Cannot add family members to a family instance.|-1");
    EXPECT_EQ(inspect::familyTable(m_m80).family, NULL_TAG);
    // The cells read plain "80" and "90" because makeFamily writes them as texts, not through the
    // number formatting.
    EXPECT_EQ(rowsOf(m_template), (std::vector<std::string>{"M80:M80,M80,80", "M90:M90,M90,90"}));
    EXPECT_FALSE(std::filesystem::exists(file("M85.prt")));
}

} // namespace
} // namespace proxyTest
