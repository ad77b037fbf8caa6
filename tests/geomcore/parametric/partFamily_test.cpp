// A parametric document's family on its template part: one row per model instance with its key
// cells, "YES" and "NO" for the features a member has or lacks, the template's values in the
// cells a member leaves empty, the member volumes when each row is applied, the attributes of
// the member the template shows, and the selected member's fallbacks.
#include "familyQueries.h"
#include "parametricFixture.h"

#include "geomcore/parametric/nxParametricFamily.h"

#include "NXOpen/Features/Feature.h"
#include "NXOpen/PartFamily/TemplateManager.h"
#include "nxstandin/TestControl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "creationWarnings.h"
#include "testSupport.h"

namespace {

using namespace parametricTest;

// The argument is written like the contents of PDOCPREFS, as in kSelected, so each test can vary
// the preferences and keep the same pin members.
std::string pinFamily(const std::string& preferences) {
    return pinFamilyDocument(preferences);
}

const char kSelected[] = R"(UNITBASE(1.0) ROOTMODEL("Pin") SELECTEDINSTANCE("Pin-10-20"))";

class parametricFamily : public parametricTestC {
protected:
    // Puts a plain part in place of the one from SetUp, which already has a family, because
    // fillParametricPartFamily is to make the family itself. Tests that need a step between these
    // calls, such as locking an attribute or scaling the document, make the calls themselves.
    void fill(const std::string& text) {
        plainPart("pin_family.prt");
        m3dParamDocumentC doc = loadText(text);
        fillParametricPartFamily(doc, part());
    }

    // Asks for any attribute type, so the value comes back as text whatever type it was written
    // with.
    std::string attribute(const char* title) const {
        return part()
            ->GetUserAttributeAsString(title, NXOpen::NXObject::AttributeTypeAny, -1)
            .str();
    }
};

TEST_F(parametricFamily, thePinFamilyHasOneRowPerMemberWithItsCellsAndVolume) {
    fill(pinFamily(kSelected));
    // The vectors are compared in order, so the column order is checked too: each feature's own
    // column, then its four parameters. The feature columns' names are asked for because they
    // depend on the part.
    EXPECT_EQ(columns(),
              (std::vector<std::string>{featureColumn(part(), "Body"), "Body_D", "Body_H",
                                        "Body_OFF", "Body_ROT", featureColumn(part(), "Hole"),
                                        "Hole_D", "Hole_H", "Hole_OFF", "Hole_ROT"}));
    for (const pinRowS& row : kPinRows) {
        SCOPED_TRACE(row.name);
        // The cells are read first, then the row is applied, since the volume is that of the
        // member the template shows at the moment. The tolerance is relative: for 420 * kPi, about
        // 1319.47, it is about 0.0013.
        expectPinRowCells(manager(), part(), row);
        apply(row.name);
        EXPECT_NEAR(solidVolume(), row.volume, row.volume * 1e-6);
    }
}

TEST_F(parametricFamily, theTemplateShowsTheSelectedMemberAndCarriesItsAttributes) {
    fill(pinFamily(kSelected));
    // No row is applied by the test, so this is the volume fillParametricPartFamily left on the
    // template.
    EXPECT_NEAR(solidVolume(), 420 * kPi, 420 * kPi * 1e-6);
    EXPECT_EQ(attribute("MIDENT"), "P-1020");
    EXPECT_TRUE(part()->HasUserAttribute("LENGTH", NXOpen::NXObject::AttributeTypeReal, -1));
}

TEST_F(parametricFamily, aMissingSelectionShowsTheFirstMemberWithAWarning) {
    fill(pinFamily(R"(UNITBASE(1.0) ROOTMODEL("Pin") SELECTEDINSTANCE("Pin-99"))"));
    // The first member is Pin-10-20, so the volume and MIDENT equal those of the test above; the
    // warning is what shows that the fallback was taken.
    EXPECT_NEAR(solidVolume(), 420 * kPi, 420 * kPi * 1e-6);
    EXPECT_EQ(attribute("MIDENT"), "P-1020");
    const std::vector<vormlibTest::warningS> warnings = vormlibTest::warningsIn(lines());
    // Must be an ASSERT: back() on an empty vector is undefined.
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back().level, 25);
    EXPECT_EQ(warnings.back().message, "The selected instance 'Pin-99' is no member of the "
                                       "family: the first member 'Pin-10-20' is applied\n"
                                       "at line 2: SELECTEDINSTANCE");
}

