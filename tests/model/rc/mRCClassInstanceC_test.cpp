// Tests of the instance records: the new free instance and its ownership, the child records and
// what reading them creates, the writers of the property kinds, the property list's lookup that
// may add a property, and the base instance list.

#include "model/rc/mRCClassInstanceBaseClassesC.h"
#include "model/rc/mRCClassInstanceC.h"
#include "model/rc/mRCClassInstancePropertyListBaseC.h"

#include "rcTestSupport.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::liveNodes;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using rcTestSupport::nameOf;

using mRCClassInstanceCTest = metaTreeTestC;

TEST_F(mRCClassInstanceCTest, aNewFreeInstanceIsReleasedOnlyByAnOwningFacade) {
    // The count is taken before either half, so the first half must come back to it and the second
    // must end exactly one node above it.
    const int64_t before = liveNodes();
    {
        const mRCClassInstanceC owned = mRCClassInstanceC::newFreeInstance(1);
        EXPECT_TRUE(owned.isClassInstance());
        EXPECT_EQ(owned.parent(), 0);
        EXPECT_TRUE(owned.owns());
    }
    EXPECT_EQ(liveNodes(), before);
    // Declared outside the block because the handle is all that is left of the node once the view
    // is gone.
    metaTreePtrT node = 0;
    {
        const mRCClassInstanceC viewed = mRCClassInstanceC::newFreeInstance(0);
        node = viewed.getNodeHandle();
        EXPECT_FALSE(viewed.owns());
    }
    EXPECT_EQ(liveNodes(), before + 1) << "the caller hands the node on";
    // No facade owns this node, so it is released by hand; without this it would stay live after
    // the test.
    metaApi::releaseNode(node);
}

TEST_F(mRCClassInstanceCTest, readingTheRecordsCreatesThemButTheTestsDoNot) {
    metaObjectC tree = parsed("RCCINS(NAME(\"I\"))");
    mRCClassInstanceC instance(tree.getNodeHandle(), 0);
    EXPECT_FALSE(instance.hasBaseClasses());
    EXPECT_EQ(rendered(tree.getNodeHandle()), "RCCINS(NAME(\"I\"))");
    // The order of these calls shapes the text expected below: getProperties appends the empty
    // RCIPL and getBaseClasses then appends RCCIBC. The hasBaseClasses check above has to come
    // first, as it would be true after getBaseClasses.
    EXPECT_EQ(instance.getProperties().count(), 0);
    EXPECT_EQ(instance.getBaseClasses().count(), 0);
    EXPECT_TRUE(instance.hasBaseClasses());
    EXPECT_EQ(rendered(tree.getNodeHandle()), "RCCINS(NAME(\"I\") RCIPL() RCCIBC())");
    EXPECT_FALSE(mRCClassInstanceC::isClassInstance(instance.getProperties().getNodeHandle()));
    EXPECT_FALSE(mRCClassInstanceC().isClassInstance());
}

TEST_F(mRCClassInstanceCTest, baseInstancesAreAppendedAndCountedByTheirTag) {
    // X() carries another tag and stands between A and the instance added next. The count is
    // therefore 2 and not 3, and index 1 is the added instance although it is the third child.
    metaObjectC tree = parsed("RCCIBC(RCCINS(NAME(\"A\")) X())");
    mRCClassInstanceBaseClassesC bases(tree.getNodeHandle(), 0);
    mRCClassInstanceC added = bases.addInstance();
    EXPECT_TRUE(added.isClassInstance());
    EXPECT_FALSE(added.owns());
    ASSERT_EQ(bases.count(), 2);
    mRCClassInstanceC first = bases.instanceAt(0);
    EXPECT_EQ(nameOf(first), "A");
    EXPECT_EQ(bases.instanceAt(1).getNodeHandle(), added.getNodeHandle());
    EXPECT_EQ(bases.instanceAt(2).hasNode(), 0);
    // Without a node there is no list to append to, so the result has no node either.
    EXPECT_EQ(mRCClassInstanceBaseClassesC(0, 0).addInstance().hasNode(), 0);
}

TEST_F(mRCClassInstanceCTest, basesAndClassValuesTakeTheContentOfAnotherNode) {
    metaObjectC tree = parsed("RCCINS(NAME(\"I\") RCCIBC(RCCINS(NAME(\"old\"))))");
    metaObjectC source = parsed("LIST(RCCINS(NAME(\"B\")))");
    mRCClassInstanceC instance(tree.getNodeHandle(), 0);
    // The old RCCIBC is replaced as a whole, tag included, which is why LIST stands in its place
    // afterwards and "old" is gone. The source keeps its content because it is copied, not moved.
    instance.setBaseClasses(source);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "RCCINS(NAME(\"I\") LIST(RCCINS(NAME(\"B\"))))")
        << "the node itself is copied too";
    EXPECT_EQ(rendered(source.getNodeHandle()), "LIST(RCCINS(NAME(\"B\")))");

    metaObjectC value = parsed("RCCINS(NAME(\"V\") RCIPL())");
    metaObjectC property = parsed("RCIPCLASS(NAME(\"p\"))");
    // The inner facade is a view, so property keeps its node and can still be rendered after the
    // writes.
    mRCClassInstanceClassPropertyC classProperty(metaObjectC(property.getNodeHandle(), 0), -1);
    classProperty.setInstance(mRCClassInstanceC(value.getNodeHandle(), 0));
    EXPECT_EQ(rendered(property.getNodeHandle()),
              "RCIPCLASS(NAME(\"p\") RCCINS(NAME(\"V\") RCIPL()))");
    mRCClassInstanceC held = classProperty.getInstance();
    EXPECT_EQ(nameOf(held), "V");
    // Passing an empty instance is no way to clear the value: V stays where it is.
    classProperty.setInstance(mRCClassInstanceC());
    EXPECT_EQ(rendered(property.getNodeHandle()),
              "RCIPCLASS(NAME(\"p\") RCCINS(NAME(\"V\") RCIPL()))")
        << "an instance without node changes nothing";
}

