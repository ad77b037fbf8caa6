// The item walk and the feature builders' helpers: what the walk hands to the reader and what
// it passes over, sketches built once on demand, items inserted while the walk runs, a failure
// that ends the walk; the direction of a sketch vector, the list search and the restore of the
// display and work part.
#include "featureCommandsFixture.h"

#include "buildercommon/errorC.h"
#include "buildercommon/restoreDisplayAndWorkPart.h"
#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/meta3dCommands.h"
#include "geomcore/ugReader3dC.h"

#include "model/meta/metaComC.h"
#include "model/meta/metaReaderC.h"
#include "model/meta/metaTreeApi.h"

#include "uf_assem.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metaTestSupport.h"

using namespace featureTest;

namespace {

// A 10 x 10 pad of height 1 at x offset x: its sketch "s<name>" and the BASE "<name>".
// A pad of 100 from x to x + 20: pads 20 apart touch, so that they unite into one solid.
std::string pad(const std::string& name, double x) {
    return "SKETCH(NAME(\"s" + name + "\") " + placementAt(0, 0, 0) + " " +
           rectangleLoop(x, 0, x + 20, 5) + ") BASE(NAME(\"" + name + "\") TYP(EXTRUDE) USED(\"s" +
           name + "\") PARAM(1 0 0))";
}

// Counts the nodes of its keyword the reader hands it and runs nothing else.
class countingCommandC : public metaComC {
public:
    countingCommandC(const char* keyword, int& count)
        : metaComC(mzComStringC(keyword)), m_count(count) {}
    void execute(metaReaderC&, metaTreePtrT, void*) override { ++m_count; }

private:
    int& m_count;
};

// A drilling stand-in: puts one pad before itself and one after it and leaves the list, as a
// drilling that cannot be a hole is replaced by its alternate features.
class insertingCommandC : public metaComC {
public:
    insertingCommandC() : metaComC(mzComStringC("DRILLING")) {}
    void execute(metaReaderC&, metaTreePtrT firstChild, void*) override {
        const metaTreePtrT self = metaApi::getParent(firstChild);
        metaObjectC before = metaTestSupport::parsed("ITEMS(" + pad("before", 20) + ")");
        metaObjectC after = metaTestSupport::parsed("ITEMS(" + pad("after", 40) + ")");
        moveChildren(before, self, true);
        moveChildren(after, self, false);
        const metaObjectC removed(metaApi::detach(self), 1);
    }

private:
    static void moveChildren(metaObjectC& from, metaTreePtrT at, bool insertBefore) {
        std::vector<metaTreePtrT> children;
        for (metaTreePtrT c = metaApi::getFirstChild(from.getNodeHandle()); c != 0;
             c = metaApi::getNext(c)) {
            children.push_back(c);
        }
        metaTreePtrT anchor = at;
        for (metaTreePtrT c : children) {
            (void)metaApi::detach(c);
            if (insertBefore) {
                (void)metaApi::insertBefore(c, anchor);
            } else {
                (void)metaApi::insertAfter(c, anchor);
                anchor = c;
            }
        }
    }
};

class itemsWalkTest : public featureCommandsTestC {};

TEST_F(itemsWalkTest, anEmptyListBuildsNothing) {
    build(partNamed("p", ""));
    EXPECT_TRUE(bodies().empty());
    EXPECT_EQ(part().featureTags.count(), 0U);
}

TEST_F(itemsWalkTest, featuresAreBuiltAndOtherKeywordsPassedOver) {
    // Commands for the other keywords, so that a node handed to the reader would be counted.
    int handed = 0;
    addCommandFirst(new countingCommandC("UNKNOWN", handed));
    addCommandFirst(new countingCommandC("Base", handed));
    build(
        partNamed("p", pad("a", 0) + " UNKNOWN() Base(NAME(\"x\") USED(\"sa\")) " + pad("b", 20)));
    EXPECT_EQ(handed, 0) << "an unknown keyword and \"Base\" are not handed to the reader";
    EXPECT_EQ(part().featureTags.count(), 2U);
    EXPECT_EQ(bodies().size(), 1U);
    EXPECT_NEAR(totalVolume(), 200.0, 1e-6);
    // Each is passed over with a warning naming it and where it stands; the sketches are not.
    const std::vector<vormlibTest::warningS> found = warnings();
    ASSERT_EQ(found.size(), 2U);
    const char* const passedOver[] = {"'UNKNOWN' names no feature; the item is passed over\nat ",
                                      "'Base' names no feature; the item is passed over\nat "};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(found[i].level, 25);
        EXPECT_EQ(found[i].source, "Geometry engine; part 'p'");
        EXPECT_EQ(found[i].message.rfind(passedOver[i], 0), 0U) << found[i];
    }
}

TEST_F(itemsWalkTest, aSketchIsBuiltOnceForTheFeaturesThatUseIt) {
    int runs = 0;
    addCommandFirst(new countingCommandC("PLANE", runs));
    build(partNamed("p", "PLANE(NAME(\"unused\") TYP(XY)) " + pad("a", 0) +
                             " BASE(NAME(\"again\") TYP(EXTRUDE) USED(\"sa\") PARAM(2 0 0))"));
    EXPECT_EQ(runs, 0) << "a plane no sketch uses is not built";
    EXPECT_TRUE(warnings().empty()) << "nor warned of";
    const tagEntryS record = sketchRecord("sa");
    EXPECT_EQ(record.tags.count(), 1U) << "one NX sketch";
    EXPECT_EQ(objectsOfType(UF_sketch_type).size(), 1U);
    EXPECT_EQ(part().sketchTags.count(), 1U);
    EXPECT_EQ(part().featureTags.count(), 2U);
}