TEST_F(parametricFamily, aDocumentWithoutMembersGivesATemplateWithoutRows) {
    // Has a part model but no PMODELIS section, hence no members. The family template must still
    // exist, and the ASSERT below guards the pointer before its members are read.
    fill(R"(PDOC(PDOCPREFS(UNITBASE(1.0)) PMODELS(PPART(NAME("Pin")))))");
    ASSERT_NE(manager()->GetPartFamilyTemplate(), nullptr);
    EXPECT_TRUE(manager()->GetPartFamilyTemplate()->GetMembers().empty());
    EXPECT_TRUE(columns().empty());
}

TEST_F(parametricFamily, theAttributeDirectiveFollowsTheType) {
    // The index is the TYPE: 1 to 3 and 6 to 8 give the same three directives, while 0, 4, 5 and 9
    // give an empty string. The loop bound has to stay equal to the number of entries.
    const char* const expected[] = {"", "type.double", "type.integer", "type.boolean", "",
                                    "", "type.double", "type.integer", "type.boolean", ""};
    for (int32_t type = 0; type < 10; ++type) {
        EXPECT_STREQ(parametricAttributeDirective(type), expected[type]) << "TYPE " << type;
    }
    // A value below the range also gives the empty string.
    EXPECT_STREQ(parametricAttributeDirective(-1), "");
}

TEST_F(parametricFamily, theDesignUnitBaseScalesTheLocationsAndVectorsBeforeTheFamily) {
    struct caseS {
        const char* label;
        std::string preferences;
        std::string partPreferences;
        // The factor applyDesignUnitBase answers; 0.0 stands for no scaling, both for a base of
        // zero and for a missing one.
        double applied;
    } cases[] = {
        {"own preferences", std::string(kSelected) + " DESIGNUNITBASE(25.4)", "", 25.4},
        {"part preferences", kSelected, " PARTPREFS(DESIGNUNITBASE(25.4))", 25.4},
        {"zero", std::string(kSelected) + " DESIGNUNITBASE(0)", "", 0.0},
        {"missing", kSelected, "", 0.0},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own part, since the family of the case before would otherwise still
        // be on it.
        plainPart(c.label);
        std::string text = pinFamily(c.preferences);
        // Inserts before the last character, the parenthesis that closes PDOC, so PARTPREFS
        // becomes the document's last child. This relies on the text having nothing after that
        // parenthesis. An empty string changes nothing.
        text.insert(text.size() - 1, c.partPreferences);
        m3dParamDocumentC doc = loadText(text);
        // Has to run before the family is filled, because the rows and the geometry take their
        // numbers from the document.
        EXPECT_DOUBLE_EQ(applyDesignUnitBase(doc), c.applied);
        fillParametricPartFamily(doc, part());
        // The 0.0 case is taken out first to avoid dividing by zero. For 25.4 each length shrinks
        // by 25.4 and the volume by its cube: 420 * kPi becomes about 0.0805, and the height 20
        // becomes about 0.7874.
        const double scale = c.applied == 0.0 ? 1.0 : 1.0 / 25.4;
        const double volume = 420 * kPi * scale * scale * scale;
        EXPECT_NEAR(solidVolume(), volume, volume * 1e-6);
        // Cells are text, so the expected height goes through parametricNumberText to get the same
        // number format.
        EXPECT_EQ(cell("Pin-10-20", 9, "Body_H"), parametricNumberText(20 * scale).toUtf8());
    }
}

