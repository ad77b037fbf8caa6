// Tests of mates: their values, their copy rule, their list, and their member references:
// writing both references or none, and resolving them to the two members and their
// connection points.

#include "model/m3d/m3dMateC.h"

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dConnectionsC.h"
#include "model/m3d/m3dMateMembersC.h"
#include "model/m3d/m3dMatesC.h"
#include "model/m3d/m3dMemberC.h"

#include "assemblyTestFixture.h"
#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using assemblyTestFixture::documentNamed;
using assemblyTestFixture::kThreeLevels;
using assemblyTestFixture::memberOf;
using assemblyTestFixture::memberWithoutDocument;
using m3dTestSupport::childText;
using m3dTestSupport::findNamed;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using m3dMateCTest = metaTreeTestC;

// The first mate of the fixture's "MATES".
m3dMateC firstMate(const metaObjectC& tree) {
    // The mate refers to a node inside the tree and does not own it, so the tree has to outlive
    // the result.
    return m3dAsmC(tree.getNodeHandle(), 0).getMates().mateAt(0);
}

// The text of the mate's "MEMBER" list ("" when it has none).
std::string referencesOf(const m3dMateC& mate) {
    return childText(mate.getNodeHandle(), "MEMBER");
}

TEST_F(m3dMateCTest, eachValueHasAGetterWithFoundFlagATesterAndASetter) {
    // Pointers to the member functions let one loop put all four values through the same checks; a
    // new value with the same three accessors needs only one more row.
    struct accessS {
        const char* key;
        double (m3dMateC::*get)(int32_t*) const;
        bool (m3dMateC::*has)() const;
        void (m3dMateC::*set)(double);
    };
    const accessS keys[] = {
        {"VALUE", &m3dMateC::getValue, &m3dMateC::hasValue, &m3dMateC::setValue},
        {"FREEVAL", &m3dMateC::getFreeValue, &m3dMateC::hasFreeValue, &m3dMateC::setFreeValue},
        {"MINVAL", &m3dMateC::getMinValue, &m3dMateC::hasMinValue, &m3dMateC::setMinValue},
        {"MAXVAL", &m3dMateC::getMaxValue, &m3dMateC::hasMaxValue, &m3dMateC::setMaxValue},
    };
    // The mates carry different tags, ROTATEZ, TILT and SWIVEL, which shows that the accessors go
    // by the value's key and not by the kind of mate.
    for (const accessS& k : keys) {
        const std::string key = k.key;
        metaObjectC tree = parsed("ROTATEZ(" + key + "(2.5) OTHER(1))");
        m3dMateC mate(tree.getNodeHandle(), 0);
        int32_t found = 0;
        EXPECT_EQ((mate.*k.get)(&found), 2.5) << key;
        EXPECT_EQ(found, 1) << key;
        EXPECT_TRUE((mate.*k.has)()) << key;
        (mate.*k.set)(-7.0);
        // The found flag is optional: a null pointer is accepted by the getter.
        EXPECT_EQ((mate.*k.get)(nullptr), -7.0) << key;

        metaObjectC bare = parsed("TILT(OTHER(1))");
        m3dMateC missing(bare.getNodeHandle(), 0);
        // The flag is set to 1 beforehand, so the getter has to clear it actively; merely leaving
        // it alone would fail. Since a missing value reads as 0.0, the flag is also the only way
        // to tell it from a stored zero.
        found = 1;
        EXPECT_EQ((missing.*k.get)(&found), 0.0) << key;
        EXPECT_EQ(found, 0) << key;
        EXPECT_FALSE((missing.*k.has)()) << key;
        EXPECT_EQ(rendered(bare.getNodeHandle()), "TILT(OTHER(1))") << key << ": nothing created";
        (missing.*k.set)(3.0);
        // Reading left the tree alone, but setting creates the missing entry under its key.
        EXPECT_EQ(childText(bare.getNodeHandle(), k.key), key + "(3.0)") << key;

        metaObjectC wrong = parsed("SWIVEL(" + key + "(\"ten\"))");
        found = 1;
        EXPECT_EQ((m3dMateC(wrong.getNodeHandle(), 0).*k.get)(&found), 0.0) << key;
        EXPECT_EQ(found, 0) << key << ": a text is no number";

        // A mate without node reads as zero and not found, and setting a value on it must simply
        // have no effect.
        m3dMateC empty;
        EXPECT_EQ((empty.*k.get)(&found), 0.0) << key;
        EXPECT_FALSE((empty.*k.has)()) << key;
        (empty.*k.set)(1.0);
    }
}

