// SKETCH and PLANE through the item walk: where a sketch lies (a face found by its ray, a plane
// feature built on demand, the fallback datum plane of its placement), curves only, the objects
// listed for removal in their order and gone after the removal, and the planes that useCurves
// and removeParameters steer.
#include "featureCommandsFixture.h"

#include "vormlib/ugfinish.h"

#include "buildercommon/errorC.h"

#include "NXOpen/Datum.h"
#include "NXOpen/TaggedObject.h"
#include "uf_disp.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace featureTest;

namespace {

// The sketch "s" at the placement with the SKETCHON content and a Ø10 circle at (20, 10), and
// the cut through the block made of it.
std::string holeSketch(const std::string& mat, const std::string& sketchOn) {
    // The circle of radius 5 lies within the 40 x 20 block the callers put before it, and the cut
    // runs 10 deep, the block's full height. An empty sketchOn gives "SKETCHON()", the case of a
    // sketch that names no place.
    return "SKETCH(NAME(\"s\") " + mat + " SKETCHON(" + sketchOn + ") " + circleLoop(20, 10, 5) +
           ") CUT(NAME(\"hole\") TYP(EXTRUDE) USED(\"s\") PARAM(10 1 0))";
}

// The type goes into the text unquoted and exactly as given, so a caller can also pass one in
// lower case. The placement moves the plane only along z, which is why every type can be checked
// against the same normal.
std::string plane(const std::string& name, const std::string& type, double z) {
    return "PLANE(NAME(\"" + name + "\") TYP(" + type + ") " + placementAt(0, 0, z) + ")";
}

// A failed call is reported but does not end the test; the caller then compares against the 0 set
// here unless the call wrote something else.
int typeOf(tag_t object) {
    int type = 0;
    int subtype = 0;
    EXPECT_EQ(UF_OBJ_ask_type_and_subtype(object, &type, &subtype), 0);
    return type;
}

class sketchPlacementTest : public featureCommandsTestC {
protected:
    // One entry per datum plane tag, so the size is the number of planes in the part. An object
    // that is no NXOpen::DatumPlane would stand as a null entry and still be counted.
    std::vector<NXOpen::DatumPlane*> datumPlanes() const {
        std::vector<NXOpen::DatumPlane*> planes;
        for (tag_t tag : objectsOfType(UF_datum_plane_type)) {
            planes.push_back(dynamic_cast<NXOpen::DatumPlane*>(NXOpen::NXObjectManager::Get(tag)));
        }
        return planes;
    }
};

struct placementCaseS {
    const char* label;
    std::string items;
    // The datum planes the build makes besides the block sketch's own, and the height of the
    // sketch "s".
    size_t planes;
    double sketchZ;
};

TEST_F(sketchPlacementTest, theSketchLiesOnItsFaceItsPlaneOrTheFallbackPlane) {
    // The sketch height is 10 in every row, so the plane count is what tells the ways apart: 0
    // when the ray finds the face, 1 when a plane is needed. For "top" that one plane is the named
    // one; had the sketch taken a fallback plane as well, the count would be 2.
    const placementCaseS cases[] = {
        {"a face hit on the block's top",
         extrudedBlock(40, 20, 10) + " " +
             holeSketch(placementAt(0, 0, 10), "FACE(POINT3D(20 10 10) "
                                               "VEC3D(0 0 1))"),
         0, 10.0},
        {"a face direction of no length",
         extrudedBlock(40, 20, 10) + " " +
             holeSketch(placementAt(0, 0, 10), "FACE(POINT3D(20 10 10) "
                                               "VEC3D(0 0 0))"),
         1, 10.0},
        {"a face the ray misses",
         extrudedBlock(40, 20, 10) + " " +
             holeSketch(placementAt(0, 0, 10), "FACE(POINT3D(200 10 10) "
                                               "VEC3D(0 0 1))"),
         1, 10.0},
        {"a plane named later in the items",
         extrudedBlock(40, 20, 10) + " " + holeSketch(placementAt(0, 0, 10), "PLANE(\"top\")") +
             " " + plane("top", "ABS_PLANE", 10),
         1, 10.0},
        {"a plane naming a body feature",
         extrudedBlock(40, 20, 10) + " " + holeSketch(placementAt(0, 0, 10), "PLANE(\"block\")"), 1,
         10.0},
        {"a plane naming nothing",
         extrudedBlock(40, 20, 10) + " " + holeSketch(placementAt(0, 0, 10), "PLANE(\"nowhere\")"),
         1, 10.0},
        {"no placement", extrudedBlock(40, 20, 10) + " " + holeSketch(placementAt(0, 0, 10), ""), 1,
         10.0},
    };
    for (const placementCaseS& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own part, since the planes, bodies and volume below are taken over
        // the whole part and would otherwise add up from case to case.
        freshPart(std::string(c.label) + ".prt");
        markLog();
        build(partWithSettings(c.items));
        // The added 1 is the plane of the block's own sketch: a face hit leaves 0 + 1 = 1 plane in
        // the part, every other case 1 + 1 = 2.
        EXPECT_EQ(datumPlanes().size(), c.planes + 1);
        NXOpen::Sketch* sketch = recordedSketch("s");
        ASSERT_NE(sketch, nullptr);
        EXPECT_NEAR(sketch->Origin().Z, c.sketchZ, 1e-9);
        EXPECT_NEAR(sketch->Orientation().Zz, 1.0, 1e-9);
        // The block holds 40 * 20 * 10 = 8000 and the hole takes pi * 5 * 5 * 10 = 250 pi. A
        // sketch at the wrong height or facing the wrong way would change what is cut.
        EXPECT_NEAR(totalVolume(), 8000.0 - 250.0 * kPi, 1e-6) << "the hole is cut";
        // Six faces of the block and the wall of the hole; a hole that stopped inside the block
        // would add a floor and make 8.
        EXPECT_EQ(bodies().at(0).faceCount, 7);
        EXPECT_TRUE(warnings().empty());
    }
}

TEST_F(sketchPlacementTest, theFallbackPlaneFollowsTheSketchPlacement) {
    // The rows of MAT are the frame's x axis (0 1 0), y axis (0 0 1), normal (1 0 0) and origin (5
    // 6 7). A tilted frame away from the origin shows that the fallback plane takes both position
    // and direction from it. The face direction of length 0 rules out a face hit.
    build(partWithSettings("SKETCH(NAME(\"s\") MAT(0 1 0 0 0 0 1 0 1 0 0 0 5 6 7 1) " +
                           rectangleLoop(0, 0, 10, 10) +
                           " SKETCHON(FACE(POINT3D(0 0 0) VEC3D(0 0 0)))) "
                           "BASE(NAME(\"pad\") TYP(EXTRUDE) USED(\"s\") PARAM(2 0 0))"));
    const std::vector<NXOpen::DatumPlane*> planes = datumPlanes();
    ASSERT_EQ(planes.size(), 1U);
    EXPECT_NEAR(planes[0]->Origin().X, 5.0, 1e-9);
    EXPECT_NEAR(planes[0]->Origin().Y, 6.0, 1e-9);
    EXPECT_NEAR(planes[0]->Origin().Z, 7.0, 1e-9);
    EXPECT_NEAR(planes[0]->Normal().X, 1.0, 1e-9);
    // The 10 x 10 square extruded by 2.
    EXPECT_NEAR(totalVolume(), 200.0, 1e-6);
}

TEST_F(sketchPlacementTest, aPlaneUsedByTwoSketchesIsBuiltOnce) {
    // P stands last in the items, so the first sketch has to build it ahead of its turn. The
    // second sketch and then the walk itself come to P again and must find it in its record
    // instead of building another.
    build(partWithSettings(
        "SKETCH(NAME(\"a\") " + placementAt(0, 0, 4) + " SKETCHON(PLANE(\"P\")) " +
        rectangleLoop(0, 0, 10, 10) + ") BASE(NAME(\"A\") TYP(EXTRUDE) USED(\"a\") PARAM(1 0 0)) " +
        "SKETCH(NAME(\"b\") " + placementAt(0, 0, 4) + " SKETCHON(PLANE(\"P\")) " +
        rectangleLoop(10, 0, 20, 10) +
        ") BASE(NAME(\"B\") TYP(EXTRUDE) USED(\"b\") PARAM(1 0 0)) " + plane("P", "XY", 4)));
    EXPECT_EQ(featureRecord("P").tags.count(), 1U);
    ASSERT_EQ(datumPlanes().size(), 1U);
    // The only plane in the part is the recorded one, so neither sketch fell back to a plane of
    // its own.
    EXPECT_EQ(datumPlanes()[0]->Tag(), featureRecord("P").tags.at(0));
    EXPECT_NEAR(recordedSketch("a")->Origin().Z, 4.0, 1e-9);
    // The squares meet at x = 10 without overlapping, so the two pads of 10 * 10 * 1 add up to
    // 200.
    EXPECT_NEAR(totalVolume(), 200.0, 1e-6);
}

TEST_F(sketchPlacementTest, useCurvesRecordsTheCurvesInCreationOrder) {
    build(partWithSettings(extrudedBlock(40, 20, 10), setting("useCurves", "1")));
    const tagEntryS record = sketchRecord("sb");
    // One curve for each side of the rectangle. Both counts are asserted before the loop, which
    // reads the two lists by the same index.
    ASSERT_EQ(record.tags.count(), 4U);
    ASSERT_EQ(part().ugSketchItems.count(), 4U);
    for (uint64_t i = 0; i < record.tags.count(); ++i) {
        EXPECT_EQ(record.tags.at(i), part().ugSketchItems.at(i));
        EXPECT_EQ(typeOf(record.tags.at(i)), UF_line_type);
    }
    // With useCurves the section is made without a sketch, and so without the datum plane a sketch
    // would need.
    EXPECT_TRUE(objectsOfType(UF_sketch_type).empty());
    EXPECT_TRUE(datumPlanes().empty());
    EXPECT_NEAR(totalVolume(), 8000.0, 1e-6) << "the block is extruded from the curves";
}

TEST_F(sketchPlacementTest, removeParametersListsPlaneAxisAndSketchAndTheRemovalLeavesNone) {
    build(partWithSettings(extrudedBlock(40, 20, 10), setting("removeParameters", "1")));
    // The count must hold before the entries are read by index; the order checked next is plane,
    // axis, sketch.
    ASSERT_EQ(part().paramsToRemove.count(), 3U);
    EXPECT_EQ(typeOf(part().paramsToRemove.at(0)), UF_datum_plane_type);
    EXPECT_EQ(typeOf(part().paramsToRemove.at(1)), UF_datum_axis_type);
    EXPECT_EQ(typeOf(part().paramsToRemove.at(2)), UF_sketch_type);
    // As the part command ends a build with removeParameters: the bodies lose their
    // parameters first, then the listed objects go.
    uf_list_p_t list = {};
    ASSERT_EQ(UF_MODL_create_list(&list), 0);
    for (const nxstandin::inspect::bodyInfoC& body : bodies()) {
        ASSERT_EQ(UF_MODL_put_list_item(list, body.tag), 0);
    }
    ASSERT_EQ(UF_MODL_delete_body_parms(list), 0);
    // This frees only the list, not the bodies whose tags it held.
    ASSERT_EQ(UF_MODL_delete_list(&list), 0);
    removeParams(part().paramsToRemove);
    EXPECT_TRUE(objectsOfType(UF_sketch_type).empty());
    EXPECT_TRUE(objectsOfType(UF_datum_plane_type).empty());
    EXPECT_TRUE(objectsOfType(UF_datum_axis_type).empty());
    // The solid outlives the sketch it was extruded from, because its parameters were taken off
    // before.
    EXPECT_NEAR(totalVolume(), 8000.0, 1e-6);
}

TEST_F(sketchPlacementTest, planesMadeAndSkippedByTheirSettings) {
    struct planeCaseS {
        std::string planeText;
        std::string settings;
        bool made;
        size_t listedForRemoval;
    };
    // With useCurves the types XY, ZX and YZ are still made, while ABS_PLANE and the lower-case
    // "xy" are skipped, so the comparison heeds case. Without useCurves ABS_PLANE is made too, and
    // only removeParameters puts a plane on the removal list.
    const planeCaseS cases[] = {
        {plane("P", "XY", 3), setting("useCurves", "1"), true, 0},
        {plane("P", "ZX", 3), setting("useCurves", "1"), true, 0},
        {plane("P", "YZ", 3), setting("useCurves", "1"), true, 0},
        {plane("P", "xy", 3), setting("useCurves", "1"), false, 0},
        {plane("P", "ABS_PLANE", 3), setting("useCurves", "1"), false, 0},
        {plane("P", "ABS_PLANE", 3), "", true, 0},
        {plane("P", "ABS_PLANE", 3), setting("removeParameters", "1"), true, 1},
        {"PLANE(NAME(\"P\") TYP(ABS_PLANE))", "", true, 0},
    };
    for (const planeCaseS& c : cases) {
        SCOPED_TRACE(c.planeText + " " + c.settings);
        // The index comes from the element's address, so c has to stay a reference into cases; a
        // copy would give a meaningless distance.
        freshPart("plane" + std::to_string(&c - cases) + ".prt");
        preparePart(partWithSettings(c.planeText, c.settings));
        // Only the PLANE item is run, not the whole walk, so whatever the part holds afterwards
        // comes from this one node.
        runNode(metaObjectC(itemsNode(), 0).childByKey(metaTestSupport::text("PLANE")));
        const tagEntryS record = featureRecord("P");
        ASSERT_EQ(record.tags.count(), c.made ? 1U : 0U);
        ASSERT_EQ(part().paramsToRemove.count(), c.listedForRemoval);
        // A skipped plane leaves neither a record nor an object, and the checks below would read
        // entries that do not exist.
        if (!c.made) {
            EXPECT_TRUE(datumPlanes().empty());
            continue;
        }
        ASSERT_EQ(datumPlanes().size(), 1U);
        NXOpen::DatumPlane* made = datumPlanes()[0];
        EXPECT_EQ(made->Tag(), record.tags.at(0)) << "the datum plane, not its feature";
        // The last case has no MAT and is expected at the origin, z = 0; the others were placed at
        // z = 3.
        const bool placed = c.planeText.find("MAT") != std::string::npos;
        EXPECT_NEAR(made->Origin().Z, placed ? 3.0 : 0.0, 1e-9);
        // This holds for ZX and YZ as well: the direction comes from the placement, not from the
        // type's name.
        EXPECT_NEAR(made->Normal().Z, 1.0, 1e-9);
        if (c.listedForRemoval != 0) {
            EXPECT_EQ(part().paramsToRemove.at(0), record.tags.at(0));
        }
    }
}

TEST_F(sketchPlacementTest, aSketchPlacedOnItselfTakesTheFallbackPlane) {
    // The name in SKETCHON leads back to the sketch being built. It must neither start that sketch
    // a second time nor count as a plane, so a single fallback plane at z = 2 is left.
    build(partWithSettings("SKETCH(NAME(\"s\") " + placementAt(0, 0, 2) +
                           " SKETCHON(PLANE(\"s\")) " + rectangleLoop(0, 0, 10, 10) +
                           ") BASE(NAME(\"pad\") TYP(EXTRUDE) USED(\"s\") PARAM(1 0 0))"));
    EXPECT_EQ(datumPlanes().size(), 1U);
    EXPECT_EQ(sketchRecord("s").tags.count(), 1U) << "built once";
    EXPECT_NEAR(recordedSketch("s")->Origin().Z, 2.0, 1e-9);
    EXPECT_NEAR(totalVolume(), 100.0, 1e-6);
}

TEST_F(sketchPlacementTest, collinearLinesOfALoopAreJoinedBeforeTheCurvesAreMade) {
    // The first two of the five lines run along y = 0 from 0 to 5 and from 5 to 10 and become one,
    // which leaves four. useCurves makes this visible, since the record then holds one tag per
    // curve instead of the one sketch.
    build(partWithSettings("SKETCH(NAME(\"s\") " + placementAt(0, 0, 0) +
                               " LOOP(LINE(POINT(0 0) POINT(5 0)) LINE(POINT(5 0) POINT(10 0)) "
                               "LINE(POINT(10 0) POINT(10 10)) LINE(POINT(10 10) POINT(0 10)) "
                               "LINE(POINT(0 10) POINT(0 0))))"
                               " BASE(NAME(\"pad\") TYP(EXTRUDE) USED(\"s\") PARAM(1 0 0))",
                           setting("useCurves", "1")));
    EXPECT_EQ(sketchRecord("s").tags.count(), 4U);
    EXPECT_NEAR(totalVolume(), 100.0, 1e-6);
}

TEST_F(sketchPlacementTest, aPlaneNXRefusesStopsTheBuildWithTheDisplayOn) {
    // The display is switched off first, so that finding it on at the end proves the failing build
    // switched it back on.
    ASSERT_EQ(UF_DISP_set_display(0), 0);
    // The third row of MAT is 0 0 0: the frame has no normal, and NX cannot make a plane from it.
    preparePart(
        partWithSettings("PLANE(NAME(\"P\") TYP(ABS_PLANE) MAT(1 0 0 0 0 1 0 0 0 0 0 0 0 0 0 1))"));
    try {
        runNode(metaObjectC(itemsNode(), 0).childByKey(metaTestSupport::text("PLANE")));
        FAIL() << "no error";
    } catch (const errorC& error) {
        const std::string message = error.message().toUtf8();
        EXPECT_NE(message.find("Fehler in "), std::string::npos) << message;
        EXPECT_NE(message.find("Error while creating fixed plane. (P)"), std::string::npos)
            << message;
    }
    EXPECT_FALSE(nxstandin::inspect::displaySuppressed());
    // The error comes before anything is recorded, so no later item could take P for a built
    // plane.
    EXPECT_EQ(featureRecord("P").tags.count(), 0U);
}

} // namespace
