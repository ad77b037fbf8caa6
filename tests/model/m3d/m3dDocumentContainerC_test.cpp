// Tests of the document container (assembly member, tool document): which child is its document,
// reads that never change which document it holds, replacing the document, and the scaling and
// transforming of its placement.

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/m3dToolDocumentC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjPoint3dC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using m3dTestSupport::nameOf;
using m3dTestSupport::scaling;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using m3dDocumentContainerCTest = metaTreeTestC;

// 90 degrees about z: x goes to y, y to -x.
mat4x4d quarterTurn() {
    mat4x4d m = mat4x4d::identity();
    // Points are row vectors, so row 0 is the image of x, (0, 1, 0), and row 1 the image of y,
    // (-1, 0, 0). Swapping the signs would turn the other way.
    m.m[0][0] = 0.0;
    m.m[0][1] = 1.0;
    m.m[1][0] = -1.0;
    m.m[1][1] = 0.0;
    return m;
}

// A PART wins even when an ASSEMBLY stands before it. isPart and isAssembly only tell which
// children exist, so both are true in the first row although the document is the part.
TEST_F(m3dDocumentContainerCTest, theDocumentIsThePartElseTheAssembly) {
    struct caseS {
        const char* label;
        const char* tree;
        const char* document;
        bool isPart;
        bool isAssembly;
    };
    // clang-format off
    const caseS cases[] = {
        {"both, assembly first", "MEMBER(ASSEMBLY(NAME(\"a\")) PART(NAME(\"p\")))", "p", true,  true},
        {"assembly only",        "MEMBER(MAT() ASSEMBLY(NAME(\"a\")))",            "a", false, true},
        {"part only",            "TOOLDOC(PART(NAME(\"p\")))",                      "p", true,  false},
        {"neither",              "MEMBER(MAT())",                                   "",  false, false},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.tree);
        // The text is taken before the container is asked anything, so a child created by one of
        // the three questions would be noticed.
        const std::string before = rendered(tree.getNodeHandle());
        const m3dMemberC member(tree.getNodeHandle(), 0);
        EXPECT_EQ(nameOf(member.getDocument().getNodeHandle()), c.document) << c.label;
        EXPECT_EQ(member.isPart(), c.isPart) << c.label;
        EXPECT_EQ(member.isAssembly(), c.isAssembly) << c.label;
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << c.label << ": nothing created";
    }
}

// getDocument hands back a document whose calls still go by tag. The count of 1 is the part
// listing itself; without its class the list would be empty.
TEST_F(m3dDocumentContainerCTest, theDocumentReachesItsClassByTag) {
    metaObjectC tree = parsed("MEMBER(PART(NAME(\"p\")))");
    const m3dMemberC member(tree.getNodeHandle(), 0);
    EXPECT_EQ(member.getDocument().collectAllDocuments().count(), 1u);
    EXPECT_EQ(member.getDocumentName().toUtf8(), "p");
}

// Asking for the part of an assembly member must not create an empty PART. A part takes precedence
// over an assembly, so the mere read would change which document the member holds.
TEST_F(m3dDocumentContainerCTest, readingOneKindNeverReplacesTheOther) {
    metaObjectC asmMember = parsed("MEMBER(ASSEMBLY(NAME(\"a\")))");
    m3dMemberC member(asmMember.getNodeHandle(), 0);
    const std::string before = rendered(asmMember.getNodeHandle());
    EXPECT_EQ(member.getPart().hasNode(), 0);
    EXPECT_EQ(rendered(asmMember.getNodeHandle()), before) << "no empty PART added";
    EXPECT_EQ(nameOf(member.getDocument().getNodeHandle()), "a") << "still the assembly";
    EXPECT_EQ(member.getAssembly().getNodeHandle(), asmMember.childAtPosition(0));

    metaObjectC partMember = parsed("MEMBER(PART(NAME(\"p\")))");
    m3dMemberC other(partMember.getNodeHandle(), 0);
    EXPECT_EQ(other.getAssembly().hasNode(), 0);
    EXPECT_EQ(rendered(partMember.getNodeHandle()), "MEMBER(PART(NAME(\"p\")))");

    metaObjectC empty = parsed("MEMBER()");
    // Creation on demand happens only when the container has neither kind, since then there is no
    // document it could displace.
    EXPECT_NE(m3dMemberC(empty.getNodeHandle(), 0).getAssembly().hasNode(), 0)
        << "a container without document gains the one asked for";
    EXPECT_EQ(rendered(empty.getNodeHandle()), "MEMBER(ASSEMBLY())");
}

