// Copying a body's features into the displayed part and moving the copy into another
// coordinate system, the way a caller copies the bodies of an opened file into the part being
// built: the references of the feature, the copy as a BREP solid without parents, a body's
// whole feature list pasted as the body, the move from one system into another, copies between
// parts of two units, and the refusals.
#include "nxModelFixture.h"

#include "NXOpen/DexManager.h"
#include "NXOpen/PartLoadStatus.h"

#include "uf.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"
#include "uf_part.h"

#include "nxQueries.h"

#include <array>
#include <cmath>

namespace {

int moveFeature(tag_t feature, int method, std::array<double, 24> systems) {
    uf_list_p_t list = listOf({feature});
    int code = UF_MODL_move_feature(list, method, systems.data());
    UF_MODL_delete_list(&list);
    return code;
}

// Origin and rows of the absolute system, then of a system at (100, 0, 0) turned 90 degrees
// about Z.
const std::array<double, 24> kAbsoluteToTurned = {0,   0, 0, 1, 0, 0, 0,  1, 0, 0, 0, 1,
                                                  100, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0, 1};

} // namespace

class featureCopy : public nxModelTest {
protected:
    void SetUp() override {
        nxModelTest::SetUp();
        m_source = part();
        m_target = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
            file("target.prt"), NXOpen::BasePart::UnitsMillimeters));
        ASSERT_NE(m_target, nullptr);
        ASSERT_EQ(UF_PART_set_display_part(m_target->Tag()), 0);
        modelIn(m_source);
    }

    /* The features of the body as UF_MODL_ask_body_feats lists them. */
    static std::vector<tag_t> bodyFeatures(tag_t body) {
        uf_list_p_t list = NULL_TAG;
        EXPECT_EQ(UF_MODL_ask_body_feats(body, &list), 0);
        int count = 0;
        EXPECT_EQ(UF_MODL_ask_list_count(list, &count), 0);
        std::vector<tag_t> features;
        for (int i = 0; i < count; ++i) {
            tag_t feature = NULL_TAG;
            EXPECT_EQ(UF_MODL_ask_list_item(list, i, &feature), 0);
            features.push_back(feature);
        }
        UF_MODL_delete_list(&list);
        return features;
    }

    /* Copies the feature into the display part with as many null new parents as it has
       references; answers the copy (NULL_TAG when refused, code set). */
    tag_t copy(tag_t feature, int& code) {
        tag_t* parents = nullptr;
        char** names = nullptr;
        int count = -1;
        EXPECT_EQ(UF_MODL_ask_references_of_features(&feature, 1, &parents, &names, &count), 0);
        std::vector<tag_t> newParents(static_cast<size_t>(count), NULL_TAG);
        tag_t* made = nullptr;
        code = UF_MODL_copy_paste_features(&feature, 1, parents, newParents.data(), count, 1, 1,
                                           &made);
        tag_t copied = made ? made[0] : NULL_TAG;
        UF_free(made);
        if (count > 0) {
            UF_free_string_array(count, names);
            UF_free(parents);
        }
        return copied;
    }

    NXOpen::Part* m_source = nullptr;
    NXOpen::Part* m_target = nullptr;
};

