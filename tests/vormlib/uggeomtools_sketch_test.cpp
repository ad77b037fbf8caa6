// NX sketches of neutral sketches: curves only without a plane, a sketch in place on a datum
// plane or planar face with its reference axis on the configured layers, the name rules (long
// names cut to 379 characters and numbered, names made unique), and a refused sketch undone to
// its mark with the curves kept.
#include "vormlib/uggeomtools.h"

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/meta/metaObjectC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Datum.h"
#include "NXOpen/Sketch.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include <string>
#include <vector>

#include "creationWarnings.h"
#include "metaTestSupport.h"
#include "vormlibFixture.h"

using namespace vormlibTest;

namespace {

// Each test parses a small document holding creation options and one sketch, has nxCreateSketch
// build it in the work part, and checks what is handed back as well as what is left in the part.
// Call sketch() before settings(), because settings() reads the document that was parsed last. The
// counter and the item list keep their contents between calls within one test.
class sketchTest : public vormlibTestC {
protected:
    // A sketch of the name and neutral body in a document with the settings.
    m3dSketchC sketch(const std::string& name, const std::string& body,
                      const std::string& settings = "") {
        // The parsed root goes into m_trees first, and the sketch is then looked up from the
        // stored entry, so settings() can reach the same document later.
        m_trees.push_back(metaTestSupport::parsed("PART(CREAOPTS(CREAOPTSETS(" + settings +
                                                  ")) ITEMS(SKETCH(NAME(\"" + name + "\") " + body +
                                                  ")))"));
        metaObjectC items(m_trees.back().childByKey(text("ITEMS")), 0);
        return m3dSketchC(items.childByKey(text("SKETCH")), 0);
    }
    // back() on an empty vector is undefined, so at least one sketch() call has to come first.
    // After several calls, the options are those of the latest document.
    mDocumentCreationOptionSettingsC settings() {
        return mDocumentCreationOptionsC(m_trees.back().childByKey(text("CREAOPTS")), 0)
            .getSettings();
    }
    NXOpen::DatumPlane* groundPlane() {
        return createNXDatumPlane(text(""), vec3d(), vec3d(0.0, 0.0, 1.0));
    }
    // The cycle starts from NULL_TAG and takes the last object found to get the next one; NULL_TAG
    // again marks the end. An error code also ends the loop, and the count so far is returned.
    int objectsOfType(int type) const {
        int count = 0;
        tag_t object = NULL_TAG;
        while (UF_OBJ_cycle_objs_in_part(workPart(), type, &object) == 0 && object != NULL_TAG) {
            ++count;
        }
        return count;
    }
    // The properties start zeroed and the check is not fatal, so a failed query is recorded and
    // the answer is layer 0 instead of an undefined value.
    int layerOf(tag_t object) const {
        UF_OBJ_disp_props_t properties{};
        EXPECT_EQ(UF_OBJ_ask_display_properties(object, &properties), 0);
        return properties.layer;
    }