// The member holds both kinds, so its document is the part "old". Only that node is exchanged; the
// assembly and the MAT between them stay as they were.
TEST_F(m3dDocumentContainerCTest, setDocumentReplacesOnlyTheDocumentAndKeepsThePlacement) {
    metaObjectC tree = parsed("X(MEMBER(ASSEMBLY(NAME(\"a\")) MAT(1 0 0 0 0 1 0 0 0 0 1 0 4 5 6 1)"
                              " PART(NAME(\"old\"))) PART(NAME(\"new\")))");
    m3dMemberC member(tree.childAtPosition(0), 0);
    const metaTreePtrT incoming = tree.childAtPosition(1);
    // With false the node itself moves in and leaves its former parent, so X goes from two
    // children to one. With true, further down, a clone goes in and the source is left alone.
    member.setDocument(incoming, false);
    EXPECT_EQ(
        rendered(member.getNodeHandle()),
        "MEMBER(ASSEMBLY(NAME(\"a\")) MAT(1 0 0 0 0 1 0 0 0 0 1 0 4 5 6 1) PART(NAME(\"new\")))");
    EXPECT_EQ(tree.childCount(), 1) << "the node was moved";

    const metaObjectC source = parsed("PART(NAME(\"copy\"))");
    member.setDocument(source.getNodeHandle(), true);
    EXPECT_EQ(nameOf(member.getDocument().getNodeHandle()), "copy");
    EXPECT_NE(member.getDocument().getNodeHandle(), source.getNodeHandle()) << "a clone went in";
    EXPECT_EQ(metaApi::getParent(source.getNodeHandle()), 0u) << "the source stays where it was";
}

// Putting the container or one of its ancestors inside itself would close the tree into a loop, so
// such calls do nothing, and so does handle 0.
TEST_F(m3dDocumentContainerCTest, setDocumentRefusesTheContainerAndItsAncestors) {
    metaObjectC tree = parsed("ASSEMBLY(MEMBER(PART(NAME(\"p\"))))");
    m3dMemberC member(tree.childAtPosition(0), 0);
    const std::string before = rendered(tree.getNodeHandle());
    member.setDocument(tree.getNodeHandle(), false);
    member.setDocument(member.getNodeHandle(), false);
    member.setDocument(0, false);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
    // Setting the node that already is the document must not remove it first as the old one; the
    // tree has to stay the same.
    member.setDocument(member.getDocument().getNodeHandle(), false);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "already the document";
}

// Scaling by 2 turns the translation (10, 0, 5) into (20, 0, 10) and keeps the turned axes. A
// missing or incomplete MAT is replaced by the identity, whose zero translation no factor can
// change.
TEST_F(m3dDocumentContainerCTest, scaleMultipliesOnlyTheTranslationOfThePlacement) {
    struct caseS {
        const char* label;
        const char* tree;
        mat4x4d expected;
    };
    mat4x4d turned = quarterTurn();
    turned.m[3][0] = 20.0;
    turned.m[3][2] = 10.0;
    const caseS cases[] = {
        {"missing MAT", "MEMBER()", mat4x4d::identity()},
        {"fifteen values", "MEMBER(MAT(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15))", mat4x4d::identity()},
        {"turned, moved (10, 0, 5)", "MEMBER(MAT(0 1 0 0 -1 0 0 0 0 0 1 0 10 0 5 1))", turned},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.tree);
        m3dMemberC member(tree.getNodeHandle(), 0);
        EXPECT_EQ(member.scale(2.0), 1) << c.label;
        // Two rows expect the identity, which alone would not show that anything was stored. The
        // flag starts at 0 and has to be set by reading a complete matrix.
        int32_t found = 0;
        const mat4x4d stored =
            mObjMatrix4x4C(member.childNamedAt(text("MAT")), 0).getMatrix(&found);
        EXPECT_EQ(found, 1) << c.label << ": sixteen values written";
        EXPECT_EQ(stored, c.expected) << c.label;
    }
}

TEST_F(m3dDocumentContainerCTest, transformStoresThePlacementTimesTheTransform) {
    metaObjectC tree = parsed("MEMBER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 0 0 1))");
    m3dMemberC container(tree.getNodeHandle(), 0);
    EXPECT_EQ(container.transform(quarterTurn()), 1);
    // M·T: the document's origin goes through the placement to (1, 0, 0), then turns to
    // (0, 1, 0); T·M would leave it at (1, 0, 0).
    const mat4x4d stored = getTransformMatrix(container);
    EXPECT_EQ(transformPoint(vec3d{0, 0, 0}, stored), (vec3d{0, 1, 0}));
    mat4x4d expected = quarterTurn();
    // The old translation (1, 0, 0) is turned along with the axes and becomes (0, 1, 0), the only
    // entry that differs from the plain quarter turn.
    expected.m[3][1] = 1.0;
    EXPECT_EQ(stored, expected);

    // Each step works on the placement stored by the one before: the origin at (0, 1, 0) is
    // doubled to (0, 2, 0), then halved back to (0, 1, 0).
    container.transformPlacement(scaling(2.0));
    EXPECT_EQ(transformPoint(vec3d{0, 0, 0}, getTransformMatrix(container)), (vec3d{0, 2, 0}));
    container.scalePlacement(0.5);
    EXPECT_EQ(transformPoint(vec3d{0, 0, 0}, getTransformMatrix(container)), (vec3d{0, 1, 0}));
}

} // namespace
