// Expressions: the right-hand-side grammar, typed values, names and the C helpers.
#include "nxTestFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/ExtrudeBuilder.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/HolePackageBuilder.h"
#include "NXOpen/Features/PatternFeatureBuilder.h"
#include "NXOpen/Features/PrimitiveBuilders.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/Unit.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_modl.h"

#include <functional>
#include <initializer_list>

using NXOpen::BasePart;
using NXOpen::Expression;
using NXOpen::ExpressionCollection;
using NXOpen::NXException;
using NXOpen::Session;

class expressions : public nxSessionTest {
protected:
    void SetUp() override {
        nxSessionTest::SetUp();
        m_part = Session::GetSession()->Parts()->NewBase(file("e.prt"), BasePart::UnitsMillimeters);
        m_expressions = m_part->Expressions();
        // The tests count on exactly these two: W works out at 40, and the refusal test expects
        // two expressions in the part. Adding another here would break that count.
        m_expressions->CreateExpression("Number", "L=80");
        m_expressions->CreateExpression("Number", "W=L/2");
    }

    BasePart* m_part = nullptr;
    ExpressionCollection* m_expressions = nullptr;
};

TEST_F(expressions, evaluateNumbersNamesAndOperators) {
    // With L 80 and W 40, "-W + +5" is -40 + 5 = -35, so a sign may follow an operator, and
    // "W*2-L" is 80 - 80 = 0. 2+3*4 gives 14 because the product binds first, and text after // is
    // left out of the value.
    struct {
        const char* rhs;
        double value;
    } const cases[] = {
        {"-0.00000000000000", 0.0}, {"2+3*4", 14.0}, {"(2+3)*4", 20.0},
        {"-W + +5", -35.0},         {"L/W", 2.0},    {"10 // a comment", 10.0},
        {"1.5e2", 150.0},           {"W*2-L", 0.0},
    };
    // One expression serves all the rows, so each value read must come from the text set last and
    // not from an earlier result.
    Expression* probe = m_expressions->CreateExpression("Number", "probe=0");
    for (const auto& c : cases) {
        probe->SetRightHandSide(c.rhs);
        EXPECT_DOUBLE_EQ(probe->Value(), c.value) << c.rhs;
    }
    // Setting a number replaces the formula too: the last row's "W*2-L" gives way to the text
    // "12.25", without padding zeros.
    probe->SetValue(12.25);
    EXPECT_EQ(probe->RightHandSide().str(), "12.25");
    // No unit was asked for, so a Number takes the part's length unit. The ASSERT ends the test on
    // null, which the next line would dereference.
    ASSERT_NE(probe->Units(), nullptr);
    EXPECT_EQ(probe->Units()->TypeName().str(), "MilliMeter");
}

TEST_F(expressions, typedValuesPointsVectorsBooleansAndStrings) {
    // A coordinate is an expression of its own, so W gives Y = 40. The function name is taken in
    // either case: "point(" here, "Point(" and "Vector(" elsewhere.
    Expression* point = m_expressions->CreateExpression("Point", "P=point(1, W, -3)");
    auto p = point->PointValue();
    EXPECT_DOUBLE_EQ(p.Y, 40.0);
    EXPECT_DOUBLE_EQ(p.Z, -3.0);
    Expression* vector = m_expressions->CreateExpression("Vector", "V=Vector(0,0,1)");
    EXPECT_DOUBLE_EQ(vector->VectorValue().Z, 1.0);
    EXPECT_TRUE(m_expressions->CreateExpression("Boolean", "B=TRUE")->BooleanValue());
    EXPECT_EQ(m_expressions->CreateExpression("String", "S=\"M8\"")->StringValue().str(), "M8");
    EXPECT_EQ(m_expressions->CreateExpression("Integer", "N=7")->IntegerValue(), 7);
    // Value() reads numbers only. On a Point it raises a type error instead of giving some
    // coordinate or zero.
    EXPECT_EQ(codeOf([&] { point->Value(); }), NX_ERR_EXPRESSION_TYPE);
}

