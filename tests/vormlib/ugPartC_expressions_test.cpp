// Part expressions of feature parameters: only a parameter that is one plain variable declared
// "DM" becomes an NX expression (value written with 14 significant digits), an existing one is
// kept, NX's own names are refused with a warning, and everything else answers "".
#include "vormlib/ugPartC.h"

#include "model/m3d/m3dPartExprC.h"
#include "model/meta/metaObjectC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include <optional>
#include <string>
#include <vector>

#include "creationWarnings.h"
#include "metaTestSupport.h"
#include "vormlibFixture.h"

using namespace vormlibTest;

namespace {

struct expressionCaseS {
    const char* label;
    const char* expr;
    const char* dependencies; // the PARTEXPRREFDEP strings, in neutral text
    const char* declaredType; // TYPE of the declaring attribute
    const char* value;        // the parameter's number
    const char* result;
    const char* rhs; // the expression made, "" for none
};

std::optional<nxstandin::inspect::expressionInfoC> expressionOf(tag_t part,
                                                                const std::string& name) {
    for (const nxstandin::inspect::expressionInfoC& e : nxstandin::inspect::expressions(part)) {
        if (e.name == name) {
            return e;
        }
    }
    return std::nullopt;
}

// The PART command hands the part object a view of the document node (an owning source would be
// copied, and the parameter nodes would then lie in another tree).
metaObjectC view(const metaObjectC& tree) {
    return metaObjectC(tree.getNodeHandle(), 0);
}

class partExpressions : public vormlibTestC {
protected:
    // A part whose DEPTH parameter has one expression reference, and the attribute that
    // declares the expression's name.
    metaObjectC partTree(const expressionCaseS& c, const std::string& declared) {
        metaObjectC tree = metaTestSupport::parsed(
            std::string("PART(NAME(\"bracket\") CREAOPTS(CREAOPTATTRMAP(PAIR("
                        "CREAOPTATTRMAPKEY(\"ANY\") EXTATTRLIST(EXTATTRSTR(NAME(\"") +
            declared + "\") TYPE(\"" + c.declaredType + "\")))))) ITEMS(BASE(DEPTH(" + c.value +
            "))) PARTEXPR(PARTEXPRREFS(PARTEXPRREF(MOREF() EXPR(\"" + c.expr +
            "\") PARTEXPRREFDEP(" + c.dependencies + ")))))");
        m_depth =
            metaObjectC(metaObjectC(tree.childNamedAt(text("ITEMS")), 0).childNamedAt(text("BASE")),
                        0)
                .childNamedAt(text("DEPTH"));
        m3dPartC(tree.getNodeHandle(), 0)
            .getExpressions()
            .getExprRefs()
            .getExprRef(0)
            .getReference()
            .setTarget(m_depth);
        return tree;
    }
    std::string link(metaObjectC& tree) {
        ugPartC part(view(tree), -1);
        part.ugActivePart = workPart();
        return addPartExpression(part, m_depth).toUtf8();
    }