TEST_F(m3dMateCTest, aCopyOfAnOwningMateOwnsACloneAndACopyOfAViewShares) {
    metaObjectC tree = parsed("MATES(TRANSZ(VALUE(1)))");
    // The second constructor argument decides about ownership: 0 makes a view of a node that
    // belongs to the tree, 1 hands the node over to the mate.
    const m3dMateC view(tree.childAtPosition(0), 0);
    const m3dMateC shared(view);
    EXPECT_EQ(shared.getNodeHandle(), view.getNodeHandle());
    EXPECT_FALSE(shared.owns());

    // The copy gets a clone with the same text but another node, so two owning mates do not hold
    // the same node. A change made through such a copy does not reach the original, whereas one
    // made through a copied view does.
    const m3dMateC owner(metaApi::cloneTree(tree.childAtPosition(0)), 1);
    const m3dMateC cloned(owner);
    EXPECT_NE(cloned.getNodeHandle(), owner.getNodeHandle());
    EXPECT_TRUE(cloned.owns());
    EXPECT_EQ(rendered(cloned.getNodeHandle()), rendered(owner.getNodeHandle()));
    EXPECT_EQ(m3dMateC().hasNode(), 0);
}

TEST_F(m3dMateCTest, aMateReachesItsListAndItsMemberReferences) {
    metaObjectC tree = parsed(kThreeLevels);
    m3dMatesC mates = m3dAsmC(tree.getNodeHandle(), 0).getMates();
    int32_t found = 0;
    m3dMateC mate = mates.mateAt(0, &found);
    EXPECT_EQ(found, 1);
    // The way back up goes through the parents: from the mate to its list and from the list to the
    // assembly, arriving at the same nodes the search started from.
    EXPECT_EQ(mate.getMates().getNodeHandle(), mates.getNodeHandle());
    EXPECT_EQ(mates.getAssembly().getNodeHandle(), tree.getNodeHandle());
    // The fixture has one mate, so position 1 is already past the end; the answer is an empty mate
    // and a cleared flag.
    EXPECT_EQ(mates.mateAt(1, &found).hasNode(), 0);
    EXPECT_EQ(found, 0);

    stringPairC first;
    stringPairC second;
    EXPECT_EQ(getMateMemberReferences(mate, first, second), 1);
    EXPECT_EQ(first.first.toUtf8(), "1");
    EXPECT_EQ(second.second.toUtf8(), "2@2");

    metaObjectC bare = parsed("MATES(ROTATEZ(FREEVAL(0)))");
    m3dMateC withoutList(bare.childAtPosition(0), 0);
    // Unlike the value getters, asking for the member references changes the tree: a missing
    // MEMBER list is created. Comparisons of the rendered text before and after have to allow for
    // that.
    EXPECT_EQ(withoutList.getMateMembers().count(), 0);
    EXPECT_EQ(referencesOf(withoutList), "MEMBER()") << "reading created the empty list";
}

TEST_F(m3dMateCTest, setMembersWritesBothReferencesOrNone) {
    metaObjectC tree = parsed(kThreeLevels);
    m3dMateC mate = firstMate(tree);
    const m3dMemberC p1 = memberOf(tree, "P1");
    const m3dMemberC p3 = memberOf(tree, "P3");
    // A reference is the point's name followed by the path of its member, so the point PIN1 of the
    // member with path 2@2 becomes "PIN1@2@2". The order of the arguments is kept, and the second
    // call with the sides exchanged replaces both entries instead of adding to them.
    EXPECT_EQ(mate.setMembers(p3, text("PIN1"), p1, text("CP1")), 1);
    EXPECT_EQ(referencesOf(mate), "MEMBER(\"PIN1@2@2\" \"CP1@1\")");
    EXPECT_EQ(mate.setMembers(p1, text("CP1"), p3, text("PIN1")), 1);
    EXPECT_EQ(referencesOf(mate), "MEMBER(\"CP1@1\" \"PIN1@2@2\")");

    struct caseS {
        const char* label;
        m3dMemberC first;
        const char* firstPoint;
        m3dMemberC second;
        const char* secondPoint;
    };
    // The failures lie on either side. The last one matters most: its first side is valid, so a
    // version that wrote the first reference before checking the second would leave a mixed list
    // behind.
    const caseS failing[] = {
        {"a member without document", memberWithoutDocument(tree), "CP1", p3, "PIN1"},
        {"a sub-assembly member", p1, "CP1", memberOf(tree, "B"), "PIN1"},
        {"a missing connection point", p1, "CP2", p3, "PIN1"},
        {"a second missing point", p1, "CP1", p3, "PIN2"},
    };
    const std::string before = referencesOf(mate);
    for (const caseS& c : failing) {
        EXPECT_EQ(mate.setMembers(c.first, text(c.firstPoint), c.second, text(c.secondPoint)), 0)
            << c.label;
        EXPECT_EQ(referencesOf(mate), before) << c.label << ": the list is unchanged";
    }

    // The members are valid, but the mate's own list has no assembly above it from which their
    // paths could be given. The call fails and the old references stay.
    metaObjectC loose = parsed("MATES(TRANSZ(MEMBER(\"a\" \"b\")))");
    m3dMateC outside(loose.childAtPosition(0), 0);
    EXPECT_EQ(outside.setMembers(p1, text("CP1"), p3, text("PIN1")), 0)
        << "a mate that lies in no assembly";
    EXPECT_EQ(referencesOf(outside), "MEMBER(\"a\" \"b\")");
}

