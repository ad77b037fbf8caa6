// Tests of an assembly's scale, transform and unit base over a three-level tree (each document's
// lengths changed exactly once, the members' placements carried along, the refusal of unit bases
// and factors that would corrupt every length), and of the placement of a nested member.

#include "model/m3d/m3dAsmC.h"

#include "model/m3d/m3dMateC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/features/m3dFeatBodyC.h"

#include "model/meta/metaObjStrC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using m3dTestSupport::childText;
using m3dTestSupport::findNamed;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dAsmCGeometryTest = metaTreeTestC;

std::string translated(double x, double y, double z) {
    return "MAT(1 0 0 0 0 1 0 0 0 0 1 0 " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(z) + " 1)";
}

// A: member "mB" (at x 25.4) holds B, whose member "mP" (at x 50.8) holds part P with the
// extrude "e" (254) and the connection point "c" (at z 25.4), and B's mate "tB"; member "mQ"
// holds part Q with the extrude "q" (25.4); then A's mate "tA" and A's point "a" (at y 2.54).
std::string threeLevels(const std::string& asmPrefs, const std::string& partPrefs) {
    return "ASSEMBLY(NAME(\"A\") " + asmPrefs + " MEMBER(NAME(\"mB\") " + translated(25.4, 0, 0) +
           " ASSEMBLY(NAME(\"B\") " + asmPrefs + " MEMBER(NAME(\"mP\") " + translated(50.8, 0, 0) +
           " PART(NAME(\"P\") " + partPrefs +
           " ITEMS(SKETCH(NAME(\"s\")) BASE(NAME(\"e\") TYP(EXTRUDE) USED(\"s\") PARAM(254 0 0)))"
           " CONNECT(CONNPOINT(NAME(\"c\") " +
           translated(0, 0, 25.4) +
           "))))"
           " MATES(TRANSZ(NAME(\"tB\") MEMBER(\"c@1\" \"c@1\") VALUE(10)))))"
           " MEMBER(NAME(\"mQ\") PART(NAME(\"Q\") " +
           partPrefs +
           " ITEMS(BASE(NAME(\"q\") TYP(EXTRUDE) PARAM(25.4 0 0)))))"
           " MATES(TRANSZ(NAME(\"tA\") MEMBER(\"c@1@1\" \"x@2\") VALUE(10)))"
           " CONNECT(CONNPOINT(NAME(\"a\") " +
           translated(0, 2.54, 0) + ")))";
}

vec3d translationOf(metaTreePtrT root, const char* name) {
    metaObjectC node(findNamed(root, name), 0);
    const mat4x4d m = getTransformMatrix(node);
    return vec3d(m.m[3][0], m.m[3][1], m.m[3][2]);
}

double extentOf(metaTreePtrT root, const char* name) {
    return m3dFeatBodyC(findNamed(root, name), 0).getParam().getDouble();
}

double mateValueOf(metaTreePtrT root, const char* name) {
    return m3dMateC(findNamed(root, name), 0).getValue();
}

// Every known length of the tree, each expected as its value at unit 1 times the factor.
void expectLengths(metaTreePtrT root, double f, const std::string& label) {
    EXPECT_NEAR(extentOf(root, "e"), 254 * f, 1e-9) << label;
    EXPECT_NEAR(extentOf(root, "q"), 25.4 * f, 1e-9) << label;
    EXPECT_NEAR(translationOf(root, "c").z, 25.4 * f, 1e-9) << label;
    EXPECT_NEAR(translationOf(root, "a").y, 2.54 * f, 1e-9) << label;
    EXPECT_NEAR(translationOf(root, "mB").x, 25.4 * f, 1e-9) << label;
    EXPECT_NEAR(translationOf(root, "mP").x, 50.8 * f, 1e-9) << label;
    EXPECT_NEAR(mateValueOf(root, "tA"), 10 * f, 1e-9) << label;
    EXPECT_NEAR(mateValueOf(root, "tB"), 10 * f, 1e-9) << label;
}

std::string unitBaseOf(metaTreePtrT root, const char* document, const char* prefs) {
    const metaTreePtrT node = findNamed(root, document);
    return childText(metaObjectC(node, 0).childNamedAt(mzComStringC(prefs)), "UNITBASE");
}

