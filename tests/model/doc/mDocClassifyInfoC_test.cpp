// Tests of the classification lookups: a scheme by exact name, the memberships of a class by
// their own class id or a parent's, by position and by a variable's value, and the variable
// values with their defaults and the children the reads leave behind.

#include "model/doc/mDocClassifyListC.h"
#include "model/doc/mDocClassifyVarListC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// Scheme "qtr": physical properties (a mass, a density without VALUE), two round pipe
// connectors, and a membership of class X whose parents include the physical properties.
const char* const kClassification =
    "DOCCLASSIFYLIST(DOCCLASSIFYINFO(NAME(\"qtr\") DOCCLASSIFYIDLIST("
    "DOCCLASSIFYIDINFO(CLASSID(\"QTRPHYPROP\") INSTID(\"I1\") DOCCLASSIFYVARLIST("
    "DOCCLASSIFYVARINFO(VARID(\"V1\") VARNAME(\"QTRMASSEXACT\") VALUE(\"1.25\") UNIT(\"kg\")) "
    "DOCCLASSIFYVARINFO(VARID(\"V2\") VARNAME(\"QTRDENSITY\") UNIT(\"kg/m3\")))) "
    "DOCCLASSIFYIDINFO(CLASSID(\"QTRPIPECONNECTOR_ROUND\") DOCCLASSIFYVARLIST("
    "DOCCLASSIFYVARINFO(VARNAME(\"QTR_3DID\") VALUE(\"PNT,CP0\")))) "
    "DOCCLASSIFYIDINFO(CLASSID(\"QTRPIPECONNECTOR_ROUND\") DOCCLASSIFYVARLIST("
    "DOCCLASSIFYVARINFO(VARNAME(\"QTR_3DID\") VALUE(\"PNT,CP1\")) "
    "DOCCLASSIFYVARINFO(VARNAME(\"QTR_PIPE_CONNECTOR_NAME\") VALUE(\"inlet\")))) "
    "DOCCLASSIFYIDINFO(CLASSID(\"X\") DOCCLASSPARENTLST(\"A\" \"QTRPHYPROP\")))))";

// The scheme "qtr" of the fixture and the fixture's id list.
class mDocClassifyInfoCTest : public metaTreeTestC {
protected:
    // The views depend on each other in this order: the tree is parsed first, the list looks at
    // its root, and the scheme is looked up through the list. The base fixture is set up before
    // any node is made.
    void SetUp() override {
        metaTreeTestC::SetUp();
        m_tree = parsed(kClassification);
        m_list = mDocClassifyListC(m_tree.getNodeHandle(), 0);
        m_qtr = m_list.getByName(text("qtr"));
    }
    // The fixture's members are destroyed only after TearDown has run. Resetting them here, views
    // before the tree, makes them let go of their nodes before the base fixture is torn down.
    void TearDown() override {
        m_qtr = mDocClassifyInfoC();
        m_list = mDocClassifyListC();
        m_tree = metaObjectC();
        metaTreeTestC::TearDown();
    }

    // The index counts the id infos of "qtr" from 0: 0 is the physical properties, 1 and 2 are the
    // round connectors, 3 is class X. The expected values of the tests below use these positions.
    mDocClassifyIdInfoC membership(int32_t index) { return m_qtr.getIdList().idInfoAt(index); }

    metaObjectC m_tree;
    mDocClassifyListC m_list;
    mDocClassifyInfoC m_qtr;
};

TEST_F(mDocClassifyInfoCTest, schemesAreFoundByTheirExactName) {
    ASSERT_NE(m_qtr.hasNode(), 0);
    EXPECT_EQ(m_qtr.getNodeHandle(), m_list.getInfoAt(0).getNodeHandle());
    // The scheme is stored as "qtr", so a name in another case finds nothing, and neither does the
    // empty name.
    EXPECT_EQ(m_list.getByName(text("QTR")).hasNode(), 0);
    EXPECT_EQ(m_list.getByName(text("")).hasNode(), 0);
}

// Position 3 has class id X and is found only through its parent list, which holds "QTRPHYPROP" as
// its second entry.
TEST_F(mDocClassifyInfoCTest, aClassHasItsOwnAndItsChildClassesMembershipsInChildOrder) {
    const pageMemC<mDocClassifyIdInfoC> found = m_qtr.getIdInfosFor(text("QTRPHYPROP"));
    ASSERT_EQ(found.count(), 2u);
    EXPECT_EQ(found.at(0).getNodeHandle(), membership(0).getNodeHandle());
    EXPECT_EQ(found.at(1).getNodeHandle(), membership(3).getNodeHandle()) << "by its parent";
    struct caseS {
        const char* classId;
        int32_t index;
        int32_t membership; // -1: none
    };
    // The index counts the matches of the class, not the positions in the id list. For the round
    // connector, match 1 is membership 2, because match 0 is membership 1. Class "A" exists only
    // as a parent of X, so its match 0 is membership 3.
    const caseS cases[] = {
        {"QTRPHYPROP", 1, 3}, {"QTRPHYPROP", 2, -1}, {"QTRPHYPROP", -1, -1},
        {"A", 0, 3},          {"qtrphyprop", 0, -1}, {"QTRPIPECONNECTOR_ROUND", 1, 2},
        {"MISSING", 0, -1},
    };
    for (const caseS& c : cases) {
        const mDocClassifyIdInfoC hit = m_qtr.getIdInfoAt(text(c.classId), c.index);
        const metaTreePtrT expected =
            c.membership < 0 ? 0 : membership(c.membership).getNodeHandle();
        EXPECT_EQ(hit.getNodeHandle(), expected) << c.classId << " #" << c.index;
    }
}