TEST_F(featureCopy, aBrepBodyIsCopiedAndMovedIntoAnotherSystem) {
    tag_t body = holedBlock();
    uf_list_p_t bodies = listOf({body});
    ASSERT_EQ(UF_MODL_delete_body_parms(bodies), 0);
    UF_MODL_delete_list(&bodies);
    std::vector<tag_t> features = bodyFeatures(body);
    ASSERT_EQ(features.size(), 1u);

    tag_t* parents = reinterpret_cast<tag_t*>(1);
    char** names = reinterpret_cast<char**>(1);
    int count = -1;
    ASSERT_EQ(UF_MODL_ask_references_of_features(features.data(), 1, &parents, &names, &count), 0);
    EXPECT_EQ(count, 0) << "a parameter-free body has no references";
    EXPECT_EQ(parents, nullptr);
    EXPECT_EQ(names, nullptr);

    int code = -1;
    tag_t copied = copy(features[0], code);
    ASSERT_EQ(code, 0);
    char* type = nullptr;
    ASSERT_EQ(UF_MODL_ask_feat_type(copied, &type), 0);
    EXPECT_STREQ(type, "BREP");
    UF_free(type);
    tag_t owner = NULL_TAG;
    ASSERT_EQ(UF_OBJ_ask_owning_part(copied, &owner), 0);
    EXPECT_EQ(owner, m_target->Tag()) << "the copy goes into the display part";
    std::vector<nxstandin::inspect::bodyInfoC> pasted = nxstandin::inspect::bodies(m_target->Tag());
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_NEAR(pasted[0].volume, kHoledBlockVolume, 1e-6);
    EXPECT_EQ(pasted[0].faceCount, 7);
    EXPECT_EQ(nxstandin::inspect::bodies(m_source->Tag()).size(), 1u) << "the source is kept";

    // (x, y, z) in absolute coordinates ends at the same coordinates in the turned system:
    // (100 - y, x, z).
    ASSERT_EQ(moveFeature(copied, 2, kAbsoluteToTurned), 0);
    pasted = nxstandin::inspect::bodies(m_target->Tag());
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_NEAR(pasted[0].volume, kHoledBlockVolume, 1e-6);
    const std::array<double, 6> moved = {80, 0, 0, 100, 40, 10};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(pasted[0].box[i], moved[i], 1e-6) << "box value " << i;
    }
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
}

TEST_F(featureCopy, aModelledFeatureIsCopiedAsTheSolidItMakes) {
    // A block from a sketch, then a hole: the block's extrude depends on its sketch.
    extrudeC block;
    block.sketch = sketchAt({0, 0, 0}, rectangle(0, 0, 40, 20, 0));
    NXOpen::Features::Feature* base = extrude(block);
    NXOpen::Features::Feature* cut = cutThroughHole();

    tag_t feature = base->Tag();
    tag_t* parents = nullptr;
    char** names = nullptr;
    int count = 0;
    ASSERT_EQ(UF_MODL_ask_references_of_features(&feature, 1, &parents, &names, &count), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(parents[0], block.sketch->Feature()->Tag());
    EXPECT_STREQ(names[0], "Sketch(1)");
    UF_free_string_array(count, names);
    UF_free(parents);

    int code = -1;
    tag_t copied = copy(feature, code);
    ASSERT_EQ(code, 0);
    ASSERT_NE(copied, NULL_TAG);
    std::vector<nxstandin::inspect::bodyInfoC> pasted = nxstandin::inspect::bodies(m_target->Tag());
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_NEAR(pasted[0].volume, 8000.0, 1e-6) << "the block's own solid, without the hole";

    // A feature that only changes a body has no solid of its own: nothing is copied.
    EXPECT_EQ(copy(cut->Tag(), code), NULL_TAG);
    EXPECT_EQ(code, NX_ERR_FEATURE_PARAMETER);
    EXPECT_EQ(nxstandin::inspect::bodies(m_target->Tag()).size(), 1u);
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
}

TEST_F(featureCopy, allFeaturesOfABodyPastedTogetherBringTheBodyAsItIs) {
    tag_t body = holedBlock();
    std::vector<tag_t> features = bodyFeatures(body);
    ASSERT_EQ(features.size(), 2u) << "the block and its hole";
    tag_t* parents = nullptr;
    char** names = nullptr;
    int count = 0;
    ASSERT_EQ(UF_MODL_ask_references_of_features(features.data(), 2, &parents, &names, &count), 0);
    std::vector<tag_t> newParents(static_cast<size_t>(count), NULL_TAG);
    tag_t* made = nullptr;
    ASSERT_EQ(UF_MODL_copy_paste_features(features.data(), 2, parents, newParents.data(), count, 1,
                                          1, &made),
              0);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made[0], NULL_TAG);
    EXPECT_EQ(made[1], made[0]) << "both answer the one copy of their body";
    UF_free(made);
    if (count > 0) {
        UF_free_string_array(count, names);
        UF_free(parents);
    }
    std::vector<nxstandin::inspect::bodyInfoC> pasted = nxstandin::inspect::bodies(m_target->Tag());
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_NEAR(pasted[0].volume, kHoledBlockVolume, 1e-6) << "the hole comes with the block";
    EXPECT_EQ(pasted[0].faceCount, 7);
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
}

