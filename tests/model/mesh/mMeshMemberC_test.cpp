// Tests of the members of a mesh assembly and its document pool: which entry a member's
// "POOLID" names (nothing below 0 or past the pool), the entries setDocument and addNode append,
// and the kind of a member's document.

#include "model/mesh/mMeshMemberC.h"

#include "model/mesh/mMeshGeomRepContentC.h"

#include "model/mesh/mMeshAsmC.h"
#include "model/mesh/mMeshDocPoolC.h"
#include "model/mesh/mMeshMembersC.h"

#include "meshTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using meshTestSupport::childOf;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

// The tests parse small trees from text, put member, list, assembly and pool objects over their
// nodes, and check what those answer or how the tree renders afterwards. These objects are views:
// two made over the same node see the same tree, so a change through a member shows in a pool
// fetched later from the assembly. A member holds no document itself. It reaches one through the
// number in its "POOLID", which counts the entries of the "MESHDOCPOOL" that stands beside the
// member list, under the same assembly.
class mMeshMemberCTest : public metaTestSupport::metaTreeTestC {};

// The first member has no "POOLID" and the second names entry 1, so the part is reached by default
// and the assembly by number.
const char kTwoEntryPool[] = "MESHASM(MESHMEMS(MESHMEM() MESHMEM(POOLID(1)))"
                             " MESHDOCPOOL(MESHPART(NAME(\"p\")) MESHASM(NAME(\"a\"))))";

TEST_F(mMeshMemberCTest, aMemberWithoutPoolIdPlacesTheFirstEntry) {
    metaObjectC tree = parsed(kTwoEntryPool);
    mMeshMemberC member = mMeshAsmC(tree.getNodeHandle(), 0).getMembers().getMember(0);
    const mMeshDocC document = member.getDocument();
    EXPECT_TRUE(document.isPart());
    // Asking for the document has added the missing "POOLID" to the member, but without a value in
    // it.
    EXPECT_EQ(rendered(childOf(member.getNodeHandle(), "POOLID")), "POOLID()");
    // Starting at 1 shows that getPoolId writes the flag: an empty "POOLID" reads as 0 and is
    // reported as not found.
    int32_t found = 1;
    EXPECT_EQ(member.getPoolId(&found), 0);
    EXPECT_EQ(found, 0);
}

TEST_F(mMeshMemberCTest, thePoolEntryDecidesTheMembersKind) {
    metaObjectC tree = parsed(kTwoEntryPool);
    const mMeshMembersC members = mMeshAsmC(tree.getNodeHandle(), 0).getMembers();
    mMeshMemberC second = members.getMember(1);
    EXPECT_TRUE(second.isAssembly());
    EXPECT_FALSE(second.isPart());
    // The count, 2 here, is one past the last index and gives a member without a node, not the
    // last member.
    EXPECT_EQ(members.getMember(members.getCount()).getNodeHandle(), 0);
    EXPECT_EQ(members.getAssembly().getNodeHandle(), tree.getNodeHandle());
}

TEST_F(mMeshMemberCTest, aPoolIdOutsideThePoolResolvesToNoDocument) {
    // With two entries only 0 and 1 are usable: -1 lies below them, 2 is the first number past the
    // end and 9 is well past it.
    const int32_t ids[] = {-1, 2, 9};
    for (const int32_t id : ids) {
        metaObjectC tree = parsed(kTwoEntryPool);
        mMeshMemberC member = mMeshAsmC(tree.getNodeHandle(), 0).getMembers().getMember(0);
        member.setPoolId(id);
        EXPECT_EQ(member.getDocument().getNodeHandle(), 0) << id;
        // A member without a document is of neither kind, so a false isPart does not mean that it
        // is an assembly.
        EXPECT_FALSE(member.isPart()) << id;
        EXPECT_FALSE(member.isAssembly()) << id;
    }
}

TEST_F(mMeshMemberCTest, setDocumentAppendsAnEntryEachTime) {
    // There is no "MESHDOCPOOL" yet, so the first setDocument has to create the pool as well as
    // the entry.
    metaObjectC tree = parsed("MESHASM(MESHMEMS(MESHMEM() MESHMEM()))");
    metaObjectC document = parsed("MESHPART(NAME(\"p\"))");
    const mMeshMembersC members = mMeshAsmC(tree.getNodeHandle(), 0).getMembers();
    mMeshMemberC first = members.getMember(0);
    mMeshMemberC second = members.getMember(1);
    // With true a copy is stored, which lets the same document be given twice while its own node
    // stays with this test.
    first.setDocument(document.getNodeHandle(), true);
    second.setDocument(document.getNodeHandle(), true);
    int32_t found = 0;
    EXPECT_EQ(first.getPoolId(&found), 0);
    // The pool is not searched for an equal entry: the same document given again becomes entry 1.
    EXPECT_EQ(second.getPoolId(&found), 1);
    const mMeshDocPoolC pool = mMeshAsmC(tree.getNodeHandle(), 0).getDocPool();
    EXPECT_EQ(pool.count(), 2);
    EXPECT_NE(second.getDocument().getNodeHandle(), document.getNodeHandle());
    EXPECT_TRUE(second.getDocument().isPart());
}