    metaTreePtrT m_depth = 0;
};

TEST_F(partExpressions, onlyOnePlainDeclaredVariableBecomesAnExpression) {
    const expressionCaseS cases[] = {
        {"declared", "L", "\"L\"", "DM", "25", "L", "25"},
        {"compound", "L*2", "\"L\"", "DM", "25", "", ""},
        {"two dependencies", "L", "\"L\" \"M\"", "DM", "25", "", ""},
        {"no dependency", "L", "", "DM", "25", "", ""},
        {"lower-case type", "L", "\"L\"", "dm", "25", "", ""},
        {"P0 is no system name", "P0", "\"P0\"", "DM", "3", "P0", "3"},
        {"p01 is no system name", "p01", "\"p01\"", "DM", "3", "p01", "3"},
        {"0.1", "L", "\"L\"", "DM", "0.1", "L", "0.1"},
        {"1e-05", "L", "\"L\"", "DM", "0.00001", "L", "1e-05"},
        {"14 digits", "L", "\"L\"", "DM", "1.23456789012345678", "L", "1.2345678901235"},
    };
    for (const expressionCaseS& c : cases) {
        nxstandin::testctl::resetSession();
        const tag_t part = newPart(std::string("e") + c.label + ".prt")->Tag();
        metaObjectC tree = partTree(c, c.expr);
        ugPartC build(view(tree), -1);
        build.ugActivePart = part;
        EXPECT_EQ(addPartExpression(build, m_depth).toUtf8(), c.result) << c.label;
        const std::optional<nxstandin::inspect::expressionInfoC> made = expressionOf(part, c.expr);
        EXPECT_EQ(made.has_value(), *c.rhs != '\0') << c.label;
        if (made.has_value()) {
            EXPECT_EQ(made->rhs, c.rhs) << c.label;
        }
    }
}

TEST_F(partExpressions, anExistingExpressionIsKeptAsItIs) {
    auto* owner = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(workPart()));
    owner->Expressions()->CreateExpression("Number", "L=10");
    const expressionCaseS c{"existing", "L", "\"L\"", "none", "25", "L", "10"};
    metaObjectC tree = partTree(c, "L");
    EXPECT_EQ(link(tree), "L") << "not declared, but there already";
    EXPECT_EQ(expressionOf(workPart(), "L")->rhs, "10");
    EXPECT_EQ(nxstandin::inspect::expressions(workPart()).size(), 1U);
}

TEST_F(partExpressions, anExpressionNXReportsButCannotFindWarnsAndAnswersEmpty) {
    auto* owner = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(workPart()));
    owner->Expressions()->CreateExpression("Number", "L=10");
    const expressionCaseS c{"unfindable", "L", "\"L\"", "DM", "25", "", ""};
    metaObjectC tree = partTree(c, "L");
    nxstandin::testctl::failNext("ExpressionCollection::FindObject", 990000);
    EXPECT_EQ(link(tree), "");
    EXPECT_EQ(warningsIn(lines()),
              (std::vector<warningS>{{50, "Geometry engine; part 'bracket'",
                                      "User expression 'L'. Failed to find a valid expression "
                                      "with this name."}}));
}

TEST_F(partExpressions, systemNamesAreRefusedWithAWarning) {
    for (const char* name : {"p12", "P7", "p0"}) {
        markLog();
        const expressionCaseS c{name, name, "", "DM", "25", "", ""};
        const std::string dependency = std::string("\"") + name + "\"";
        expressionCaseS withDependency = c;
        withDependency.dependencies = dependency.c_str();
        metaObjectC tree = partTree(withDependency, name);
        EXPECT_EQ(link(tree), "") << name;
        EXPECT_EQ(warningsIn(lines()),
                  (std::vector<warningS>{{50, "Geometry engine; part 'bracket'",
                                          std::string("User expression '") + name +
                                              "' has the name of a system expression and will "
                                              "be ignored."}}))
            << name;
        EXPECT_FALSE(expressionOf(workPart(), name).has_value()) << name;
    }
}

TEST_F(partExpressions, aParameterWithoutReferenceIsNotLinked) {
    const expressionCaseS c{"other node", "L", "\"L\"", "DM", "25", "", ""};
    metaObjectC tree = partTree(c, "L");
    ugPartC part(view(tree), -1);
    part.ugActivePart = workPart();
    EXPECT_EQ(addPartExpression(part, tree.childNamedAt(text("NAME"))).toUtf8(), "");
    metaObjectC bare = metaTestSupport::parsed("PART(NAME(\"bare\") ITEMS(BASE(DEPTH(5))))");
    ugPartC barePart(view(bare), -1);
    barePart.ugActivePart = workPart();
    EXPECT_EQ(addPartExpression(barePart, bare.childNamedAt(text("ITEMS"))).toUtf8(), "");
    EXPECT_TRUE(nxstandin::inspect::expressions(workPart()).empty());
}

} // namespace
