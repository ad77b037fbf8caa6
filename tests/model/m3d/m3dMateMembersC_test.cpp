// Tests of a mate's list of member references: reading texts, paths and names, writing the two
// entries, renaming the connection points, and the lists that are no "MEMBER" list.

#include "model/m3d/m3dMateMembersC.h"

#include "model/m3d/m3dMemberC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using m3dMateMembersCTest = metaTreeTestC;

// The texts come back whole, while the other two readers split them at the first "@": "PIN1@2@2"
// gives the name "PIN1" and the path "2@2", since a path may hold further "@" signs. The path of
// the first reference is checked in the second half of its pair, that of the second reference in
// the first half. The third entry, "spare", is read by none of these calls.
TEST_F(m3dMateMembersCTest, readsTheTwoReferencesAsTextsPathsAndNames) {
    metaObjectC tree = parsed("MEMBER(\"CP1@1\" \"PIN1@2@2\" \"spare\")");
    const m3dMateMembersC references(tree.getNodeHandle(), 0);
    mzComStringC first;
    mzComStringC second;
    EXPECT_EQ(references.getReferenceTexts(first, second), 1);
    EXPECT_EQ(first.toUtf8(), "CP1@1");
    EXPECT_EQ(second.toUtf8(), "PIN1@2@2");
    stringPairC firstPath;
    stringPairC secondPath;
    EXPECT_EQ(references.getMemberReferences(firstPath, secondPath), 1);
    EXPECT_EQ(firstPath.second.toUtf8(), "1");
    EXPECT_EQ(secondPath.first.toUtf8(), "2@2");
    EXPECT_EQ(references.getConnectionPointNames(first, second), 1);
    EXPECT_EQ(first.toUtf8(), "CP1");
    EXPECT_EQ(second.toUtf8(), "PIN1");

    // A list with a single entry still answers 1. By now second holds "PIN1" from the name
    // reading, so the empty text shows that a missing entry overwrites the output.
    metaObjectC shortList = parsed("MEMBER(\"CP1@1\")");
    EXPECT_EQ(m3dMateMembersC(shortList.getNodeHandle(), 0).getReferenceTexts(first, second), 1);
    EXPECT_EQ(second.toUtf8(), "") << "a missing entry reads as the empty text";
}

TEST_F(m3dMateMembersCTest, aListNotTaggedMemberAnswersZeroAndLeavesTheOutputs) {
    metaObjectC tree = parsed("OTHER(\"CP1@1\" \"PIN1@2@2\")");
    m3dMateMembersC references(tree.getNodeHandle(), 0);
    // One text fills both halves of a pair, which is why the checks below can look at first in one
    // pair and at second in the other.
    stringPairC firstPath(text("kept"));
    stringPairC secondPath(text("kept"));
    mzComStringC first = text("kept");
    mzComStringC second = text("kept");
    // One view has a node with another tag and the other has no node; both must answer 0 and write
    // to no output.
    const m3dMateMembersC views[] = {references, m3dMateMembersC()};
    for (const m3dMateMembersC& view : views) {
        EXPECT_EQ(view.getMemberReferences(firstPath, secondPath), 0);
        EXPECT_EQ(view.getConnectionPointNames(first, second), 0);
    }
    EXPECT_EQ(firstPath.first.toUtf8(), "kept");
    EXPECT_EQ(secondPath.second.toUtf8(), "kept");
    EXPECT_EQ(first.toUtf8(), "kept");
    EXPECT_EQ(second.toUtf8(), "kept");
    EXPECT_EQ(references.renameConnectionPoints(text("A"), text("B")), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "OTHER(\"CP1@1\" \"PIN1@2@2\")");
    EXPECT_FALSE(isMemberNode(references));
    EXPECT_FALSE(isMemberNode(m3dMateMembersC()));
}

// The first two entries are replaced, or appended where the list is too short, and whatever
// follows them stays in its place.
TEST_F(m3dMateMembersCTest, writingTheReferencesKeepsFurtherEntries) {
    struct caseS {
        const char* list;
        const char* written;
    };
    // clang-format off
    const caseS cases[] = {
        {"MEMBER(\"a\" \"b\" \"c\")", "MEMBER(\"X@1\" \"Y@2\" \"c\")"},
        {"MEMBER(\"a\")",             "MEMBER(\"X@1\" \"Y@2\")"},
        {"MEMBER()",                  "MEMBER(\"X@1\" \"Y@2\")"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.list);
        m3dMateMembersC references(tree.getNodeHandle(), 0);
        EXPECT_EQ(references.setReferenceTexts(text("X@1"), text("Y@2")), 1) << c.list;
        EXPECT_EQ(rendered(tree.getNodeHandle()), c.written) << c.list;
    }
    // A view without node also answers 1 here, unlike the readers, which answer 0 for it. The
    // return value is therefore no proof that something was written.
    EXPECT_EQ(m3dMateMembersC().setReferenceTexts(text("X@1"), text("Y@2")), 1);
}

// Only the part before the first "@" is exchanged, so "PIN1@2@2" becomes "B@2@2" and the mate
// still leads to the same member.
TEST_F(m3dMateMembersCTest, renamingTheConnectionPointsKeepsTheMemberPaths) {
    metaObjectC tree = parsed("MEMBER(\"CP1@1\" \"PIN1@2@2\" \"spare\")");
    m3dMateMembersC references(tree.getNodeHandle(), 0);
    EXPECT_EQ(references.renameConnectionPoints(text("A"), text("B")), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "MEMBER(\"A@1\" \"B@2@2\" \"spare\")");
    // With no "@" in the entry the path counts as empty, and the result is the new name followed
    // by a bare "@". The missing second entry is created in the same way, as "B@".
    metaObjectC bare = parsed("MEMBER(\"CP1\")");
    EXPECT_EQ(m3dMateMembersC(bare.getNodeHandle(), 0).renameConnectionPoints(text("A"), text("B")),
              1);
    EXPECT_EQ(rendered(bare.getNodeHandle()), "MEMBER(\"A@\" \"B@\")");
}

} // namespace