// A 20 mm cube written as a STEP file and opened as a part (in the default millimetres), its
// feature pasted into an inch part and into a millimetre one, and the inch copy pasted on into
// another millimetre part: each copy keeps the cube's 8,000 mm^3.
TEST_F(featureCopy, aCopyBetweenPartsOfTwoUnitsKeepsItsSize) {
    nxstandin::testctl::makeBlock(m_source->Tag(), 20, 20, 20);
    delete m_source->Save(false, false);
    {
        NXOpen::StepCreator* creator =
            NXOpen::Session::GetSession()->DexManager()->CreateStepCreator();
        destroyAtExitC<NXOpen::StepCreator> destroy{creator};
        creator->SetExportFrom(NXOpen::StepCreator::ExportFromOptionExistingPart);
        creator->SetInputFile(m_source->FullPath());
        creator->SetOutputFile(file("cube.stp"));
        creator->SetLayerMask("1-256");
        creator->ObjectTypes()->SetSolids(true);
        creator->Commit();
    }
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    NXOpen::PartLoadStatus* status = nullptr;
    auto* foreign = dynamic_cast<NXOpen::Part*>(parts->OpenBase(file("cube.stp"), &status));
    delete status;
    ASSERT_NE(foreign, nullptr);
    ASSERT_EQ(foreign->Units(), NXOpen::BasePart::UnitsMillimeters);
    auto* inch = dynamic_cast<NXOpen::Part*>(
        parts->NewBase(file("inch.prt"), NXOpen::BasePart::UnitsInches));
    auto* metric = dynamic_cast<NXOpen::Part*>(
        parts->NewBase(file("metric.prt"), NXOpen::BasePart::UnitsMillimeters));
    constexpr double kInch = 25.4;
    struct caseC {
        const char* label;
        NXOpen::Part* from;
        NXOpen::Part* into;
        double millimetresPerUnit; // of the target
    };
    const caseC cases[] = {
        {"a millimetre STEP solid into an inch part", foreign, inch, kInch},
        {"into a millimetre part", foreign, m_target, 1.0},
        {"the inch copy into a millimetre part", inch, metric, 1.0},
    };
    for (const caseC& c : cases) {
        ASSERT_EQ(UF_PART_set_display_part(c.into->Tag()), 0) << c.label;
        tag_t body = c.from->Bodies()->ToArray().at(0)->Tag();
        int code = -1;
        ASSERT_NE(copy(bodyFeatures(body).at(0), code), NULL_TAG) << c.label;
        ASSERT_EQ(code, 0) << c.label;
        std::vector<nxstandin::inspect::bodyInfoC> pasted =
            nxstandin::inspect::bodies(c.into->Tag());
        ASSERT_EQ(pasted.size(), 1u) << c.label;
        EXPECT_NEAR(pasted[0].volume * std::pow(c.millimetresPerUnit, 3), 8000.0, 1e-6)
            << c.label << ": mm^3";
        EXPECT_NEAR(pasted[0].box[3] * c.millimetresPerUnit, 20.0, 1e-6) << c.label << ": mm";
    }
}

