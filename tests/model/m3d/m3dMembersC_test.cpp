// Tests of the member list of an assembly and the navigation through the nesting: counting and
// indexing among other children, the way up from a document to its member, list and assembly,
// the outermost document, the part test, and scaling every member.

#include "model/m3d/m3dMembersC.h"

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dMemberDocumentC.h"

#include "assemblyTestFixture.h"
#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using assemblyTestFixture::documentNamed;
using assemblyTestFixture::kThreeLevels;
using assemblyTestFixture::memberOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dMembersCTest = metaTreeTestC;

// The index counts MEMBER children only. They stand at the positions 0 and 2 here, with MATES
// between them, so member index 1 is child position 2; mixing up the two kinds of index would pick
// the MATES node.
TEST_F(m3dMembersCTest, countsAndIndexesOnlyTheMemberChildren) {
    metaObjectC tree = parsed("ASSEMBLY(MEMBER(PART(NAME(\"P1\"))) MATES(TRANSZ())"
                              " MEMBER(PART(NAME(\"P2\"))) CONNECT(CONNPOINT()))");
    // The list has no node of its own. It is a view on the ASSEMBLY node, which is why getAssembly
    // below returns the very same node.
    const m3dMembersC members = m3dAsmC(tree.getNodeHandle(), 0).getMembers();
    EXPECT_EQ(members.getMemberCount(), 2);
    const m3dMemberC second = members.getMember(1);
    EXPECT_EQ(second.getNodeHandle(), tree.childAtPosition(2)) << "the second MEMBER child";
    EXPECT_FALSE(second.owns());
    EXPECT_EQ(members.indexOfMember(second), 1);
    // An index out of range, above or below, gives a view without node, so callers have to ask
    // hasNode before they use the result.
    EXPECT_EQ(members.getMember(2).hasNode(), 0) << "an index equal to the count";
    EXPECT_EQ(members.getMember(-1).hasNode(), 0);
    EXPECT_EQ(members.indexOfMember(m3dMemberC(tree.childAtPosition(1), 0)), -1)
        << "the MATES child is no member";
    EXPECT_EQ(m3dMembersC().getMemberCount(), 0) << "an empty view";
    EXPECT_EQ(members.getAssembly().getNodeHandle(), tree.getNodeHandle());

    // Membership means being a direct child: P3 sits in B, which is itself a member of A, so A's
    // list answers -1 for P3 but 1 for B.
    metaObjectC nested = parsed(kThreeLevels);
    const m3dMembersC top(nested.getNodeHandle(), 0);
    EXPECT_EQ(top.getMemberCount(), 3);
    EXPECT_EQ(top.indexOfMember(memberOf(nested, "P3")), -1) << "a member of B is not one of A's";
    EXPECT_EQ(top.indexOfMember(memberOf(nested, "B")), 1);
}

// The way up goes from the document to the MEMBER around it and from there to the parent node.
// That parent serves as both the member list and the assembly, hence the same handle b is expected
// twice.
TEST_F(m3dMembersCTest, navigatesUpFromADocumentToItsMemberListAndAssembly) {
    metaObjectC tree = parsed(kThreeLevels);
    const metaTreePtrT b = documentNamed(tree, "B");
    const m3dDocumentC p3(documentNamed(tree, "P3"), 0);
    const m3dMemberC owner = p3.getOwnerMember();
    EXPECT_EQ(owner.getNodeHandle(), memberOf(tree, "P3").getNodeHandle());
    EXPECT_EQ(owner.getOwnerMembers().getNodeHandle(), b);
    EXPECT_EQ(owner.getOwnerMembers().indexOfMember(owner), 1);
    EXPECT_EQ(owner.getOwnerAssembly().getNodeHandle(), b);
    EXPECT_TRUE(owner.getOwnerAssembly().isAssembly());

    // Without a parent, or without a node at all, each step up yields a view without node. The
    // calls can therefore be chained and checked once at the end.
    EXPECT_EQ(m3dDocumentC(tree.getNodeHandle(), 0).getOwnerMember().hasNode(), 0) << "a root";
    EXPECT_EQ(m3dDocumentC().getOwnerMember().hasNode(), 0);
    EXPECT_EQ(m3dMemberC().getOwnerAssembly().hasNode(), 0);
    EXPECT_EQ(m3dMemberC().getOwnerMembers().hasNode(), 0);
}