TEST_F(mRCClassInstanceCTest, propertyWritersCreateTheirValues) {
    metaObjectC tree = parsed("RCIPL(RCIPS(NAME(\"s\") VALUE(\"old\")) RCIPA(NAME(\"a\")) "
                              "RCIPD(NAME(\"d\")))");
    mRCClassInstancePropertiesC list(tree.getNodeHandle(), 0);
    mRCClassInstanceStringPropertyC text(list.propertyAt(0), -1);
    // The string property already has a VALUE, which is overwritten in place; it has no EXPR, so
    // that record is created behind it.
    text.setValue(mzComStringC("new"));
    text.setExpression(mzComStringC("e1"));
    mRCClassInstanceArrayPropertyC array(list.propertyAt(1), -1);
    // TYPE is written twice with SUBTYPE in between. The second call replaces the text of the
    // first record instead of adding another, so the result is TYPE("RCIPS") still ahead of
    // SUBTYPE("K").
    array.setType("RCIPCLASS");
    array.setSubType(mzComStringC("K"));
    array.setType(mzComStringC("RCIPS"));
    // Asking for the count is enough to create the empty RCIPAP record seen in the expected text.
    EXPECT_EQ(array.getArrayData().count(), 0);
    mRCClassInstanceDoublePropertyC number(list.propertyAt(2), -1);
    number.setExpression(mzComStringC("x*2"));
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "RCIPL(RCIPS(NAME(\"s\") VALUE(\"new\") EXPR(\"e1\")) "
              "RCIPA(NAME(\"a\") TYPE(\"RCIPS\") SUBTYPE(\"K\") RCIPAP()) "
              "RCIPD(NAME(\"d\") EXPR(\"x*2\")))");
    mRCClassInstanceStringPropertyC none{metaObjectC(), -1};
    // A writer creates missing child records but not the property itself, so this call has no
    // effect.
    none.setValue(mzComStringC("x"));
    EXPECT_EQ(none.hasNode(), 0);
}

TEST_F(mRCClassInstanceCTest, theListFindsAPropertyByExactNameOrAddsOneOfTheKind) {
    metaObjectC tree = parsed("RCIPL(RCIPD(NAME(\"R\") VALUE(1)) RCIPD(NAME(\"R\") VALUE(2)))");
    mRCClassInstancePropertiesC list(tree.getNodeHandle(), 0);
    // An empty kind turns the call into a pure lookup. The miss on "r" below adds nothing either,
    // as the full text at the end confirms.
    EXPECT_EQ(list.findProperty(mzComStringC("R"), mzComStringC()).getNodeHandle(),
              list.propertyAt(0).getNodeHandle())
        << "the first of equal names";
    EXPECT_EQ(list.findProperty(mzComStringC("r"), mzComStringC()).hasNode(), 0);
    // With a kind given, a miss appends a property of that kind. The next call asks for G as RCIPS
    // and still gets the RCIPD node, since the kind matters only when a property has to be added.
    mRCClassInstancePropertyC added = list.findProperty(mzComStringC("G"), mzComStringC("RCIPD"));
    EXPECT_FALSE(added.owns());
    EXPECT_EQ(list.findProperty(mzComStringC("G"), mzComStringC("RCIPS")).getNodeHandle(),
              added.getNodeHandle())
        << "found by name whatever its kind";
    // The list now holds R, R and G, so the new record lands at index 3. It has no NAME until
    // someone writes one.
    mRCClassInstancePropertyC empty = list.addProperty(mzComStringC("RCIPS"));
    EXPECT_EQ(list.propertyAt(3).getNodeHandle(), empty.getNodeHandle());
    EXPECT_EQ(list.propertyAt(4).hasNode(), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "RCIPL(RCIPD(NAME(\"R\") VALUE(1)) RCIPD(NAME(\"R\") VALUE(2)) "
              "RCIPD(NAME(\"G\")) RCIPS())");
    mRCClassInstancePropertiesC none(0, 0);
    EXPECT_EQ(none.findProperty(mzComStringC("G"), mzComStringC("RCIPD")).hasNode(), 0);
}

// The tags are compared with literals because trees given as text, like those in these tests,
// spell them out; a changed keyword would no longer match such records.
TEST_F(mRCClassInstanceCTest, keywordsAreTheRecordTags) {
    EXPECT_EQ(mRCClassInstanceC::keyword().toUtf8(), "RCCINS");
    EXPECT_EQ(mRCClassInstancePropertiesC::keyword().toUtf8(), "RCIPL");
    EXPECT_EQ(mRCClassInstanceDoublePropertyC::keyword().toUtf8(), "RCIPD");
    EXPECT_EQ(mRCClassInstanceStringPropertyC::keyword().toUtf8(), "RCIPS");
    EXPECT_EQ(mRCClassInstanceClassPropertyC::keyword().toUtf8(), "RCIPCLASS");
    EXPECT_EQ(mRCClassInstanceArrayPropertyC::keyword().toUtf8(), "RCIPA");
    EXPECT_EQ(mRCClassInstanceArrayDataC::keyword().toUtf8(), "RCIPAP");
    EXPECT_EQ(mRCClassInstanceBaseClassesC::keyword().toUtf8(), "RCCIBC");
}

} // namespace