TEST_F(parametricFamily, aLockedAttributeIsAWarningAndTheFamilyIsBuilt) {
    plainPart("locked.prt");
    // The attribute is set first and then reserved, both before the fill, so the write of LENGTH
    // is refused while the rest goes on: all three rows exist and MIDENT is still written.
    part()->SetUserAttribute("LENGTH", -1, "5", 0);
    nxstandin::testctl::setAttributeReserved(part()->Tag(), "LENGTH", true);
    const std::string text = pinFamily(kSelected);
    m3dParamDocumentC doc = loadText(text);
    fillParametricPartFamily(doc, part());
    EXPECT_EQ(manager()->GetPartFamilyTemplate()->GetMembers().size(), 3u);
    EXPECT_EQ(attribute("MIDENT"), "P-1020");
    const std::vector<vormlibTest::warningS> warnings = vormlibTest::warningsIn(lines());
    const vormlibTest::warningS expected{
        25, "Parametric family; member 'Pin-10-20'",
        "The attribute 'LENGTH' of member 'Pin-10-20' was not written onto the part\nat line " +
            std::to_string(testSupport::lineOf(text, "VALUE(\"20\")")) + ": PATTRI"};
    // The whole warning has to match: level, context and message. It may stand anywhere among the
    // logged warnings.
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), expected), warnings.end());
}

TEST_F(parametricFamily, eachFamilyWarningEndsWithThePlaceOfItsNodeInTheModel) {
    struct caseS {
        const char* label;
        std::string text;
        bool lockLength;               // the part's LENGTH attribute cannot be written
        std::string marker;            // stands on the line of the node the warning names
        std::string keyword;           // that node's keyword
        vormlibTest::warningS warning; // without the place
    };
    // The Hole instance of Pin-10-20 without its PFEATUREREF.
    std::string unnamed = pinFamily(kSelected);
    const std::string hole = "PFEATI(PFEATUREREF(1) PFEATUREVECTORREF(3)";
    // Stops the test if the pin document no longer has this text, since replace would throw for a
    // position of npos.
    ASSERT_NE(unnamed.find(hole), std::string::npos);
    unnamed.replace(unnamed.find(hole), hole.size(), "PFEATI(PFEATUREVECTORREF(3)");
    // The marker only locates the line and the keyword is what the message names. They differ for
    // the attribute, where VALUE("20") picks out one PATTRI among others. In the last case there
    // is no SELECTEDINSTANCE node to point at, so the place is that of PDOCPREFS and the quoted
    // name is empty.
    const caseS cases[] = {
        {"a feature instance that names no feature",
         unnamed,
         false,
         "PFEATI(PFEATUREVECTORREF(3)",
         "PFEATI",
         {25, "Parametric features; member 'Pin-10-20'",
          "The feature instance at position 1 of member 'Pin-10-20' names no feature: it is "
          "skipped"}},
        {"an attribute NX does not write",
         pinFamily(kSelected),
         true,
         "VALUE(\"20\")",
         "PATTRI",
         {25, "Parametric family; member 'Pin-10-20'",
          "The attribute 'LENGTH' of member 'Pin-10-20' was not written onto the part"}},
        {"a selected instance that is no member",
         pinFamily(R"(UNITBASE(1.0) ROOTMODEL("Pin") SELECTEDINSTANCE("Pin-99"))"),
         false,
         "SELECTEDINSTANCE",
         "SELECTEDINSTANCE",
         {25, "Parametric family",
          "The selected instance 'Pin-99' is no member of the family: the first member "
          "'Pin-10-20' is applied"}},
        {"no selected instance: its preferences",
         pinFamily(R"(UNITBASE(1.0) ROOTMODEL("Pin"))"),
         false,
         "PDOCPREFS",
         "PDOCPREFS",
         {25, "Parametric family",
          "The selected instance '' is no member of the family: the first member 'Pin-10-20' is "
          "applied"}},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        plainPart(c.label);
        // The lock is set by the part's tag, so it does not carry over to the part of the next
        // case.
        if (c.lockLength) {
            part()->SetUserAttribute("LENGTH", -1, "5", 0);
            nxstandin::testctl::setAttributeReserved(part()->Tag(), "LENGTH", true);
        }
        // Set after the part is ready and before the document is read, so that lines() covers this
        // case's load and fill.
        markLog();
        m3dParamDocumentC doc = loadText(c.text);
        fillParametricPartFamily(doc, part());
        vormlibTest::warningS expected = c.warning;
        expected.message +=
            "\nat line " + std::to_string(testSupport::lineOf(c.text, c.marker)) + ": " + c.keyword;
        const std::vector<vormlibTest::warningS> warnings = vormlibTest::warningsIn(lines());
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), expected), warnings.end())
            << expected.message;
    }
}

} // namespace