TEST_F(m3dAsmCGeometryTest, aUnitBaseReachesEveryDocumentOfTheTreeOnce) {
    metaObjectC tree = parsed(threeLevels("ASMPREFS(UNITBASE(1))", "PARTPREFS(UNITBASE(1))"));
    const metaTreePtrT root = tree.getNodeHandle();
    m3dAsmC(root, 0).setUnitBase(25.4, true);
    expectLengths(root, 1 / 25.4, "from 1 to 25.4");
    EXPECT_NEAR(mateValueOf(root, "tA"), 0.393701, 1e-6);
    for (const char* document : {"A", "B"}) {
        EXPECT_EQ(unitBaseOf(root, document, "ASMPREFS"), "UNITBASE(25.4)") << document;
    }
    for (const char* document : {"P", "Q"}) {
        EXPECT_EQ(unitBaseOf(root, document, "PARTPREFS"), "UNITBASE(25.4)") << document;
    }
    // Through the document family, from an assembly without any unit stored.
    metaObjectC bare = parsed(threeLevels("", ""));
    m3dDocumentC(bare.getNodeHandle(), 0).setUnitBase(25.4, true);
    expectLengths(bare.getNodeHandle(), 1 / 25.4, "no unit stored reads 1");
}

TEST_F(m3dAsmCGeometryTest, theFlagDecidesWhetherTheMemberDocumentsAreConverted) {
    struct caseS {
        const char* label;
        const char* asmPrefs;
        double unitBase;
        bool recursive;
        double own;     // the factor of A's own level: its member placements, mates and points
        double members; // the factor of P's and Q's lengths
    };
    const caseS cases[] = {
        {"equal units, with the flag", "ASMPREFS(UNITBASE(25.4))", 25.4, true, 1, 1 / 25.4},
        {"to 10 without the flag", "ASMPREFS(UNITBASE(1))", 10, false, 0.1, 1},
        {"a stored 0 reads as 1", "ASMPREFS(UNITBASE(0))", 10, false, 0.1, 1},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(threeLevels(c.asmPrefs, "PARTPREFS(UNITBASE(1))"));
        const metaTreePtrT root = tree.getNodeHandle();
        m3dAsmC(root, 0).setUnitBase(c.unitBase, c.recursive);
        EXPECT_NEAR(translationOf(root, "mB").x, 25.4 * c.own, 1e-9) << c.label;
        EXPECT_NEAR(mateValueOf(root, "tA"), 10 * c.own, 1e-9) << c.label;
        EXPECT_NEAR(translationOf(root, "a").y, 2.54 * c.own, 1e-9) << c.label;
        EXPECT_NEAR(extentOf(root, "q"), 25.4 * c.members, 1e-9) << c.label;
        EXPECT_NEAR(extentOf(root, "e"), 254 * c.members, 1e-9) << c.label;
    }
    metaObjectC fresh = parsed("ASSEMBLY(MEMBER(NAME(\"m\") " + translated(3, 0, 0) + "))");
    m3dAsmC(fresh.getNodeHandle(), 0).setUnitBase(1, false);
    EXPECT_EQ(translationOf(fresh.getNodeHandle(), "m").x, 3.0);
    EXPECT_EQ(childText(fresh.getNodeHandle(), "ASMPREFS"), "ASMPREFS(UNITBASE())")
        << "the same unit: the numbers stay, the empty unit base is added";
}