// The climb goes from a document to its member and on to the member's parent, and repeats until
// that parent is not held by a member. From P3 this leads over B to A.
TEST_F(m3dMembersCTest, theTopDocumentIsTheOutermostDocumentReachedThroughMembers) {
    metaObjectC tree = parsed(kThreeLevels);
    const metaTreePtrT a = tree.getNodeHandle();
    struct caseS {
        const char* document;
        metaTreePtrT top;
    };
    // The rows cover documents inside B, direct members of A, and A itself, which has no member
    // above it and is its own top document.
    const caseS cases[] = {{"P3", a}, {"P2", a}, {"B", a}, {"P1", a}, {"A", a}};
    for (const caseS& c : cases) {
        EXPECT_EQ(
            m3dMemberDocumentC(documentNamed(tree, c.document), 0).getTopDocument().getNodeHandle(),
            c.top)
            << c.document;
    }

    // A document inside a node that is no member stops the climb there.
    metaObjectC wrapped = parsed("X(MEMBER(PART(NAME(\"P\"))))");
    // X is not held by a member, so the climb ends there and returns X. Callers must not assume
    // that the result is an ASSEMBLY.
    const metaTreePtrT part = documentNamed(wrapped, "P");
    EXPECT_EQ(m3dMemberDocumentC(part, 0).getTopDocument().getNodeHandle(), wrapped.getNodeHandle())
        << "the parent of the member, whatever its tag";

    // A member without parent ends the climb at a view without node.
    metaObjectC member = parsed("MEMBER(PART(NAME(\"Q\")))");
    // The climb goes past the MEMBER to a parent that does not exist. It does not fall back to the
    // document Q, so the result has to be checked for a node.
    EXPECT_EQ(m3dMemberDocumentC(documentNamed(member, "Q"), 0).getTopDocument().hasNode(), 0);
    EXPECT_EQ(m3dMemberDocumentC().getTopDocument().hasNode(), 0);
}

// The view knows only that it is a member's document; the work is done by the class registered for
// the node's tag. For the PART this moves the connection point from y = 3 to y = 6. The transform
// that follows is the identity, so the expected matrix still shows the effect of the scale alone.
TEST_F(m3dMembersCTest, aMemberDocumentScalesAndTransformsAsTheClassOfItsTag) {
    metaObjectC tree = parsed("ASSEMBLY(MEMBER(PART(NAME(\"P\") CONNECT(CONNPOINT(NAME(\"c\")"
                              " MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 3 0 1))))) MEMBER(FOO()))");
    m3dMemberDocumentC part(documentNamed(tree, "P"), 0);
    EXPECT_EQ(part.scale(2.0), 1) << "the part's own scale";
    EXPECT_EQ(part.transform(m3dTestSupport::diagonal(1.0, 1.0, 1.0)), 1);
    EXPECT_EQ(
        m3dTestSupport::childText(m3dTestSupport::findNamed(tree.getNodeHandle(), "c"), "MAT"),
        "MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 6.0 0.0 1.0)");
    // This is the FOO node in the second MEMBER. With no class to pass the call to, scaling
    // answers 0 and the collection is empty.
    m3dMemberDocumentC unregistered(metaObjectC(tree.childAtPosition(1), 0).childAtPosition(0), 0);
    EXPECT_EQ(unregistered.scale(2.0), 0) << "no class for the tag";
    EXPECT_TRUE(unregistered.collectAllDocuments().isEmpty());
}

// The tag alone decides, and it has to match exactly, including its case; a view without node is
// simply no part.
TEST_F(m3dMembersCTest, aPartDocumentIsANodeTaggedPart) {
    metaObjectC tree = parsed(kThreeLevels);
    EXPECT_TRUE(isPartDocument(metaObjectC(documentNamed(tree, "P1"), 0)));
    EXPECT_FALSE(isPartDocument(tree)) << "an ASSEMBLY";
    EXPECT_FALSE(isPartDocument(metaObjectC())) << "an empty view";
    metaObjectC lower = parsed("part()");
    EXPECT_FALSE(isPartDocument(lower)) << "tags compare case-sensitively";
}

// Scaling works on two levels, the member's placement and the document inside it. The point lies
// at (10, 3, 0) in the assembly, and with 10 doubled in the member and 3 doubled in the part it
// ends at (20, 6, 0). Scaling only one level would pull the assembly out of proportion.
TEST_F(m3dMembersCTest, scalingTheListScalesEveryMemberAndRefusesAnUnusableFactor) {
    metaObjectC tree = parsed("ASSEMBLY(MEMBER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 10 0 0 1)"
                              " PART(NAME(\"P\") CONNECT(CONNPOINT(NAME(\"c\")"
                              " MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 3 0 1))))) MATES(TRANSZ(VALUE(4))))");
    m3dMembersC members(tree.getNodeHandle(), 0);
    // The text is taken before the refused calls, so a member scaled halfway before the refusal
    // would show up as well.
    const std::string before = rendered(tree.getNodeHandle());
    const std::string matesBefore = m3dTestSupport::childText(tree.getNodeHandle(), "MATES");
    EXPECT_EQ(members.scale(0.0), 0);
    EXPECT_EQ(members.scale(-2.0), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "a refused factor changes nothing";

    EXPECT_EQ(members.scale(2.0), 1);
    // Only the last row of the matrix is scaled. The axes keep length 1, because the factor goes
    // into the positions and not into the rotation.
    const m3dMemberC member = members.getMember(0);
    EXPECT_EQ(m3dTestSupport::childText(member.getNodeHandle(), "MAT"),
              "MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 20.0 0.0 0.0 1.0)");
    const metaTreePtrT point = m3dTestSupport::findNamed(tree.getNodeHandle(), "c");
    EXPECT_EQ(m3dTestSupport::childText(point, "MAT"),
              "MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 6.0 0.0 1.0)")
        << "the member's document is scaled";
    // The mate's VALUE(4) stays because this is the scale of the member list; the MATES list has
    // its own scale, which a caller has to use as well.
    EXPECT_EQ(m3dTestSupport::childText(tree.getNodeHandle(), "MATES"), matesBefore)
        << "only the members";
}

} // namespace