TEST_F(m3dMateCTest, aConnectionPointNamedOutsideAsciiRoundTrips) {
    // The literal is split before the 8 because a hexadecimal escape takes as many digits as
    // follow; written in one piece, the 8 would be read as part of \x98.
    const std::string name = "Stift-\xC3\x98"
                             "8";
    metaObjectC tree = parsed("ASSEMBLY(MEMBER(PART(NAME(\"P\") CONNECT(CONNPOINT(NAME(\"" + name +
                              "\"))))) MEMBER(PART(NAME(\"Q\") CONNECT(CONNPOINT(NAME(\"" + name +
                              "\"))))) MATES(TRANSZ()))");
    m3dMateC mate = firstMate(tree);
    // The mate starts without a MEMBER list, so setMembers has to create it. The assertion guards
    // the rest, which reads these references back.
    ASSERT_EQ(mate.setMembers(memberOf(tree, "P"), text(name), memberOf(tree, "Q"), text(name)), 1);
    mzComStringC first;
    mzComStringC second;
    EXPECT_EQ(mate.getMateMembers().getReferenceTexts(first, second), 1);
    // Members are numbered from 1 in the order of the assembly. Both points have the same name, so
    // only the number keeps the two references apart.
    EXPECT_EQ(first.toUtf8(), name + "@1");
    EXPECT_EQ(second.toUtf8(), name + "@2");
    m3dConnPointC firstPoint;
    m3dConnPointC secondPoint;
    ASSERT_TRUE(mate.resolveConnectionPoints(firstPoint, secondPoint));
    // Comparing the CONNECT list that holds the point proves that the first reference led into
    // part P, which the equal names alone could not show.
    EXPECT_EQ(firstPoint.getConnections().getNodeHandle(),
              metaObjectC(documentNamed(tree, "P"), 0).childNamedAt(text("CONNECT")));
    EXPECT_TRUE(secondPoint.isConnPoint());
}

TEST_F(m3dMateCTest, resolvingTheConnectionPoints) {
    metaObjectC tree = parsed(kThreeLevels);
    m3dMateC mate = firstMate(tree);
    m3dConnPointC first;
    m3dConnPointC second;
    ASSERT_TRUE(mate.resolveConnectionPoints(first, second));
    EXPECT_EQ(first.getNodeHandle(), findNamed(tree.getNodeHandle(), "CP1"));
    EXPECT_EQ(second.getNodeHandle(), findNamed(tree.getNodeHandle(), "PIN1"));

    // A true result means that both parts were reached, not that both points exist: for the
    // unknown name NOPE the first output is assigned empty. Callers have to test hasNode() on the
    // points as well.
    ASSERT_EQ(mate.getMateMembers().setReferenceTexts(text("NOPE@1"), text("PIN1@2@2")), 1);
    EXPECT_TRUE(mate.resolveConnectionPoints(first, second))
        << "a part without the named point still resolves";
    EXPECT_EQ(first.hasNode(), 0);
    EXPECT_EQ(second.getNodeHandle(), findNamed(tree.getNodeHandle(), "PIN1"));

    // A reference to a member without part leaves the outputs and the tree as they were.
    const char* const unresolvable[][2] = {
        {"CP1@1", "X@3"}, {"CP1@1", "X@2"}, {"CP1@9", "PIN1@2@2"}, {"CP1", "PIN1@2@2"}};
    // The four pairs fail for different reasons: member 3 has no document, member 2 is a
    // sub-assembly and not a part, there is no member 9, and "CP1" has no path at all.
    for (const auto& references : unresolvable) {
        ASSERT_EQ(mate.getMateMembers().setReferenceTexts(text(references[0]), text(references[1])),
                  1);
        // Taken after the references were written, so that the comparison shows only what
        // resolving does to the tree. Looking for a part must not create the nodes it fails to
        // find.
        const std::string before = rendered(tree.getNodeHandle());
        // The outputs start with valid points. Starting empty, they could not show the difference
        // between being left alone and being cleared.
        m3dConnPointC keptFirst(findNamed(tree.getNodeHandle(), "CP1"), 0);
        m3dConnPointC keptSecond(findNamed(tree.getNodeHandle(), "PIN1"), 0);
        EXPECT_FALSE(mate.resolveConnectionPoints(keptFirst, keptSecond)) << references[1];
        EXPECT_EQ(keptFirst.getNodeHandle(), findNamed(tree.getNodeHandle(), "CP1"))
            << references[1] << ": untouched";
        EXPECT_EQ(keptSecond.getNodeHandle(), findNamed(tree.getNodeHandle(), "PIN1"));
        EXPECT_EQ(rendered(tree.getNodeHandle()), before)
            << references[0] << " " << references[1] << ": no PART, ASSEMBLY or CONNECT made";
    }
}