TEST_F(m3dAsmCGeometryTest, anUnusableUnitBaseOrFactorChangesAndCreatesNothing) {
    const double refused[] = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (const double value : refused) {
        metaObjectC tree = parsed(threeLevels("", ""));
        const std::string before = rendered(tree.getNodeHandle());
        m3dAsmC assembly(tree.getNodeHandle(), 0);
        assembly.setUnitBase(value, true);
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "unit base " << value;
        EXPECT_EQ(assembly.scale(value), 0) << "factor " << value;
        assembly.scaleContent(value, true);
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "factor " << value;
    }
    metaObjectC tree = parsed(threeLevels("", ""));
    mat4x4d broken = mat4x4d::identity();
    broken.m[3][0] = std::numeric_limits<double>::quiet_NaN();
    const std::string before = rendered(tree.getNodeHandle());
    EXPECT_EQ(m3dAsmC(tree.getNodeHandle(), 0).transform(broken), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
}

// A usable unit base whose rescale the numbers would not survive finite is refused before
// anything is written: neither the assembly's unit base nor a member document's changes.
TEST_F(m3dAsmCGeometryTest, aUnitBaseWhoseRescaleWouldNotBeFiniteChangesNothing) {
    for (const char* preferences : {"", "ASMPREFS(UNITBASE(1))"}) {
        metaObjectC tree = parsed(std::string("ASSEMBLY(NAME(\"A\") ") + preferences +
                                  " MEMBER(NAME(\"m\") " + translated(1, 0, 0) +
                                  " PART(NAME(\"P\") PARTPREFS(UNITBASE(1))"
                                  " ITEMS(BASE(NAME(\"b\") TYP(EXTRUDE) PARAM(1e+300))))))");
        const std::string before = rendered(tree.getNodeHandle());
        m3dAsmC(tree.getNodeHandle(), 0).setUnitBase(1e-10, true);
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "with '" << preferences << "'";
        m3dAsmC(tree.getNodeHandle(), 0).setUnitBase(1e10, true);
        EXPECT_NEAR(extentOf(tree.getNodeHandle(), "b"), 1e290, 1e276) << "shrinking is taken";
    }
}

TEST_F(m3dAsmCGeometryTest, scalingByOneChangesNothingAndByTwoDoublesEveryLength) {
    metaObjectC plain = parsed("ASSEMBLY(MEMBER(" + translated(10, 0, 0) + " PART()))");
    const std::string before = rendered(plain.getNodeHandle());
    EXPECT_EQ(m3dAsmC(plain.getNodeHandle(), 0).scale(1.0), 1);
    EXPECT_EQ(rendered(plain.getNodeHandle()), before) << "no MATES is made either";

    metaObjectC tree = parsed(threeLevels("", ""));
    const metaTreePtrT root = tree.getNodeHandle();
    EXPECT_EQ(m3dGeomOpBaseC(root, 0).scale(2.0), 1) << "through the geometry family";
    expectLengths(root, 2.0, "scale 2");
}

TEST_F(m3dAsmCGeometryTest, aTransformMovesTheMemberPlacementsAndLeavesTheDocuments) {
    metaObjectC tree = parsed("ASSEMBLY(MEMBER(NAME(\"m\") " + translated(1, 0, 0) +
                              " PART(NAME(\"P\") ITEMS(SKETCH(NAME(\"s\") " + translated(3, 4, 5) +
                              ")) CONNECT(CONNPOINT(NAME(\"c\")))))"
                              " MATES(TRANSZ(MEMBER(\"c@1\" \"c@1\") VALUE(7))))");
    const metaTreePtrT root = tree.getNodeHandle();
    const std::string part = rendered(findNamed(root, "P"));
    const std::string mates = childText(root, "MATES");
    const mat4x4d quarterTurn =
        m3dTestSupport::matrixOf({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    EXPECT_EQ(m3dAsmC(root, 0).transform(quarterTurn), 1);
    m3dTestSupport::expectNear(translationOf(root, "m"), vec3d(0, 1, 0), "member placement");
    metaObjectC member(findNamed(root, "m"), 0);
    const mat4x4d placement = getTransformMatrix(member);
    EXPECT_NEAR(placement.m[0][1], 1.0, 1e-12) << "the rotation is in the placement";
    EXPECT_EQ(rendered(findNamed(root, "P")), part) << "the part is byte-identical";
    EXPECT_EQ(childText(root, "MATES"), mates) << "no mate changes";
}

TEST_F(m3dAsmCGeometryTest, thePlacementOfANestedMemberIsInnerTimesOuter) {
    // B's member turns a quarter about z and stands at x 5; P's member stands at x 1 in B.
    metaObjectC tree =
        parsed("ASSEMBLY(NAME(\"A\") MEMBER(NAME(\"mB\") MAT(0 1 0 0 -1 0 0 0 0 0 1 0 5 0 0 1)"
               " ASSEMBLY(NAME(\"B\") MEMBER(NAME(\"mP\") " +
               translated(1, 0, 0) +
               " PART(NAME(\"P\")))))"
               " PART(NAME(\"T\") TOOLDOCS(TOOLDOC(NAME(\"t\") PART()))))");
    const metaTreePtrT root = tree.getNodeHandle();
    const m3dAsmC top(root, 0);
    const m3dAsmC inner(findNamed(root, "B"), 0);
    const m3dMemberC nested(findNamed(root, "mP"), 0);
    mat4x4d out;
    ASSERT_TRUE(absolutePlacement(nested, top, out));
    m3dTestSupport::expectNear(vec3d(out.m[3][0], out.m[3][1], out.m[3][2]), vec3d(5, 1, 0),
                               "turned by the outer member, then moved");
    ASSERT_TRUE(absolutePlacement(m3dMemberC(findNamed(root, "mB"), 0), top, out));
    EXPECT_EQ(out.m[3][0], 5.0) << "a top-level member: its own MAT";
    ASSERT_TRUE(absolutePlacement(nested, inner, out));
    EXPECT_EQ(out.m[3][0], 1.0) << "relative to the sub-assembly";

    const mat4x4d sentinel = m3dTestSupport::diagonal(7, 7, 7);
    struct caseS {
        const char* label;
        metaTreePtrT member;
        metaTreePtrT assembly;
    };
    const caseS offChain[] = {
        {"a document is no member", findNamed(root, "P"), root},
        {"a tool document", findNamed(root, "t"), root},
        {"an outer member in an inner assembly", findNamed(root, "mB"), inner.getNodeHandle()},
    };
    for (const caseS& c : offChain) {
        mat4x4d untouched = sentinel;
        EXPECT_FALSE(absolutePlacement(m3dMemberC(c.member, 0), m3dAsmC(c.assembly, 0), untouched))
            << c.label;
        EXPECT_EQ(untouched.m[0][0], 7.0) << c.label << ": out untouched";
    }
}

} // namespace