TEST_F(expressions, refuseDuplicatesSyntaxErrorsAndReportCycles) {
    // A text without '=' counts as a right-hand side alone, so "1+" fails on its syntax and not on
    // a missing name. "1X=1" has a good right-hand side and fails on the name. X can be used again
    // in each row because no refused text leaves an expression behind.
    struct {
        const char* label;
        const char* type;
        const char* text;
        int code;
    } const refused[] = {
        {"duplicate", "Number", "L=1", NX_ERR_EXPRESSION_EXISTS},
        {"no '=', no right-hand side", "Number", "1+", NX_ERR_EXPRESSION_SYNTAX},
        {"dangling operator", "Number", "X=1+", NX_ERR_EXPRESSION_SYNTAX},
        {"open parenthesis", "Number", "X=(1", NX_ERR_EXPRESSION_SYNTAX},
        {"bad name", "Number", "1X=1", NX_ERR_INVALID_NAME},
        {"unknown type", "Money", "X=1", NX_ERR_INVALID_ARGUMENT},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(codeOf([&] { m_expressions->CreateExpression(c.type, c.text); }), c.code)
            << c.label;
    }
    EXPECT_EQ(m_expressions->ToArray().size(), 2u) << "nothing refused was added";

    Expression* length = m_expressions->FindObject("L");
    // A right-hand side that does not parse is refused as a whole, and the former text, 80, stays
    // in force.
    EXPECT_EQ(codeOf([&] { length->SetRightHandSide("2*"); }), NX_ERR_EXPRESSION_SYNTAX);
    EXPECT_EQ(length->RightHandSide().str(), "80");
    // Syntax is checked when the text is set, but names are resolved when the value is asked for.
    // "W" is therefore accepted here, and only Value() finds that L needs W while W needs L. The
    // unknown name below behaves the same way.
    length->SetRightHandSide("W");
    EXPECT_EQ(codeOf([&] { length->Value(); }), NX_ERR_EXPRESSION_EVALUATION) << "L=W, W=L/2";
    length->SetRightHandSide("missing+1");
    EXPECT_EQ(codeOf([&] { length->Value(); }), NX_ERR_EXPRESSION_EVALUATION);
    EXPECT_EQ(codeOf([&] { m_expressions->FindObject("l"); }), NX_ERR_EXPRESSION_NOT_FOUND)
        << "names compare with case";
}

TEST_F(expressions, systemExpressionsAndCHelpers) {
    // The one-argument form takes only the right-hand side, while the other names the type first.
    // Both draw on one counter, p0 then p1, and the unnamed Boolean below goes on with p2.
    Expression* p0 = m_expressions->CreateSystemExpression("10");
    Expression* p1 = m_expressions->CreateSystemExpression("Number", "L");
    EXPECT_EQ(p0->Name().str(), "p0");
    EXPECT_EQ(p1->Name().str(), "p1");
    EXPECT_DOUBLE_EQ(p1->Value(), 80.0);

    // A user expression of a right-hand side alone is named as NX names system expressions.
    Expression* flag = m_expressions->CreateExpression("Boolean", "false");
    EXPECT_EQ(flag->Name().str(), "p2");
    EXPECT_FALSE(flag->BooleanValue());

    // The C functions hand out strings that the caller must release with UF_free. The live
    // allocation count further down is zero only if all three strings of this test are freed.
    char* text = nullptr;
    ASSERT_EQ(UF_MODL_ask_exp_tag_string(p1->Tag(), &text), 0);
    EXPECT_STREQ(text, "p1=L");
    UF_free(text);
    char* lhs = nullptr;
    char* rhs = nullptr;
    tag_t found = 1;
    // The text is split at '=', the blanks around both halves are trimmed, and the left-hand name
    // is looked up: found receives the tag of the existing W.
    ASSERT_EQ(UF_MODL_dissect_exp_string(" W = L/2 ", &lhs, &rhs, &found), 0);
    EXPECT_STREQ(lhs, "W");
    EXPECT_STREQ(rhs, "L/2");
    EXPECT_EQ(found, m_expressions->FindObject("W")->Tag());
    UF_free(lhs);
    UF_free(rhs);
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);

    // The buffer starts with text in it, so the last check shows that a failed query empties it.
    char buffer[NX_EXPRESSION_BUFSIZE] = "x";
    EXPECT_EQ(UF_MODL_ask_exp("NOPE", buffer), NX_ERR_EXPRESSION_NOT_FOUND);
    EXPECT_STREQ(buffer, "");
}

