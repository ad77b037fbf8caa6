// Tests of member references: their connection point name and member path, renaming the point,
// making the reference for a point of a member, and resolving a reference to its member and
// connection point.

#include "model/m3d/memberReference.h"

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dMemberC.h"

#include "assemblyTestFixture.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using assemblyTestFixture::documentNamed;
using assemblyTestFixture::kThreeLevels;
using assemblyTestFixture::memberOf;
using assemblyTestFixture::memberWithoutDocument;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

TEST(memberReference, splitsIntoThePointNameAndTheMemberPath) {
    struct caseS {
        const char* reference;
        const char* name;
        const char* path;
    };
    // clang-format off
    const caseS cases[] = {
        {"PIN1@2@1", "PIN1", "2@1"},
        {"PIN1",     "",     ""},
        {"CP1@3",    "CP1",  "3"},
        {"@2",       "",     "2"},
        {"CP@",      "CP",   ""},
        {"",         "",     ""},
    };
    // clang-format on
    for (const caseS& c : cases) {
        EXPECT_EQ(connectionPointNameOf(text(c.reference)).toUtf8(), c.name) << c.reference;
        const stringPairC pair = memberPathOf(text(c.reference));
        EXPECT_EQ(pair.first.toUtf8(), c.path) << c.reference;
        EXPECT_EQ(pair.second.toUtf8(), c.path) << c.reference;
    }
}

TEST(memberReference, renamingThePointKeepsThePath) {
    struct caseS {
        const char* reference;
        const char* renamed;
    };
    // clang-format off
    const caseS cases[] = {
        {"OLD@2@1", "NEW@2@1"},
        {"PIN1",    "NEW@"},
        {"@3",      "NEW@3"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        mzComStringC reference = text(c.reference);
        replaceConnectionPointName(reference, text("NEW"));
        EXPECT_EQ(reference.toUtf8(), c.renamed) << c.reference;
    }
}

using memberReferenceTest = metaTreeTestC;

TEST_F(memberReferenceTest, theReferenceOfAPointOfAPartMember) {
    metaObjectC tree = parsed(kThreeLevels);
    const m3dAsmC a(tree.getNodeHandle(), 0);
    mzComStringC out = text("stale");
    EXPECT_EQ(memberReferenceText(out, a, memberOf(tree, "P3"), text("PIN1")).toUtf8(), "PIN1@2@2");
    EXPECT_EQ(out.toUtf8(), "PIN1@2@2");

    struct caseS {
        const char* label;
        m3dMemberC member;
        const char* point;
    };
    const caseS failing[] = {
        {"a member without document", memberWithoutDocument(tree), "CP1"},
        {"a sub-assembly member", memberOf(tree, "B"), "CP1"},
        {"no point of that name", memberOf(tree, "P1"), "cp1"},
        {"a document, not a member", m3dMemberC(documentNamed(tree, "P1"), 0), "CP1"},
    };
    for (const caseS& c : failing) {
        out = text("stale");
        EXPECT_EQ(memberReferenceText(out, a, c.member, text(c.point)).toUtf8(), "") << c.label;
    }
}

TEST_F(memberReferenceTest, aReferenceResolvesToItsMemberAndPoint) {
    metaObjectC tree = parsed(kThreeLevels);
    const m3dAsmC a(tree.getNodeHandle(), 0);
    m3dMemberC member;
    EXPECT_EQ(memberOfReference(text("PIN1@2@2"), member, a).getNodeHandle(),
              memberOf(tree, "P3").getNodeHandle());
    m3dConnPointC point;
    EXPECT_EQ(connectionPointOfReference(text("PIN1@2@2"), point, a).getNodeHandle(),
              m3dTestSupport::findNamed(tree.getNodeHandle(), "PIN1"));
    EXPECT_TRUE(point.isConnPoint());

    // A reference whose path selects nothing, or a member without part, finds no point and
    // leaves the member without document as it was.
    const std::string before = rendered(tree.getNodeHandle());
    const char* const unresolved[] = {"CP1@3", "CP1@2", "CP1@4", "CP1", "CP1@1@1"};
    for (const char* reference : unresolved) {
        point = m3dConnPointC(m3dTestSupport::findNamed(tree.getNodeHandle(), "CP1"), 0);
        EXPECT_EQ(connectionPointOfReference(text(reference), point, a).hasNode(), 0) << reference;
    }
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "no PART, ASSEMBLY or CONNECT made";
    EXPECT_EQ(connectionPointOfReference(text("NOPE@1"), point, a).hasNode(), 0)
        << "a part without that point";
}

} // namespace
