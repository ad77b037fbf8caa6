// Datum coordinate systems, axes and planes: the objects made and named (cleaned names, an empty
// name naming nothing), NX's refusals as level-25 warnings with a null result and no helper
// points left behind, a coordinate system returned unnamed when only its feature failed, and a
// refused name as a level-75 warning.
#include "vormlib/uggeomtools.h"

#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Datum.h"
#include "NXOpen/Features/Feature.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_obj.h"

#include <string>
#include <vector>

#include "creationWarnings.h"
#include "vormlibFixture.h"

using namespace vormlibTest;

namespace {

class datumTest : public vormlibTestC {
protected:
    std::vector<warningS> warnings() const { return warningsIn(lines()); }

    // This is the source text expected on a warning. The part's leaf name is asked from the work
    // part at the time of the call, so no file name is fixed here.
    std::string engine() const { return "Geometry engine; part '" + leaf() + "'"; }
    std::string leaf() const {
        auto* part = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(workPart()));
        return part->Leaf().str();
    }

    int objectsOfType(int type) const {
        int count = 0;
        tag_t object = NULL_TAG;
        // The object is also the cursor of the cycle: NULL_TAG starts it, each call moves on from
        // the last object, and NULL_TAG comes back at the end. Resetting it inside the loop would
        // count the first object forever.
        while (UF_OBJ_cycle_objs_in_part(workPart(), type, &object) == 0 && object != NULL_TAG) {
            ++count;
        }
        return count;
    }
};

// The move is written to row 3 and the axes stay those of the identity. A test that needs turned
// axes overwrites rows 0 and 1 afterwards.
mat4x4d placementAt(double x, double y, double z) {
    mat4x4d placement = mat4x4d::identity();
    placement.m[3][0] = x;
    placement.m[3][1] = y;
    placement.m[3][2] = z;
    return placement;
}

TEST_F(datumTest, aDatumPlaneLiesOnThePointAlongTheNormalWithTheCleanedName) {
    // The normal has length 2 on purpose: the plane answers a Z of 1, so the direction counts and
    // not the length. The colon in the name is replaced by an underscore.
    NXOpen::DatumPlane* plane =
        createNXDatumPlane(text("Plane:1"), vec3d(1.0, 2.0, 3.0), vec3d(0.0, 0.0, 2.0));
    ASSERT_NE(plane, nullptr);
    EXPECT_DOUBLE_EQ(plane->Origin().Z, 3.0);
    EXPECT_DOUBLE_EQ(plane->Normal().Z, 1.0);
    EXPECT_EQ(plane->Name().str(), "Plane_1");
    // The datum object and the feature that owns it carry the name separately, so both are
    // checked.
    EXPECT_EQ(plane->Feature()->Name().str(), "Plane_1");
    EXPECT_EQ(objectsOfType(UF_point_type), 0) << "the point is deleted";
    EXPECT_TRUE(warnings().empty());
}

TEST_F(datumTest, anEmptyNameNamesNothing) {
    // The object is still made when the name is empty; just the naming is skipped. The three kinds
    // of datum are tried in turn.
    NXOpen::DatumPlane* plane = createNXDatumPlane(text(""), vec3d(), vec3d(1.0, 0.0, 0.0));
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->Name().str(), "");
    NXOpen::DatumAxis* axis = createNXDatumAxis(text(""), vec3d(), vec3d(0.0, 0.0, 5.0));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->Name().str(), "");
    NXOpen::CartesianCoordinateSystem* csys =
        createNXCoordinateSystem(text(""), placementAt(0, 0, 0));
    ASSERT_NE(csys, nullptr);
    EXPECT_EQ(csys->Name().str(), "");
}

TEST_F(datumTest, aDatumAxisRunsFromTheFirstPointToTheSecond) {
    // The second vector is an end point, not a direction. From (1,2,3) to (1,2,13) the difference
    // is (0,0,10), which the axis answers as the unit vector (0,0,1).
    NXOpen::DatumAxis* axis =
        createNXDatumAxis(text("CP1_RA"), vec3d(1.0, 2.0, 3.0), vec3d(1.0, 2.0, 13.0));
    ASSERT_NE(axis, nullptr);
    EXPECT_DOUBLE_EQ(axis->Origin().X, 1.0);
    EXPECT_DOUBLE_EQ(axis->Direction().Z, 1.0);
    EXPECT_EQ(axis->Name().str(), "CP1_RA");
    EXPECT_EQ(axis->Feature()->Name().str(), "CP1_RA");
    EXPECT_EQ(objectsOfType(UF_point_type), 0) << "both points are deleted";
}