TEST_F(mMeshMemberCTest, addNodeAnswersThePositionOfTheNewEntry) {
    metaObjectC tree = parsed("MESHDOCPOOL(MESHPART() MESHPART() MESHASM())");
    metaObjectC document = parsed("MESHPART()");
    mMeshDocPoolC pool(tree.getNodeHandle(), 0);
    // Three entries hold positions 0 to 2, so the new one is at 3, which is the count before the
    // append.
    EXPECT_EQ(pool.addNode(document.getNodeHandle(), true), 3);
    EXPECT_EQ(pool.count(), 4);
    metaObjectC empty = parsed("MESHDOCPOOL()");
    mMeshDocPoolC emptyPool(empty.getNodeHandle(), 0);
    // Without clone the node itself is linked: the pool owns it from then on.
    EXPECT_EQ(emptyPool.addNode(document.getNodeHandle(), false), 0);
    // The pool's tree now holds this node, so `document` has to give up its ownership or both
    // would lay claim to it.
    document.clearOwns();
    EXPECT_EQ(metaApi::getParent(document.getNodeHandle()), empty.getNodeHandle());
    // A pool without a node has nowhere to append, and -1 cannot be mistaken for a position.
    EXPECT_EQ(mMeshDocPoolC().addNode(tree.getNodeHandle(), true), -1);
}

// Appends without clone move exactly the one node: the siblings after it stay where they were,
// and "POOLID" names the node in the pool.
TEST_F(mMeshMemberCTest, appendsWithoutCloneMoveOnlyTheOneNode) {
    struct caseS {
        const char* label;
        const char* target;
        // Appends the node; answers what the target holds for it (its tree's text).
        void (*append)(metaTreePtrT target, metaTreePtrT node);
        const char* expected;
    };
    const caseS cases[] = {
        {"pool entry", "MESHDOCPOOL()",
         [](metaTreePtrT target, metaTreePtrT node) {
             EXPECT_EQ(mMeshDocPoolC(target, 0).addNode(node, false), 0);
         },
         "MESHDOCPOOL(MESHPART(NAME(\"a\")))"},
        {"member document", "MESHASM(MESHMEMS(MESHMEM()) MESHDOCPOOL(MESHPART(NAME(\"z\"))))",
         [](metaTreePtrT target, metaTreePtrT node) {
             // The pool already holds "z" as entry 0, so the moved node becomes entry 1 and the
             // member needs "POOLID(1)".
             mMeshAsmC(target, 0).getMembers().getMember(0).setDocument(node, false);
         },
         "MESHASM(MESHMEMS(MESHMEM(POOLID(1))) MESHDOCPOOL(MESHPART(NAME(\"z\")) "
         "MESHPART(NAME(\"a\"))))"},
        {"representation content", "MESHREPCONTENT()",
         [](metaTreePtrT target, metaTreePtrT node) {
             mMeshGeomRepContentC(target, 0).setContent(mMeshDocC(node, 0));
         },
         "MESHREPCONTENT(MESHPART(NAME(\"a\")))"},
    };
    for (const caseS& c : cases) {
        // The node to move comes first, so siblings carried along with it would show in both
        // rendered trees.
        metaObjectC source =
            parsed("SRC(MESHPART(NAME(\"a\")) MESHPART(NAME(\"b\")) MESHASM(NAME(\"c\")))");
        metaObjectC target = parsed(c.target);
        c.append(target.getNodeHandle(), source.childAtPosition(0));
        EXPECT_EQ(rendered(target.getNodeHandle()), c.expected) << c.label;
        EXPECT_EQ(rendered(source.getNodeHandle()),
                  "SRC(MESHPART(NAME(\"b\")) MESHASM(NAME(\"c\")))")
            << c.label << ": the later siblings stay";
    }
}

// A member that is not under a "MESHASM" has no document and adds no pool to what holds it.
TEST_F(mMeshMemberCTest, aMemberOutsideAnAssemblyHasNoPool) {
    // The number 0 would be usable in a pool with entries, so the result depends only on the top
    // node not being a "MESHASM".
    metaObjectC tree = parsed("PART(MESHMEMS(MESHMEM(POOLID(0))))");
    const std::string before = rendered(tree.getNodeHandle());
    mMeshMemberC member(metaObjectC(tree.childAtPosition(0), 0).childAtPosition(0), 0);
    EXPECT_EQ(member.getDocument().getNodeHandle(), 0);
    EXPECT_FALSE(member.isPart());
    metaObjectC document = parsed("MESHPART()");
    member.setDocument(document.getNodeHandle(), true);
    // Comparing the whole text covers both calls: neither getDocument nor setDocument may add a
    // pool or change the number.
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
}

} // namespace