TEST_F(expressions, aSystemExpressionTextWithANameNamesIt) {
    auto infoOf = [&](const std::string& name) {
        for (const nxstandin::inspect::expressionInfoC& info :
             nxstandin::inspect::expressions(m_part->Tag())) {
            if (info.name == name) {
                return info;
            }
        }
        return nxstandin::inspect::expressionInfoC{};
    };
    Expression* diameter = m_expressions->CreateSystemExpression("T_D1=20.00000000000000");
    EXPECT_EQ(diameter->Name().str(), "T_D1");
    EXPECT_DOUBLE_EQ(diameter->Value(), 20.0);
    EXPECT_TRUE(infoOf("T_D1").system);
    EXPECT_EQ(m_expressions->FindObject("T_D1"), diameter) << "a family column finds it";

    Expression* offset = m_expressions->CreateSystemExpression("Point", "T_OFF=Point(1,2,3)");
    EXPECT_EQ(offset->Name().str(), "T_OFF");
    EXPECT_EQ(infoOf("T_OFF").type, "Point");
    EXPECT_DOUBLE_EQ(offset->PointValue().Y, 2.0);

    EXPECT_EQ(codeOf([&] { m_expressions->CreateSystemExpression("T_D1=1"); }),
              NX_ERR_EXPRESSION_EXISTS);
    // The refused duplicate left the first expression alone, and its text is kept as written,
    // trailing zeros included.
    EXPECT_EQ(diameter->RightHandSide().str(), "20.00000000000000");

    // Names given in the text do not use up the counter: after T_D1 and T_OFF the first unnamed
    // expression is still p0.
    Expression* unnamed = m_expressions->CreateSystemExpression("12.5");
    EXPECT_EQ(unnamed->Name().str(), "p0");
    EXPECT_EQ(unnamed->RightHandSide().str(), "12.5");
    EXPECT_TRUE(infoOf("p0").system);
}

// The values builders make carry the unit of what they measure: lengths the part's unit (inch
// here), angles degrees, counts none.
TEST_F(expressions, builderValuesCarryTheUnitOfTheirKind) {
    // Inches tell the part's unit from a fixed millimetre default, which a millimetre part could
    // not do. The cast is needed because NewBase returns the base type, while the builders come
    // from the Part's feature collection.
    auto* inch = dynamic_cast<NXOpen::Part*>(
        Session::GetSession()->Parts()->NewBase(file("inch.prt"), BasePart::UnitsInches));
    ASSERT_NE(inch, nullptr);
    NXOpen::Features::FeatureCollection* features = inch->Features();
    auto* cone = features->CreateConeBuilder(nullptr);
    auto* cylinder = features->CreateCylinderBuilder(nullptr);
    auto* pattern = features->CreatePatternFeatureBuilder(nullptr);
    auto* revolve = features->CreateRevolveBuilder(nullptr);
    auto* extrude = features->CreateExtrudeBuilder(nullptr);
    auto* hole = features->CreateHolePackageBuilder(nullptr);
    NXOpen::GeometricUtilities::PatternDefinition* definition =
        pattern->PatternService()->PatternDefinition();
    struct caseC {
        const char* label;
        NXOpen::Expression* value;
        const char* unit; // nullptr: none
    };
    const caseC cases[] = {
        {"cone half angle", cone->HalfAngle(), "Degrees"},
        {"cone base diameter", cone->BaseDiameter(), "Inch"},
        {"cylinder height", cylinder->Height(), "Inch"},
        {"circular copies", definition->CircularDefinition()->AngularSpacing()->NCopies(), nullptr},
        {"circular pitch angle", definition->CircularDefinition()->AngularSpacing()->PitchAngle(),
         "Degrees"},
        {"linear copies", definition->RectangularDefinition()->XSpacing()->NCopies(), nullptr},
        {"linear pitch", definition->RectangularDefinition()->XSpacing()->PitchDistance(), "Inch"},
        {"revolve end angle", revolve->Limits()->EndExtend()->Value(), "Degrees"},
        {"extrude draft angle", extrude->Draft()->FrontDraftAngle(), "Degrees"},
        {"extrude end", extrude->Limits()->EndExtend()->Value(), "Inch"},
        {"hole tip angle", hole->GeneralTipAngle(), "Degrees"},
        {"hole diameter", hole->GeneralSimpleHoleDiameter(), "Inch"},
    };
    for (const caseC& c : cases) {
        NXOpen::Unit* unit = c.value->Units();
        if (c.unit) {
            ASSERT_NE(unit, nullptr) << c.label;
            EXPECT_EQ(unit->TypeName().str(), c.unit) << c.label;
        } else {
            // The text after << is evaluated only when the check fails, that is when unit is not
            // null, so the call on it does not meet a null pointer.
            EXPECT_EQ(unit, nullptr) << c.label << ": " << unit->TypeName().str();
        }
    }
    // The builders are destroyed only after the loop above, because the expressions it reads were
    // obtained from them.
    for (NXOpen::Builder* builder :
         std::initializer_list<NXOpen::Builder*>{cone, cylinder, pattern, revolve, extrude, hole}) {
        builder->Destroy();
    }
}
