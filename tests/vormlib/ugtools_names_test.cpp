// NX names and identifiers made from catalogue texts: object names, identifiers and short
// identifiers, connection-point names by length and position, trailing-blank trimming, free names
// in the work part with their bound, and customer defaults.
#include "vormlib/ugtools.h"

#include "model/m3d/m3dConnPointC.h"
#include "model/meta/metaObjectC.h"

#include "nxstandin/TestControl.h"
#include "uf_obj.h"

#include "metaTestSupport.h"
#include "vormlibFixture.h"

#include <string>
#include <vector>

using namespace vormlibTest;

namespace {

// The three conversions treat unwanted characters differently. The object name loses blanks at
// both ends and gets underscores for characters such as : and ?, but keeps slash, backslash and
// dot. The identifier puts one underscore in place of each unwanted character, blanks included.
// The short identifier drops such characters altogether, and underscores with them.
TEST(ugtoolsNames, identifiersAndObjectNames) {
    // The long inputs cross two limits: object names stop at 127 characters and short identifiers
    // at 384, while the plain identifier keeps all 400 or 500. With 380 capitals and 20 small
    // letters the short form takes 380 + 4 characters and so ends in abcd.
    const std::string upper380(380, 'A');
    const std::string upper390(390, 'B');
    const std::string lower20 = "abcdefghijklmnopqrst";
    const std::string digits500(500, '7');
    struct caseS {
        const char* label;
        std::string input;
        std::string objectName;
        std::string identifier;
        std::string shortIdentifier;
    };
    // In the flange row the two leading blanks become two underscores, and the question mark with
    // its two blanks becomes three. The letter Ø gives a single underscore although it takes two
    // bytes in UTF-8, so replacement goes by character.
    const std::vector<caseS> cases = {
        {"flange", "  Flange: DN50?  ", "Flange_ DN50_", "__Flange__DN50___", "FlangeDN50"},
        {"thread", "M8 x 1,25", "M8 x 1,25", "M8_x_1_25", "M8x125"},
        {"underscore", "a_b", "a_b", "a_b", "ab"},
        {"empty", "", "", "", ""},
        {"non-ASCII letter", "Ø10", "Ø10", "_10", "10"},
        {"every forbidden character", "@*!?:<>|`/\\.", "_________/\\.", "____________", ""},
        {"380 upper, 20 lower", upper380 + lower20, upper380.substr(0, 127), upper380 + lower20,
         upper380 + "abcd"},
        {"390 upper, 10 lower", upper390 + "abcdefghij", (upper390 + "abcdefghij").substr(0, 127),
         upper390 + "abcdefghij", upper390.substr(0, 384)},
        {"500 digits", digits500, digits500.substr(0, 127), digits500, digits500.substr(0, 384)},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(makeNXObjectName(text(c.input)).str(), c.objectName) << c.label;
        EXPECT_EQ(makeNXIdentifier(text(c.input)).toUtf8(), c.identifier) << c.label;
        EXPECT_EQ(makeShortNXIdentifier(text(c.input)).toUtf8(), c.shortIdentifier) << c.label;
    }
}

TEST(ugtoolsNames, objectNamesAreCutBeforeTheyAreTrimmed) {
    // The blanks fill positions 121 to 127, exactly up to the cut. Trimming first would find no
    // blank at the end of the 200 characters, and the cut would then leave seven of them on the
    // name.
    const std::string long200 = std::string(120, 'x') + "       " + std::string(73, 'y');
    const std::string name = makeNXObjectName(text(long200)).str();
    EXPECT_EQ(name, std::string(120, 'x')) << "the cut at 127 leaves blanks at the end, trimmed";
    EXPECT_LE(makeNXObjectName(text(std::string(200, 'z'))).str().size(), 127u);
}

TEST(ugtoolsNames, trimRightRemovesOnlyTrailingBlanksAndTabs) {
    struct caseS {
        const char* input;
        const char* expected;
    };
    // In the row ending with a line break nothing is removed: the break is neither blank nor tab,
    // so trimming stops there and never reaches the blank before it.
    const caseS cases[] = {
        {"abc \t ", "abc"}, {" abc", " abc"}, {"a b  c", "a b  c"}, {"abc \n", "abc \n"}, {"", ""},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(trimRight(text(c.input)).toUtf8(), c.expected) << "'" << c.input << "'";
    }
}

using connPointNames = metaTestSupport::metaTreeTestC;

TEST_F(connPointNames, shortNamesStayWholeAndLongOnesGetTheirPosition) {
    // The NAME between the connection points takes child index 1 but is not counted for the
    // suffix. Child 3 is therefore the third connection point and gets _2, counted from zero.
    metaObjectC tree = metaTestSupport::parsed(
        "CONNECT(CONNPOINT(NAME(\"port 1\")) NAME(\"list\")"
        " CONNPOINT(NAME(\"abcdefghijklmnopqrs\")) CONNPOINT(NAME(\"abcdefghijklmnopqrst\"))"
        " CONNPOINT(NAME(\"connection point left\")) CONNPOINT(NAME(\"-- -- -- -- -- -- --\"))"
        " CONNPOINT())");
    struct caseS {
        uint32_t child;
        const char* expected;
    };
    // A name of 19 characters stays whole, blanks included; from 20 on it loses its blanks, is cut
    // to 18 and gets its position. The length is taken before the blanks go: "connection point
    // left" has 21 characters, 19 without blanks, and is still cut. The dashes leave nothing but
    // the suffix, and a point without a name gets no suffix either.
    const caseS cases[] = {
        {0, "PORT 1"},
        {2, "ABCDEFGHIJKLMNOPQRS"},
        {3, "ABCDEFGHIJKLMNOPQR_2"},
        {4, "CONNECTIONPOINTLEF_3"},
        {5, "_4"},
        {6, ""},
    };
    for (const caseS& c : cases) {
        const m3dConnPointC point(tree.childAtPosition(c.child), 0);
        EXPECT_EQ(makeConnPointName(point).toUtf8(), c.expected) << "child " << c.child;
    }
}

using uniqueNames = vormlibTestC;

TEST_F(uniqueNames, theFirstNameFreeForItsTypeInTheWorkPart) {
    // The two type numbers only have to differ, so that an object of one type can be shown not to
    // block a name of the other.
    const int32_t sketch = 134;
    const int32_t group = 15;
    EXPECT_EQ(createUniqueName(text("Hole"), sketch).toUtf8(), "Hole");
    nxstandin::testctl::makeObject(workPart(), group, 0, "Hole");
    EXPECT_EQ(createUniqueName(text("Hole"), sketch).toUtf8(), "Hole")
        << "another type's Hole does not count";
    nxstandin::testctl::makeObject(workPart(), sketch, 0, "Hole_1");
    EXPECT_EQ(createUniqueName(text("Hole"), sketch).toUtf8(), "Hole") << "only Hole_1 taken";
    // Now both Hole and Hole_1 are taken, so the search passes the plain name and the first suffix
    // and stops at Hole_2.
    nxstandin::testctl::makeObject(workPart(), sketch, 0, "Hole");
    EXPECT_EQ(createUniqueName(text("Hole"), sketch).toUtf8(), "Hole_2");
    const std::vector<lineS> written = lines();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(),
              (lineS{5000, "Enter Frame createUniqueName( inputName, objectType )"}));
}

