// Tests of the classification records: counting and indexing only their element tag, appending
// in call order, the id and variable lists created on first access, a free list that is or is
// not its node's owner, and the field setters' layout.

#include "model/doc/mDocClassifyListC.h"
#include "model/doc/mDocClassifyVarListC.h"

#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using metaTestSupport::liveNodes;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using mDocClassifyListCTest = metaTreeTestC;

TEST_F(mDocClassifyListCTest, aListCountsAndIndexesOnlyItsInfos) {
    // The NAME child comes first on purpose. Were it counted, the count would be 3 and index 1
    // would give "a" instead of "b".
    metaObjectC tree = parsed("DOCCLASSIFYLIST(NAME(\"x\") DOCCLASSIFYINFO(NAME(\"a\")) "
                              "DOCCLASSIFYINFO(NAME(\"b\")))");
    const mDocClassifyListC list(tree.getNodeHandle(), 0);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(mDocClassifyInfoC(list.getInfoAt(1)).getName().toUtf8(), "b");
    EXPECT_EQ(list.infoAt(1).getNodeHandle(), list.getInfoAt(1).getNodeHandle());
    EXPECT_EQ(list.getInfoAt(2).hasNode(), 0) << "at the count";
    EXPECT_EQ(list.getInfoAt(-1).hasNode(), 0);
}

TEST_F(mDocClassifyListCTest, appendsComeInCallOrderEvenWithEqualFields) {
    metaObjectC tree = parsed("DOCCLASSIFYINFO(NAME(\"qtr\"))");
    mDocClassifyInfoC info(tree.getNodeHandle(), 0);
    // The tree holds only a NAME, so this call also appends the DOCCLASSIFYIDLIST that the adds go
    // into.
    mDocClassifyIdListC idList = info.getIdList();
    mDocClassifyIdInfoC first = idList.add();
    first.setClassId(text("QTRPHYPROP"));
    // The second record gets the same class id as the first, and add still makes a new node
    // instead of returning the existing one.
    mDocClassifyIdInfoC second = idList.add();
    second.setClassId(text("QTRPHYPROP"));
    EXPECT_EQ(idList.idInfoCount(), 2);
    // The handles taken at the time of the adds must still name the same nodes, in the order of
    // the calls.
    EXPECT_EQ(idList.idInfoAt(0).getNodeHandle(), first.getNodeHandle());
    EXPECT_EQ(idList.idInfoAt(1).getNodeHandle(), second.getNodeHandle());
    // These fields are set only on the second record; the first must keep nothing but its CLASSID
    // in the rendering below.
    second.setInstId(text("I2"));
    mDocClassifyVarInfoC variable = second.getVarList().add();
    variable.setVarId(text("V1"));
    variable.setVarName(text("QTRMASSEXACT"));
    variable.setValue(text("1.25"));
    variable.setUnit(text("kg"));
    // Each setter appended its field behind the ones already there, so the rendered order is the
    // order of the calls.
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "DOCCLASSIFYINFO(NAME(\"qtr\") DOCCLASSIFYIDLIST(DOCCLASSIFYIDINFO(CLASSID("
              "\"QTRPHYPROP\")) DOCCLASSIFYIDINFO(CLASSID(\"QTRPHYPROP\") INSTID(\"I2\") "
              "DOCCLASSIFYVARLIST(DOCCLASSIFYVARINFO(VARID(\"V1\") VARNAME(\"QTRMASSEXACT\") "
              "VALUE(\"1.25\") UNIT(\"kg\"))))))");
}

TEST_F(mDocClassifyListCTest, theIdAndVariableListsAreAppendedEmptyWhenMissing) {
    // Here the id list exists and is reused, and only the variable list is missing; the second
    // tree lacks the id list itself.
    metaObjectC tree = parsed("DOCCLASSIFYINFO(DOCCLASSIFYIDLIST(DOCCLASSIFYIDINFO()))");
    mDocClassifyInfoC info(tree.getNodeHandle(), 0);
    mDocClassifyIdInfoC idInfo = mDocClassifyIdListC(info).idInfoAt(0);
    EXPECT_EQ(mDocClassifyVarListC(idInfo).count(), 0);
    metaObjectC bare = parsed("DOCCLASSIFYINFO()");
    mDocClassifyInfoC bareInfo(bare.getNodeHandle(), 0);
    EXPECT_EQ(mDocClassifyIdListC(bareInfo).idInfoCount(), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "DOCCLASSIFYINFO(DOCCLASSIFYIDLIST(DOCCLASSIFYIDINFO(DOCCLASSIFYVARLIST())))");
    EXPECT_EQ(rendered(bare.getNodeHandle()), "DOCCLASSIFYINFO(DOCCLASSIFYIDLIST())");
}

TEST_F(mDocClassifyListCTest, aCreatedListOwnsItsNodeOnlyWhenAsked) {
    // The count taken beforehand is the reference for both halves: back to it after the owning
    // list, above it after the viewing one.
    const int64_t before = liveNodes();
    {
        mDocClassifyListC owning = mDocClassifyListC::create(1);
        EXPECT_TRUE(owning.hasTag(mDocClassifyListC::keyword()));
        // The added info hangs under the list's node and has to be released with it, or the count
        // below would stay higher.
        owning.add().setName(text("qtr"));
    }
    EXPECT_EQ(liveNodes(), before) << "released with the list";
    // The handle is kept outside the block because the view that knows it ends there while the
    // node lives on.
    metaTreePtrT node = 0;
    {
        mDocClassifyListC viewing = mDocClassifyListC::create(0);
        node = viewing.getNodeHandle();
        viewing.add();
    }
    ASSERT_NE(node, 0u);
    EXPECT_GT(liveNodes(), before) << "alive after the list";
    // This view is built with 0 and doesn't own the node, so the list is still there to be
    // released.
    EXPECT_EQ(mDocClassifyListC(node, 0).count(), 1);
    // Nothing owns the node made with create(0), so it must be released by hand or it leaks.
    metaApi::releaseNode(node);
}

// The missing node is passed on along a chain of calls: an info without node gives a list without
// node, whose add gives a record without node. Callers can therefore chain the calls and check
// only the last result.
TEST_F(mDocClassifyListCTest, viewsWithoutNodeCountNothingAndCreateNothing) {
    mDocClassifyListC list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.add().hasNode(), 0);
    EXPECT_EQ(list.getInfoAt(0).hasNode(), 0);
    mDocClassifyInfoC info;
    EXPECT_EQ(info.getIdList().add().hasNode(), 0);
    mDocClassifyIdInfoC idInfo;
    EXPECT_EQ(idInfo.getVarList().add().hasNode(), 0);
    EXPECT_EQ(mDocClassifyVarListC::isVarInfo(0), false);
}

} // namespace