TEST_F(datumTest, degenerateInputIsRefusedWithAWarningAndLeavesNoPoints) {
    struct caseS {
        const char* label;
        // This flag also decides how the second vector is read: as the end point of an axis or as
        // the normal of a plane.
        bool isAxis;
        vec3d first;
        vec3d second;
        const char* message;
    };
    const caseS cases[] = {
        {"axis of two equal points", true, vec3d(1.0, 1.0, 1.0), vec3d(1.0, 1.0, 1.0),
         "Failed to create datum axis 'D'. Reason: "},
        {"plane of a zero normal", false, vec3d(1.0, 1.0, 1.0), vec3d(),
         "Failed to create datum plane 'D'. Reason: "},
    };
    for (const caseS& c : cases) {
        // The log is marked for each case so that the single warning counted below belongs to that
        // case alone.
        markLog();
        // The two functions return different pointer types, so each branch compares with nullptr
        // itself and the conditional yields a bool.
        const bool made = c.isAxis ? createNXDatumAxis(text("D"), c.first, c.second) != nullptr
                                   : createNXDatumPlane(text("D"), c.first, c.second) != nullptr;
        EXPECT_FALSE(made) << c.label;
        const std::vector<warningS> w = warnings();
        ASSERT_EQ(w.size(), 1U) << c.label;
        EXPECT_EQ(w[0].level, 25) << c.label;
        EXPECT_EQ(w[0].source, engine()) << c.label;
        EXPECT_EQ(w[0].message.rfind(c.message, 0), 0U) << c.label << ": " << w[0].message;
        EXPECT_GT(w[0].message.size(), std::string(c.message).size()) << "NX's reason follows";
        EXPECT_EQ(objectsOfType(UF_point_type), 0) << c.label;
        EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0) << c.label;
    }
    // Counted after both cases, this shows that neither refusal left a datum axis or plane in the
    // part.
    EXPECT_EQ(objectsOfType(UF_datum_axis_type) + objectsOfType(UF_datum_plane_type), 0);
}

TEST_F(datumTest, aCoordinateSystemSitsAtRowThreeWithTheAxesOfTheRows) {
    mat4x4d placement = placementAt(10.0, 0.0, 0.0);
    placement.m[0][0] = 0.0;
    placement.m[0][1] = 1.0;
    placement.m[1][0] = -1.0;
    placement.m[1][1] = 0.0;
    // The X axis of the result is row 0, (0,1,0), and the Y axis is row 1, (-1,0,0), hence Xy = 1
    // and Yx = -1. Each angle bracket in the name becomes one underscore.
    NXOpen::CartesianCoordinateSystem* csys = createNXCoordinateSystem(text("CSYS<1>"), placement);
    ASSERT_NE(csys, nullptr);
    EXPECT_DOUBLE_EQ(csys->Origin().X, 10.0);
    EXPECT_DOUBLE_EQ(csys->Orientation().Xy, 1.0);
    EXPECT_DOUBLE_EQ(csys->Orientation().Yx, -1.0);
    EXPECT_EQ(csys->Name().str(), "CSYS_1_");
    EXPECT_TRUE(warnings().empty());
}

TEST_F(datumTest, aCoordinateSystemWhoseFeatureFailedIsReturnedUnnamed) {
    // The coordinate system exists before its feature is committed, so a failure at the commit
    // loses the feature and the name but not the object. The Z of 5 shows that the placement was
    // applied.
    nxstandin::testctl::failNext("FeatureBuilder::CommitFeature", NX_ERR_INVALID_ARGUMENT);
    NXOpen::CartesianCoordinateSystem* csys =
        createNXCoordinateSystem(text("C1"), placementAt(0.0, 0.0, 5.0));
    ASSERT_NE(csys, nullptr);
    EXPECT_EQ(csys->Name().str(), "");
    EXPECT_DOUBLE_EQ(csys->Origin().Z, 5.0);
    const std::vector<warningS> w = warnings();
    ASSERT_EQ(w.size(), 1U);
    EXPECT_EQ(w[0].level, 25);
    EXPECT_EQ(w[0].message.rfind("Failed to create datum coordinate system 'C1'. Reason: ", 0), 0U);
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0) << "the builder is destroyed";
}

TEST_F(datumTest, aRefusedNameIsALevel75WarningAndTheObjectStays) {
    struct caseS {
        const char* label;
        int kind; // 0 csys, 1 axis, 2 plane
        const char* message;
    };
    const caseS cases[] = {
        {"csys", 0, "Failed to create datum coordinate system name 'N'. Reason: "},
        {"axis", 1, "Failed to create datum axis 'N'. Reason: "},
        {"plane", 2, "Failed to set datum plane name 'N'. Reason: "},
    };
    for (const caseS& c : cases) {
        markLog();
        // The name is refused at a different call for each kind: the coordinate system is named as
        // an object, the axis and the plane through their feature. Arming the wrong one would let
        // the naming succeed and no warning would come.
        nxstandin::testctl::failNext(c.kind == 0 ? "NXObject::SetName" : "Feature::SetName",
                                     NX_ERR_INVALID_NAME);
        bool made = false;
        switch (c.kind) {
        case 0:
            made = createNXCoordinateSystem(text("N"), placementAt(0, 0, 0)) != nullptr;
            break;
        case 1:
            made = createNXDatumAxis(text("N"), vec3d(), vec3d(1.0, 0.0, 0.0)) != nullptr;
            break;
        default:
            made = createNXDatumPlane(text("N"), vec3d(), vec3d(1.0, 0.0, 0.0)) != nullptr;
            break;
        }
        EXPECT_TRUE(made) << c.label;
        const std::vector<warningS> w = warnings();
        ASSERT_EQ(w.size(), 1U) << c.label;
        // A level of 75 marks a lost name, against 25 where the datum itself or its feature
        // failed. The object is still returned, so callers cannot read a refused name from a null
        // result.
        EXPECT_EQ(w[0].level, 75) << c.label;
        EXPECT_EQ(w[0].message.rfind(c.message, 0), 0U) << c.label << ": " << w[0].message;
    }
}

} // namespace