TEST_F(uniqueNames, aLookupThatKeepsAnsweringTakenEndsWithAnError) {
    const int32_t sketch = 134;
    // From here on each lookup finds this object whatever name is asked for, so no suffix can ever
    // be free and only the bound on the attempts ends the search.
    nxstandin::testctl::answerNameLookups(
        nxstandin::testctl::makeObject(workPart(), sketch, 0, "Hole"));
    setThreshold(40000);
    markLog();
    try {
        (void)createUniqueName(text("Hole"), sketch);
        FAIL() << "no error";
    } catch (const errorC& e) {
        EXPECT_EQ(e.message().toUtf8(), "createUniqueName: no free name for 'Hole'");
    }
    // Lines of level 40000 still pass this threshold, so an "Exception in" line would show up here
    // if the frame's handler had run.
    EXPECT_EQ(lines(), std::vector<lineS>{}) << "tracing off: no frame, no catch";
}

TEST_F(uniqueNames, customerDefaults) {
    EXPECT_EQ(getCustomerDefault(text("ZEB_QUENTAR_SPECIFIED_ITEM_TYPE"), 0).toUtf8(), "")
        << "unset";
    nxstandin::testctl::setCustomerDefault("ZEB_QUENTAR_SPECIFIED_ITEM_TYPE", "Kivo Item €");
    EXPECT_EQ(getCustomerDefault(text("ZEB_QUENTAR_SPECIFIED_ITEM_TYPE"), 0).toUtf8(),
              "Kivo Item €");
    // The default set above is still there, so the empty text can only come from the failing call.
    nxstandin::testctl::failNext("UF_get_customer_default", 1020001);
    EXPECT_EQ(getCustomerDefault(text("ZEB_QUENTAR_SPECIFIED_ITEM_TYPE"), 0).toUtf8(), "")
        << "a failing call";
}

} // namespace