// A solid pasted from an opened STEP file, and moved on, shows what the file gave it: the name of
// its product, its orange and the mid grey of its top face.
TEST_F(featureCopy, aSolidPastedFromAForeignFileKeepsItsNameAndColours) {
    (void)nxstandin::testctl::makeBlock(m_source->Tag(), 20, 20, 20);
    const tag_t cube = m_source->Bodies()->ToArray().at(0)->Tag();
    const int orange = nxQueries::closestColor(1, 0.5, 0);
    const int grey = nxQueries::closestColor(0.5, 0.5, 0.5);
    ASSERT_EQ(UF_OBJ_set_color(cube, orange), 0);
    ASSERT_EQ(UF_OBJ_set_color(nxQueries::planarFaceFacing(cube, {0, 0, 1}), grey), 0);
    delete m_source->Save(false, false);
    {
        NXOpen::StepCreator* creator =
            NXOpen::Session::GetSession()->DexManager()->CreateStepCreator();
        destroyAtExitC<NXOpen::StepCreator> destroy{creator};
        creator->SetExportFrom(NXOpen::StepCreator::ExportFromOptionExistingPart);
        creator->SetInputFile(m_source->FullPath());
        creator->SetOutputFile(file("painted.stp"));
        creator->SetLayerMask("1-256");
        creator->ObjectTypes()->SetSolids(true);
        creator->Commit();
    }
    NXOpen::PartLoadStatus* status = nullptr;
    auto* foreign = dynamic_cast<NXOpen::Part*>(
        NXOpen::Session::GetSession()->Parts()->OpenBase(file("painted.stp"), &status));
    delete status;
    ASSERT_NE(foreign, nullptr);
    const tag_t imported = foreign->Bodies()->ToArray().at(0)->Tag();
    char importedName[513] = {};
    ASSERT_EQ(UF_OBJ_ask_name(imported, importedName), 0);
    ASSERT_STRNE(importedName, "") << "the file names its solid";

    ASSERT_EQ(UF_PART_set_display_part(m_target->Tag()), 0);
    int code = -1;
    const tag_t copied = copy(bodyFeatures(imported).at(0), code);
    ASSERT_EQ(code, 0);
    for (const char* stage : {"pasted", "moved"}) {
        if (std::string(stage) == "moved") {
            ASSERT_EQ(moveFeature(copied, 2, kAbsoluteToTurned), 0);
        }
        const std::vector<nxstandin::inspect::bodyInfoC> pasted =
            nxstandin::inspect::bodies(m_target->Tag());
        ASSERT_EQ(pasted.size(), 1u) << stage;
        char name[513] = {};
        ASSERT_EQ(UF_OBJ_ask_name(pasted[0].tag, name), 0) << stage;
        EXPECT_STREQ(name, importedName) << stage;
        EXPECT_EQ(pasted[0].color, orange) << stage;
        const std::array<double, 3> up = {0, 0, 1};
        const tag_t top = nxQueries::planarFaceFacing(pasted[0].tag, up);
        const tag_t side = nxQueries::planarFaceFacing(pasted[0].tag, {0, 0, -1});
        UF_OBJ_disp_props_t topProps{};
        UF_OBJ_disp_props_t sideProps{};
        ASSERT_EQ(UF_OBJ_ask_display_properties(top, &topProps), 0) << stage;
        ASSERT_EQ(UF_OBJ_ask_display_properties(side, &sideProps), 0) << stage;
        EXPECT_EQ(topProps.color, grey) << stage << ": the top keeps its own colour";
        EXPECT_EQ(sideProps.color, orange) << stage;
    }
}

TEST_F(featureCopy, refusedCopiesAndMovesChangeNothing) {
    tag_t body = holedBlock();
    tag_t base = bodyFeatures(body).at(0);
    tag_t sketchless = base; // an extrude of loose lines has no references
    tag_t someParent = base;
    tag_t* made = nullptr;
    EXPECT_EQ(UF_MODL_copy_paste_features(&sketchless, 1, &someParent, &someParent, 1, 1, 1, &made),
              NX_ERR_INVALID_ARGUMENT)
        << "a copy cannot be given new parents";
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(UF_MODL_copy_paste_features(&sketchless, -1, nullptr, nullptr, 0, 1, 1, &made),
              NX_ERR_INVALID_ARGUMENT);
    EXPECT_TRUE(nxstandin::inspect::bodies(m_target->Tag()).empty());

    struct caseC {
        const char* label;
        int method;
        std::array<double, 24> systems;
        int code;
    };
    std::array<double, 24> skewed = kAbsoluteToTurned;
    skewed[15] = 2; // the second system's X is no unit vector
    const caseC cases[] = {
        {"a modelled feature keeps no BREP solid", 2, kAbsoluteToTurned, NX_ERR_FEATURE_PARAMETER},
        {"only the system-to-system method", 1, kAbsoluteToTurned, NX_ERR_INVALID_ARGUMENT},
        {"axes that are not orthonormal", 2, skewed, NX_ERR_MATRIX_NOT_ORTHONORMAL},
    };
    for (const caseC& c : cases) {
        EXPECT_EQ(moveFeature(base, c.method, c.systems), c.code) << c.label;
        EXPECT_NEAR(onlyBody().volume, kHoledBlockVolume, 1e-6) << c.label;
        EXPECT_NEAR(onlyBody().box[3], 40.0, 1e-6) << c.label << ": nothing moved";
    }
}