// The order of the calls matters: the absence of a parent list has to be checked before the
// mismatch, because asking for class "A" reads that list and thereby appends it.
TEST_F(mDocClassifyInfoCTest, theParentListIsReadOnlyWhenTheClassIdDiffers) {
    mDocClassifyIdInfoC direct = membership(0);
    EXPECT_TRUE(direct.matchesClass(text("QTRPHYPROP")));
    EXPECT_EQ(direct.hasChildNamed(mDocClassifyIdInfoParentListC::keyword()), 0);
    EXPECT_FALSE(direct.matchesClass(text("A")));
    EXPECT_EQ(direct.hasChildNamed(mDocClassifyIdInfoParentListC::keyword()), 1)
        << "left behind empty";
    // Parent entries count from 0, so index 1 is the second parent, the one that makes class X a
    // match.
    EXPECT_EQ(membership(3).getParentList().stringAt(1).toUtf8(), "QTRPHYPROP");
}

TEST_F(mDocClassifyInfoCTest, variableValuesAndTheirDefaults) {
    mDocClassifyIdInfoC properties = membership(0);
    const mzComStringC zero = text("0");
    // The same variable is reached by VARNAME and by VARID, and the stored text wins over the
    // default "0" in both cases.
    EXPECT_EQ(properties.getVariableValue(text("QTRMASSEXACT"), zero).toUtf8(), "1.25");
    EXPECT_EQ(properties.getVariableValueById(text("V1"), zero).toUtf8(), "1.25");
    EXPECT_EQ(properties.getVariableValue(text("QTRDENSITY"), zero).toUtf8(), "")
        << "found without VALUE: the empty text, not the default";
    // The default is for a variable that isn't there at all. The lower-case name below gets it
    // too, since names compare with case.
    EXPECT_EQ(properties.getVariableValue(text("QTRVOLUMEEXACT"), zero).toUtf8(), "0");
    EXPECT_EQ(properties.getVariableValue(text("qtrmassexact"), zero).toUtf8(), "0");
    // The read of the density above appended the empty VALUE at the end of the variable, after
    // UNIT.
    EXPECT_EQ(rendered(properties.getVarList().at(1).getNodeHandle()),
              "DOCCLASSIFYVARINFO(VARID(\"V2\") VARNAME(\"QTRDENSITY\") UNIT(\"kg/m3\") VALUE())");
    EXPECT_EQ(properties.getVarList().count(), 2) << "no pattern left in the list";
    EXPECT_EQ(properties.getVariable(text("QTRMASSEXACT")).getUnit().toUtf8(), "kg");
    // A lookup that fails gives a view without node and adds no variable.
    EXPECT_EQ(properties.getVariable(text("QTR_COG_X")).hasNode(), 0);
}

// Class X has no variable list in the fixture. Asking for a value appends one behind the parent
// list, so even this read changes the rendered tree.
TEST_F(mDocClassifyInfoCTest, aMembershipWithoutVariablesAnswersTheDefaultAndGainsAnEmptyList) {
    mDocClassifyIdInfoC child = membership(3);
    EXPECT_EQ(child.getVariableValue(text("QTRMASSEXACT"), text("0")).toUtf8(), "0");
    EXPECT_EQ(rendered(child.getNodeHandle()),
              "DOCCLASSIFYIDINFO(CLASSID(\"X\") DOCCLASSPARENTLST(\"A\" \"QTRPHYPROP\") "
              "DOCCLASSIFYVARLIST())");
}

TEST_F(mDocClassifyInfoCTest, aConnectorIsFoundByTheValueOfOneOfItsVariables) {
    const mzComStringC round = text("QTRPIPECONNECTOR_ROUND");
    // Both round connectors have a QTR_3DID variable, so the class and the variable's name alone
    // would stop at membership 1; only the value "PNT,CP1" leads to membership 2.
    mDocClassifyIdInfoC connector =
        m_qtr.findIdInfo(round, text("VARNAME"), text("QTR_3DID"), text("PNT,CP1"));
    EXPECT_EQ(connector.getNodeHandle(), membership(2).getNodeHandle());
    EXPECT_EQ(connector.getVariableValue(text("QTR_PIPE_CONNECTOR_NAME"), text("")).toUtf8(),
              "inlet");
    EXPECT_EQ(m_qtr.findIdInfo(round, text("VARNAME"), text("QTR_3DID"), text("PNT,CP9")).hasNode(),
              0);
    // "PNT,CP" is the beginning of both stored values, so a prefix comparison would wrongly find
    // the first connector.
    EXPECT_EQ(m_qtr.findIdInfo(round, text("VARNAME"), text("QTR_3DID"), text("PNT,CP")).hasNode(),
              0)
        << "the value compares whole";
}

TEST_F(mDocClassifyInfoCTest, freeVariablesAreVariablesOutsideAnyTree) {
    const mDocClassifyVarInfoC variable = mDocClassifyVarListC::newVarInfo(1);
    EXPECT_TRUE(mDocClassifyVarListC::isVarInfo(variable));
    // Parent 0 shows that the new variable hangs in no list.
    EXPECT_EQ(variable.parent(), 0u);
    // This view has a node, but one with the tag of an id info, so the tag decides; the next line
    // covers a view with no node at all.
    EXPECT_FALSE(mDocClassifyVarListC::isVarInfo(membership(0)));
    EXPECT_FALSE(mDocClassifyVarListC::isVarInfo(mDocClassifyVarInfoC()));
}

} // namespace