TEST_F(m3dMateCTest, findMembersAssignsBothOutputsAndSaysWhetherBothWereFound) {
    metaObjectC tree = parsed(kThreeLevels);
    m3dMateC mate = firstMate(tree);
    m3dMemberC first;
    m3dMemberC second;
    EXPECT_TRUE(mate.findMembers(first, second));
    EXPECT_EQ(first.getNodeHandle(), memberOf(tree, "P1").getNodeHandle());
    EXPECT_EQ(second.getNodeHandle(), memberOf(tree, "P3").getNodeHandle());

    // Only the second reference is wrong. The first output is still assigned its member although
    // the result is false, so a false here does not mean that both outputs are empty.
    ASSERT_EQ(mate.getMateMembers().setReferenceTexts(text("CP1@1"), text("X@9")), 1);
    EXPECT_FALSE(mate.findMembers(first, second));
    EXPECT_EQ(first.getNodeHandle(), memberOf(tree, "P1").getNodeHandle());
    EXPECT_EQ(second.hasNode(), 0) << "assigned empty";
    // Now the first one fails and the second is found. X@3 leads to the member without document,
    // which findMembers accepts while resolveConnectionPoints refused it above, since that needs
    // the part inside.
    ASSERT_EQ(mate.getMateMembers().setReferenceTexts(text("0"), text("X@3")), 1);
    EXPECT_FALSE(mate.findMembers(first, second));
    EXPECT_EQ(first.hasNode(), 0) << "assigned empty";
    EXPECT_EQ(second.getNodeHandle(), memberWithoutDocument(tree).getNodeHandle())
        << "a member without document is still a member";
}

TEST_F(m3dMateCTest, aMatesListOutsideAnAssemblyResolvesNothing) {
    // The list hangs below a PART, so it has a parent, but not one that member paths can start
    // from.
    metaObjectC tree = parsed("PART(NAME(\"P1\") CONNECT(CONNPOINT(NAME(\"CP1\")))"
                              " MATES(TRANSZ(MEMBER(\"CP1@1\" \"CP1@1\"))))");
    m3dMateC mate(metaObjectC(tree.childNamedAt(text("MATES")), 0).childAtPosition(0), 0);
    EXPECT_EQ(mate.getMates().getAssembly().isAssembly(), false);
    // The part's own node serves as a marker in both outputs. With no assembly the search ends
    // before it assigns anything, in contrast to a failed lookup within an assembly, which clears
    // the output.
    m3dMemberC first = m3dMemberC(tree.getNodeHandle(), 0);
    m3dMemberC second = first;
    EXPECT_FALSE(mate.findMembers(first, second));
    EXPECT_EQ(first.getNodeHandle(), tree.getNodeHandle()) << "untouched";
    EXPECT_EQ(second.getNodeHandle(), tree.getNodeHandle());
    m3dConnPointC point(findNamed(tree.getNodeHandle(), "CP1"), 0);
    m3dConnPointC other = point;
    EXPECT_FALSE(mate.resolveConnectionPoints(point, other));
    EXPECT_EQ(point.getNodeHandle(), findNamed(tree.getNodeHandle(), "CP1")) << "untouched";

    // The list is the root of its tree here, so the step up to the assembly finds no parent at
    // all; both calls must cope with that and return false.
    metaObjectC root = parsed("MATES(TRANSZ(MEMBER(\"CP1@1\" \"CP1@1\")))");
    m3dMateC rootMate(root.childAtPosition(0), 0);
    EXPECT_FALSE(rootMate.findMembers(first, second)) << "a list without parent";
    EXPECT_FALSE(rootMate.resolveConnectionPoints(point, other));
}

} // namespace