    // One root per sketch() call, in call order; the last one is what settings() reads.
    std::vector<metaObjectC> m_trees;
    // Number for the next cut name, advanced by nxCreateSketch. It starts at 0 in each test
    // because GoogleTest makes a new fixture object for each.
    int32_t m_count = 0;
    // Tags of the curves made, usable in layerOf().
    pageMemC<unsigned int> m_items;
};

TEST_F(sketchTest, withoutLoopsAndPlaneNothingIsMade) {
    m3dSketchC empty = sketch("S", "");
    mDocumentCreationOptionSettingsC options = settings();
    EXPECT_EQ(nxCreateSketch(empty, nullptr, 0, options, m_count, m_items, nullptr), nullptr);
    EXPECT_EQ(m_items.count(), 0U);
    // The part itself is checked too, since an object missing from m_items could still have been
    // left behind.
    EXPECT_EQ(nxstandin::inspect::features(workPart()).size(), 0U);
    EXPECT_EQ(objectsOfType(UF_line_type), 0);
}

TEST_F(sketchTest, withoutPlaneOnlyTheCurvesAreMade) {
    m3dSketchC rectangle = sketch("S", kRectangleLoop);
    mDocumentCreationOptionSettingsC options = settings();
    EXPECT_EQ(nxCreateSketch(rectangle, nullptr, 0, options, m_count, m_items, nullptr), nullptr);
    // One item per side of the rectangle. They are made and listed even though the call answers
    // null, so null alone does not mean that nothing was made.
    EXPECT_EQ(m_items.count(), 4U);
    EXPECT_EQ(objectsOfType(UF_sketch_type), 0);
}

TEST_F(sketchTest, aSketchOnADatumPlaneHoldsTheCurvesAndHandsBackItsAxis) {
    NXOpen::DatumPlane* plane = groundPlane();
    // The settings read type:layer:status:categories, so the sketch belongs on layer 30 and its
    // axis on layer 31. The rectangle gives four curves and the circle one, which makes the five
    // items expected below.
    m3dSketchC rectangle =
        sketch("Profile-1", std::string(kRectangleLoop) + " LOOP(CIRCLE(POINT(20 15) RAD(5)))",
               "CREAOPTSET(KEY(\"LAYER_1\") VAL(\"sketch:30:1:\")) "
               "CREAOPTSET(KEY(\"LAYER_2\") VAL(\"axis:31:1:\"))");
    mDocumentCreationOptionSettingsC options = settings();
    NXOpen::DatumAxis* axis = nullptr;
    NXOpen::Sketch* made = nxCreateSketch(rectangle, plane, 0, options, m_count, m_items, &axis);
    ASSERT_NE(made, nullptr);
    // The hyphen of "Profile-1" comes back as an underscore.
    EXPECT_EQ(made->Name().str(), "Profile_1");
    EXPECT_EQ(m_items.count(), 5U) << "both loops append to the one list";
    ASSERT_NE(axis, nullptr);
    EXPECT_DOUBLE_EQ(axis->Direction().X, 1.0) << "along the placement's X axis";
    EXPECT_EQ(layerOf(made->Tag()), 30);
    EXPECT_EQ(layerOf(axis->Tag()), 31);
    EXPECT_EQ(layerOf(m_items.at(0)), 1) << "the curves are made before the sketch scope";
    EXPECT_EQ(nxstandin::inspect::layers(workPart()).workLayer, 1) << "restored";
    // With either of these two switched on, NX would add dimensions or constraints of its own to
    // the given curves.
    EXPECT_FALSE(made->Preferences()->ContinuousAutoDimensioning());
    EXPECT_FALSE(made->Preferences()->CreateInferredConstraints());
    EXPECT_TRUE(made->Preferences()->UseSolvingTolerance());
    EXPECT_FALSE(made->IsActive());
    EXPECT_EQ(m_count, 0) << "a short name leaves the counter";
    EXPECT_TRUE(nxstandin::inspect::undoMarks().empty()) << "the mark is deleted";
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

TEST_F(sketchTest, aSketchOnAPlanarFaceLiesInTheFace) {
    // The block is 5 high, so its top face can be told from the others by height alone.
    nxstandin::testctl::makeBlock(workPart(), 50.0, 50.0, 5.0);
    NXOpen::Face* top = nullptr;
    for (NXOpen::Body* body : partOf(workPart())->Bodies()->ToArray()) {
        for (NXOpen::Face* face : body->GetFaces()) {
            double box[6] = {};
            // The box holds the minimum X, Y, Z and then the maximum X, Y, Z. Both Z limits must
            // lie near 5: a side face spans the full height of 5 and cannot fit, and the bottom
            // lies 5 lower.
            if (UF_MODL_ask_bounding_box(face->Tag(), box) == 0 && box[2] > 4.9 && box[5] < 5.1) {
                top = face;
            }
        }
    }
    ASSERT_NE(top, nullptr);
    // The last row of the matrix, 5 5 5 1, is the translation and the rows before it are unit
    // axes. The sketch origin is therefore expected at height 5, in the top face, with unturned
    // axes.
    m3dSketchC onTop =
        sketch("T", std::string(kRectangleLoop) + " MAT(1 0 0 0 0 1 0 0 0 0 1 0 5 5 5 1)");
    mDocumentCreationOptionSettingsC options = settings();
    NXOpen::Sketch* made = nxCreateSketch(onTop, top, 0, options, m_count, m_items, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->Origin().Z, 5.0, 1e-9);
    EXPECT_NEAR(made->Origin().X, 5.0, 1e-9);
    EXPECT_NEAR(made->Orientation().Zz, 1.0, 1e-9);
    EXPECT_NEAR(made->Orientation().Xx, 1.0, 1e-9) << "X along the reference axis";
}

TEST_F(sketchTest, longNamesAreCutAndNumberedAndTakenNamesGetASuffix) {
    NXOpen::DatumPlane* plane = groundPlane();
    const std::string long400(400, 'a');
    const std::string long383(383, 'b');
    struct caseS {
        std::string name;
        std::string expected;
        int32_t countAfter;
    };
    // Starting at 3 shows that the suffix takes the counter's value before it is advanced: the
    // first cut name ends in _3 and leaves 4, the second ends in _4 and leaves 5.
    m_count = 3;
    // The order matters, because earlier sketches stay in the part. The second "S" finds its name
    // taken and becomes "S_1"; that suffix does not come from the counter, which stays at 5. A
    // name of 383 characters is still kept whole.
    const caseS cases[] = {
        {long400, std::string(379, 'a') + "_3", 4},
        {long400, std::string(379, 'a') + "_4", 5},
        {long383, long383, 5},
        {"S", "S", 5},
        {"S", "S_1", 5},
    };
    for (const caseS& c : cases) {
        m3dSketchC named = sketch(c.name, kRectangleLoop);
        mDocumentCreationOptionSettingsC options = settings();
        NXOpen::Sketch* made = nxCreateSketch(named, plane, 0, options, m_count, m_items, nullptr);
        // A fatal check, since the next line dereferences the sketch.
        ASSERT_NE(made, nullptr) << c.expected;
        EXPECT_EQ(made->Name().str(), c.expected);
        EXPECT_EQ(m_count, c.countAfter) << c.expected;
    }
}

TEST_F(sketchTest, aRefusedSketchIsUndoneAndTheCurvesStay) {
    NXOpen::DatumPlane* plane = groundPlane();
    m3dSketchC rectangle = sketch("S", kRectangleLoop);
    mDocumentCreationOptionSettingsC options = settings();
    // A real axis serves as the starting value of the output argument, so that an overwrite or a
    // reset to null on failure would show.
    NXOpen::DatumAxis* given = createNXDatumAxis(text("given"), vec3d(), vec3d(0.0, 0.0, 1.0));
    // Counted after the given axis is made, so it is included. An undo that removed too much would
    // show just like one that removed too little.
    const int axesBefore = objectsOfType(UF_datum_axis_type);
    const int framesBefore = objectsOfType(UF_stand_in_csys_type);
    // The failure is placed at the commit, when the reference axis and the frame already exist and
    // the undo has something to remove.
    nxstandin::testctl::failNext("SketchInPlaceBuilder::Commit", NX_ERR_INVALID_ARGUMENT);
    NXOpen::DatumAxis* axis = given;
    markLog();
    EXPECT_EQ(nxCreateSketch(rectangle, plane, 0, options, m_count, m_items, &axis), nullptr);
    EXPECT_EQ(axis, given) << "the caller's value stays";
    EXPECT_EQ(objectsOfType(UF_datum_axis_type), axesBefore) << "the reference axis is undone";
    EXPECT_EQ(objectsOfType(UF_stand_in_csys_type), framesBefore) << "the frame is undone";
    EXPECT_EQ(objectsOfType(UF_sketch_type), 0);
    EXPECT_EQ(m_items.count(), 4U);
    EXPECT_EQ(objectsOfType(UF_line_type), 4) << "the curves were made before the mark";
    const std::vector<warningS> w = warningsIn(lines());
    ASSERT_EQ(w.size(), 1U);
    EXPECT_EQ(w[0].level, 25);
    // rfind with position 0 matches only at the start, so the wording of the reason after the
    // prefix stays open.
    EXPECT_EQ(w[0].message.rfind("Failed to create sketch 'S'. Reason: ", 0), 0U) << w[0].message;
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
    EXPECT_TRUE(nxstandin::inspect::undoMarks().empty());
}

} // namespace
