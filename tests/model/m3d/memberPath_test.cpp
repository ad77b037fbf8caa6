// Tests of member paths: the cursor of a path pair, building a member's path and finding the
// member a path selects again, and the paths that select nothing.

#include "model/m3d/memberPath.h"

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dToolDocumentsC.h"

#include "assemblyTestFixture.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using assemblyTestFixture::documentNamed;
using assemblyTestFixture::kThreeLevels;
using assemblyTestFixture::memberOf;
using assemblyTestFixture::memberWithoutDocument;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

TEST(memberPath, popsTheTopLevelFirstAndRewindsToTheFullPath) {
    stringPairC pair(text("3@1"));
    EXPECT_NE(memberPathHasMore(pair), 0);
    EXPECT_EQ(memberPathPopLast(pair), 1) << "the top level stands last";
    EXPECT_EQ(pair.second.toUtf8(), "3");
    EXPECT_EQ(memberPathPopLast(pair), 3);
    EXPECT_EQ(pair.second.toUtf8(), "");
    EXPECT_EQ(memberPathHasMore(pair), 0);
    EXPECT_EQ(pair.first.toUtf8(), "3@1") << "the path stays whole";
    memberPathRewind(pair);
    EXPECT_EQ(pair.second.toUtf8(), "3@1");
    EXPECT_EQ(memberPathHasMore(pair), 3);
}

TEST(memberPath, aPositionIsAWholeDecimalNumberOrNone) {
    struct caseS {
        const char* cursor;
        int32_t position;
        const char* rest;
    };
    // clang-format off
    const caseS cases[] = {
        {"12",          12, ""},
        {"4@007",        7, "4"},
        {"x",            0, ""},
        {"1x",           0, ""},
        {" 1",           0, ""},
        {"-1",           0, ""},
        {"",             0, ""},
        {"2@",           0, "2"},
        {"99999999999",  0, ""},
    };
    // clang-format on
    for (const caseS& c : cases) {
        stringPairC pair(text(c.cursor));
        EXPECT_EQ(memberPathPopLast(pair), c.position) << '"' << c.cursor << '"';
        EXPECT_EQ(pair.second.toUtf8(), c.rest) << '"' << c.cursor << '"';
    }
}

using memberPathTest = metaTreeTestC;

TEST_F(memberPathTest, everyMembersPathFindsThatMemberAgain) {
    metaObjectC tree = parsed(kThreeLevels);
    const m3dAsmC a(tree.getNodeHandle(), 0);
    struct caseS {
        const char* label;
        m3dMemberC member;
        const char* path;
    };
    const caseS cases[] = {
        {"P1's member", memberOf(tree, "P1"), "1"},
        {"B's member", memberOf(tree, "B"), "2"},
        {"P2's member", memberOf(tree, "P2"), "1@2"},
        {"P3's member", memberOf(tree, "P3"), "2@2"},
        {"the member without document", memberWithoutDocument(tree), "3"},
    };
    const std::string before = rendered(tree.getNodeHandle());
    for (const caseS& c : cases) {
        stringPairC pair(text("stale"), text("cursor"));
        ASSERT_TRUE(buildMemberPath(pair, a, c.member)) << c.label;
        EXPECT_EQ(pair.first.toUtf8(), c.path) << c.label;
        EXPECT_EQ(pair.second.toUtf8(), c.path) << c.label;
        m3dMemberC found;
        EXPECT_EQ(findMemberByPath(pair, found, a).getNodeHandle(), c.member.getNodeHandle())
            << c.label;
        EXPECT_EQ(found.getNodeHandle(), c.member.getNodeHandle()) << c.label;
        EXPECT_EQ(memberPathHasMore(pair), 0) << c.label << ": the cursor is consumed";
        stringPairC made;
        EXPECT_EQ(memberPathOfContainer(c.member, made, a).first.toUtf8(), c.path) << c.label;
    }
    // Relative to the sub-assembly, P3's member is its second.
    stringPairC inner;
    ASSERT_TRUE(buildMemberPath(inner, m3dAsmC(documentNamed(tree, "B"), 0), memberOf(tree, "P3")));
    EXPECT_EQ(inner.first.toUtf8(), "2");
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "nothing created";
}

TEST_F(memberPathTest, pathsThatSelectNoMemberGiveAnEmptyMemberAndCreateNothing) {
    metaObjectC tree = parsed(kThreeLevels);
    const m3dAsmC a(tree.getNodeHandle(), 0);
    const std::string before = rendered(tree.getNodeHandle());
    const char* const paths[] = {"0", "x", "1x", "", "4", "1@1", "1@3", "3@2", "1@1@2", "2@"};
    for (const char* path : paths) {
        stringPairC pair(text(path));
        m3dMemberC found = memberOf(tree, "P1");
        EXPECT_EQ(findMemberByPath(pair, found, a).hasNode(), 0) << '"' << path << '"';
        EXPECT_EQ(found.hasNode(), 0) << '"' << path << "\": the output is emptied";
    }
    EXPECT_EQ(rendered(tree.getNodeHandle()), before)
        << "no PART, ASSEMBLY or other child was made on the way";

    stringPairC pair(text("1"));
    m3dMemberC found;
    EXPECT_EQ(findMemberByPath(pair, found, m3dAsmC(documentNamed(tree, "P1"), 0)).hasNode(), 0)
        << "a document that is no assembly";
    EXPECT_EQ(findMemberByPath(pair, found, m3dAsmC()).hasNode(), 0);
}

TEST_F(memberPathTest, aNodeOutsideTheAssemblyHasNoPath) {
    metaObjectC tree = parsed(kThreeLevels);
    const m3dAsmC a(tree.getNodeHandle(), 0);
    metaObjectC other = parsed("ASSEMBLY(MEMBER(PART(NAME(\"Q\"))))");
    metaObjectC tool = parsed("PART(TOOLDOCS(TOOLDOC(PART(NAME(\"T\")))))");
    metaObjectC plain = parsed("X(MEMBER(PART(NAME(\"R\"))))");
    struct caseS {
        const char* label;
        m3dDocumentC assembly;
        m3dMemberC member;
    };
    const caseS cases[] = {
        {"a member of another assembly", a, memberOf(other, "Q")},
        {"a tool document", a, memberOf(tool, "T")},
        {"a member of a node that is no assembly", a, memberOf(plain, "R")},
        {"no member", a, m3dMemberC()},
        {"a document instead of a member", a, m3dMemberC(documentNamed(tree, "P1"), 0)},
    };
    for (const caseS& c : cases) {
        stringPairC pair(text("old"), text("cursor"));
        EXPECT_FALSE(buildMemberPath(pair, c.assembly, c.member)) << c.label;
        EXPECT_EQ(pair.first.toUtf8(), "") << c.label << ": the path is emptied";
        EXPECT_EQ(pair.second.toUtf8(), "cursor") << c.label << ": the cursor is untouched";
    }
    stringPairC pair(text("old"), text("cursor"));
    EXPECT_FALSE(buildMemberPath(pair, m3dAsmC(documentNamed(tree, "P1"), 0), memberOf(tree, "P1")))
        << "the assembly is a part";
    EXPECT_EQ(pair.first.toUtf8(), "old") << "untouched when the assembly is none";
    stringPairC made(text("old"), text("cursor"));
    EXPECT_EQ(memberPathOfContainer(memberOf(other, "Q"), made, a).second.toUtf8(), "")
        << "the pair is emptied first";
}

} // namespace