TEST_F(itemsWalkTest, itemsInsertedDuringTheWalkAreBuiltOnceEach) {
    addCommandFirst(new insertingCommandC());
    build(partNamed("p", pad("a", 0) + " DRILLING(NAME(\"d\")) " + pad("b", 60)));
    EXPECT_EQ(featureRecord("a").tags.count(), 1U);
    EXPECT_EQ(featureRecord("b").tags.count(), 1U);
    EXPECT_EQ(featureRecord("before").tags.count(), 1U);
    EXPECT_EQ(featureRecord("after").tags.count(), 1U);
    EXPECT_EQ(part().featureTags.count(), 4U) << "each item once";
    EXPECT_EQ(metaObjectC(itemsNode(), 0).hasChildNamed(metaTestSupport::text("DRILLING")), 0);
    EXPECT_NEAR(totalVolume(), 400.0, 1e-6);
}

TEST_F(itemsWalkTest, aFailingFeatureEndsTheWalk) {
    preparePart(
        partNamed("p", pad("a", 0) + " " + pad("b", 20) +
                           " BASE(NAME(\"c\") TYP(EXTRUDE) USED(\"nowhere\") PARAM(1 0 0)) " +
                           pad("d", 40) + " " + pad("e", 60)));
    EXPECT_THROW(runItems(), errorC);
    EXPECT_EQ(featureRecord("a").tags.count(), 1U);
    EXPECT_EQ(featureRecord("b").tags.count(), 1U);
    EXPECT_EQ(part().featureTags.count(), 2U);
    EXPECT_EQ(part().sketchTags.count(), 2U) << "the later sketches are not built either";
    EXPECT_NEAR(totalVolume(), 200.0, 1e-6);
    bool logged = false;
    for (const vormlibTest::lineS& line : lines()) {
        logged = logged || line.text == "Exception in execute(reader,node,data)";
    }
    EXPECT_TRUE(logged);
}

TEST_F(itemsWalkTest, aFeatureThatNamesItselfAsItsSketchIsNoSketch) {
    // The lookup runs only SKETCH nodes: the BASE is not run again through itself.
    preparePart(partNamed("p", "BASE(NAME(\"loop\") TYP(EXTRUDE) USED(\"loop\") PARAM(1 0 0))"));
    try {
        runItems();
        FAIL() << "no error";
    } catch (const errorC& error) {
        EXPECT_NE(error.message().toUtf8().find("loop Kein g\xc3\xbcltiger Sketch!"),
                  std::string::npos)
            << error.message().toUtf8();
    }
    EXPECT_EQ(part().featureTags.count(), 0U);
}

TEST_F(itemsWalkTest, aFeatureRunWithoutThePartIsRefused) {
    preparePart(partNamed("p", pad("a", 0)));
    ugReader3dC reader;
    registerBuild3dCommands(reader);
    try {
        reader.exeNode(itemsNode(), nullptr, 0);
        FAIL() << "no error";
    } catch (const errorC& error) {
        EXPECT_EQ(error.message().toUtf8(), "BASE command run without the part being built");
    }
    EXPECT_TRUE(bodies().empty());
}

TEST(featureBuilderHelpers, aSketchVectorBecomesAUnitModelDirection) {
    vec3d out;
    sketchVectorToModelDirection(out, vec2d(1.0, 0.0), mat4x4d::identity());
    EXPECT_EQ(out, vec3d(1.0, 0.0, 0.0));
    mat4x4d turned = mat4x4d::identity();
    turned.m[0][0] = 0.0;
    turned.m[0][1] = 1.0;
    turned.m[1][0] = -1.0;
    turned.m[1][1] = 0.0;
    turned.m[3][0] = 7.0;
    turned.m[3][1] = -3.0;
    turned.m[3][2] = 2.0;
    sketchVectorToModelDirection(out, vec2d(3.0, 0.0), turned);
    EXPECT_NEAR(out.x, 0.0, 1e-15);
    EXPECT_NEAR(out.y, 1.0, 1e-15);
    EXPECT_NEAR(out.z, 0.0, 1e-15);
}

TEST(featureBuilderHelpers, theListSearchFindsAValueAnywhere) {
    pageMemC<int32_t> list;
    EXPECT_FALSE(pageMemContains(list, 0));
    for (int32_t v : {4, 7, 4}) {
        list.append(v);
    }
    EXPECT_TRUE(pageMemContains(list, 4));
    EXPECT_TRUE(pageMemContains(list, 7));
    EXPECT_FALSE(pageMemContains(list, 5));
}

TEST_F(itemsWalkTest, theDisplayAndWorkPartComeBack) {
    const displayAndWorkPartS saved{workPart(), NULL_TAG};
    ASSERT_EQ(UF_PART_set_display_part(newPart("other.prt")->Tag()), 0);
    ASSERT_NE(UF_PART_ask_display_part(), workPart());
    restoreDisplayAndWorkPart(saved);
    EXPECT_EQ(UF_PART_ask_display_part(), workPart());
    EXPECT_EQ(UF_ASSEM_ask_work_part(), workPart());
    EXPECT_EQ(UF_ASSEM_ask_work_occurrence(), NULL_TAG);
    EXPECT_EQ(currentDisplayAndWorkPart().displayPart, workPart());
}

} // namespace
