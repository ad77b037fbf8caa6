// Physical properties from the classification "qtr" / "QTRPHYPROP": which values are given and
// which derived, the conversion into kg-mm or lb-in, the cases that assert nothing (1) or lack a
// value (-1), and values that are not finite numbers refused with a warning.
#include "vormlib/ugattributes.h"

#include "model/m2d/mDocumentAttrC.h"
#include "model/meta/metaObjectC.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_weight.h"

#include <optional>
#include <string>
#include <vector>

#include "creationWarnings.h"
#include "vormlibFixture.h"

using namespace vormlibTest;

namespace {

// The tests turn name/value pairs into a classification text, hang it on a PARTATTR node and hand
// that node to assertPhysicalProperties. They check the answer first and then the record that
// nxstandin::inspect::assertedWeight holds for the part, so a wrong return code and a record that
// should not be there show up separately. The table test starts a new session and makes its own
// part for each row; the other tests assert on the fixture's work part.
struct variableS {
    const char* name;
    const char* value;
};

// An attribute block whose classification holds "qtr" / "QTRPHYPROP" with the variables.
metaObjectC classifiedBlock(const std::vector<variableS>& variables) {
    // An empty vector leaves the list empty but still writes the class QTRPHYPROP, so the row "no
    // variables" tests a class without values, not a missing classification.
    std::string list;
    // {"QTRDENSITY", "7.85"} becomes DOCCLASSIFYVARINFO(VARNAME("QTRDENSITY") VALUE("7.85")) and a
    // blank before the next entry. Names and values go in unescaped, so a quote inside one would
    // break the nesting.
    for (const variableS& v : variables) {
        list += std::string("DOCCLASSIFYVARINFO(VARNAME(\"") + v.name + "\") VALUE(\"" + v.value +
                "\")) ";
    }
    metaObjectC block = metaObjectC::createKeyNode(text("PARTATTR"), 1);
    // A temporary wrapper writes through the node handle. The returned block carries the text, and
    // the callers keep it in a local while they use its handle.
    mDocumentAttrC(block.getNodeHandle(), 0)
        .setClassificationInfo(text("DOCCLASSIFYLIST(DOCCLASSIFYINFO(NAME(\"qtr\") "
                                    "DOCCLASSIFYIDLIST(DOCCLASSIFYIDINFO(CLASSID(\"QTRPHYPROP\") "
                                    "DOCCLASSIFYVARLIST(" +
                                    list + ")))))"));
    return block;
}

// Rows whose result is not 0 fill the remaining fields with zeros, which the loop does not
// compare.
struct weightCaseS {
    const char* label;
    std::vector<variableS> variables;
    // Changes the part's units only, not the variables: a mass of "1" is expected as 2.20462 in
    // the inch part.
    bool inch;
    int result;
    // The asserted record, when result is 0.
    double mass;
    int massState;
    double density;
    int densityState;
    // In the units of the part: "0.5" is expected as 500000.0 in a millimetre part.
    double volume;
    int volumeState;
    int units;
    int inertiaState;
};

class physicalProperties : public vormlibTestC {};

// Any two of mass, volume and density yield the third: 7.85 becomes 7.85e-6, so mass 2.5 gives the
// volume 2.5 / 7.85e-6, about 318471, and volume 500000 gives the mass 3.925. A mass alone is
// enough, a density or volume alone is not (-1), and zeros count like values that were not given
// (1).
TEST_F(physicalProperties, givenAndDerivedValuesInThePartsUnits) {
    const int given = UF_WEIGHT_given;
    const int derived = UF_WEIGHT_derived;
    const int unknown = UF_WEIGHT_unknown;
    // clang-format off
    const weightCaseS cases[] = {
        // label, variables, inch part, result,
        //     mass, state, density, state, volume, state, units, inertia state
        {"mass alone", {{"QTRMASSEXACT", "2.5"}}, false, 0,
            2.5, given, 0, unknown, 0, unknown, 6, unknown},
        {"mass and density", {{"QTRMASSEXACT", "2.5"}, {"QTRDENSITY", "7.85"}}, false, 0,
            2.5, given, 7.85e-6, given, 2.5 / 7.85e-6, derived, 6, unknown},
        {"mass and volume", {{"QTRMASSEXACT", "2"}, {"QTRVOLUMEEXACT", "0.5"}}, false, 0,
            2.0, given, 2.0 / 500000.0, derived, 500000.0, given, 6, unknown},
        {"volume and density", {{"QTRVOLUMEEXACT", "0.5"}, {"QTRDENSITY", "7.85"}}, false, 0,
            3.925, derived, 7.85e-6, given, 500000.0, given, 6, given},
        {"inch part", {{"QTRMASSEXACT", "1"}}, true, 0,
            2.20462, given, 0, unknown, 0, unknown, 1, unknown},
        {"density only", {{"QTRDENSITY", "7.85"}}, false, -1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"volume only", {{"QTRVOLUMEEXACT", "0.5"}}, false, -1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"all zero", {{"QTRMASSEXACT", "0"}, {"QTRDENSITY", "0"}}, false, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"no variables", {}, false, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    // clang-format on
    for (const weightCaseS& c : cases) {
        // Drops the parts of the previous row, the fixture's work part included, so no record of
        // an earlier row can be taken for this one.
        nxstandin::testctl::resetSession();
        // The label goes into the file name ("wmass alone.prt"), so it may hold only characters
        // that a file name allows.
        const tag_t part = NXOpen::Session::GetSession()
                               ->Parts()
                               ->NewBase(file(std::string("w") + c.label + ".prt"),
                                         c.inch ? NXOpen::BasePart::UnitsInches
                                                : NXOpen::BasePart::UnitsMillimeters)
                               ->Tag();
        metaObjectC block = classifiedBlock(c.variables);
        EXPECT_EQ(assertPhysicalProperties(part, mDocumentAttrC(block.getNodeHandle(), 0)),
                  c.result)
            << c.label;
        const std::optional<UF_WEIGHT_properties_t> asserted =
            nxstandin::inspect::assertedWeight(part);
        // The answers 1 and -1 must both leave the part without a record. The remaining checks
        // dereference the optional, so these rows have to stop here.
        if (c.result != 0) {
            EXPECT_FALSE(asserted.has_value()) << c.label << ": nothing asserted";
            continue;
        }
        // Reading an empty optional is undefined, hence ASSERT; a failure ends the whole test, not
        // just this row.
        ASSERT_TRUE(asserted.has_value()) << c.label;
        EXPECT_EQ(asserted->units, c.units) << c.label;
        EXPECT_DOUBLE_EQ(asserted->mass, c.mass) << c.label;
        EXPECT_EQ(asserted->mass_state, c.massState) << c.label;
        EXPECT_DOUBLE_EQ(asserted->density, c.density) << c.label;
        EXPECT_EQ(asserted->density_state, c.densityState) << c.label;
        // The tolerance grows with the value, about 0.3 for a volume of 318471, and the added 1
        // keeps it above zero where 0 is expected.
        EXPECT_NEAR(asserted->volume, c.volume, 1e-6 * (1.0 + c.volume)) << c.label;
        EXPECT_EQ(asserted->volume_state, c.volumeState) << c.label;
        EXPECT_EQ(asserted->moments_state, c.inertiaState) << c.label;
        EXPECT_EQ(asserted->area_state, UF_WEIGHT_unknown) << c.label;
        // No row names a centre of gravity, yet its state is expected as given.
        EXPECT_EQ(asserted->cofm_state, UF_WEIGHT_given) << c.label;
        EXPECT_EQ(asserted->accuracy, 1.0) << c.label;
    }
}

TEST_F(physicalProperties, theCentreOfGravityIsPassedUnconverted) {
    metaObjectC block = classifiedBlock({{"QTRMASSEXACT", "1"},
                                         {"QTR_COG_X", "10"},
                                         {"QTR_COG_Y", "-2.5"},
                                         {"QTR_COG_Z", "0.125"}});
    ASSERT_EQ(assertPhysicalProperties(workPart(), mDocumentAttrC(block.getNodeHandle(), 0)), 0);
    const std::optional<UF_WEIGHT_properties_t> asserted =
        nxstandin::inspect::assertedWeight(workPart());
    ASSERT_TRUE(asserted.has_value());
    // 10, -2.5 and 0.125 are exact in binary, so an exact comparison would show any scaling.
    EXPECT_EQ(asserted->center_of_mass[0], 10.0);
    EXPECT_EQ(asserted->center_of_mass[1], -2.5);
    EXPECT_EQ(asserted->center_of_mass[2], 0.125);
}

// strtod accepts these three texts, so a check for failed parsing alone would let them through.
// The density is valid, which leaves the mass as the only reason for the refusal.
TEST_F(physicalProperties, aValueThatIsNoFiniteNumberIsRefusedWithAWarning) {
    for (const char* mass : {"nan", "inf", "-inf"}) {
        // Each pass logs one warning of its own; without a new mark the second pass would count
        // two.
        markLog();
        metaObjectC block = classifiedBlock({{"QTRMASSEXACT", mass}, {"QTRDENSITY", "7.85"}});
        EXPECT_EQ(assertPhysicalProperties(workPart(), mDocumentAttrC(block.getNodeHandle(), 0)),
                  -1)
            << mass;
        EXPECT_FALSE(nxstandin::inspect::assertedWeight(workPart()).has_value()) << mass;
        const std::vector<warningS> warnings = warningsIn(lines());
        ASSERT_EQ(warnings.size(), 1U) << mass;
        EXPECT_EQ(warnings[0].level, 50) << mass;
    }
}

// Covers a block with no classification and one whose classification has another name. Both answer
// 1, nothing to do, not -1.
TEST_F(physicalProperties, withoutTheClassificationNothingIsAsserted) {
    metaObjectC empty = metaObjectC::createKeyNode(text("PARTATTR"), 1);
    EXPECT_EQ(assertPhysicalProperties(workPart(), mDocumentAttrC(empty.getNodeHandle(), 0)), 1);
    metaObjectC other = metaObjectC::createKeyNode(text("PARTATTR"), 1);
    mDocumentAttrC(other.getNodeHandle(), 0)
        .setClassificationInfo(text("DOCCLASSIFYLIST(DOCCLASSIFYINFO(NAME(\"din\")))"));
    EXPECT_EQ(assertPhysicalProperties(workPart(), mDocumentAttrC(other.getNodeHandle(), 0)), 1);
    // One check is enough for both calls, since they use the same work part.
    EXPECT_FALSE(nxstandin::inspect::assertedWeight(workPart()).has_value());
}

} // namespace
