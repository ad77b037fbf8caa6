// Colour features as a caller colours a feature: the closest palette entry to an RGB value, its
// name looked up in the part's colour manager, and a colour feature over the feature; its faces
// take the colour and keep it through rebuilds, and undo takes it back.
#include "nxModelFixture.h"

#include "NXOpen/Features/ColorFeatureBuilder.h"
#include "NXOpen/NXColor.h"
#include "uf.h"
#include "uf_disp.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"
#include "uf_undo.h"

namespace {

constexpr int kYellow = 6;
constexpr int kBodyGray = 8;

int colorOf(tag_t object) {
    UF_OBJ_disp_props_t properties{};
    EXPECT_EQ(UF_OBJ_ask_display_properties(object, &properties), 0);
    return properties.color;
}

} // namespace

class colorFeature : public nxModelTest {
protected:
    void SetUp() override {
        nxModelTest::SetUp();
        holedBlock();
        m_hole = part()->Features()->GetFeatures().back();
    }

    /* The palette name closest to the RGB value, as UF_DISP gives it. */
    static std::string closestName(const double rgb[3]) {
        int index = -1;
        EXPECT_EQ(UF_DISP_ask_closest_color(UF_DISP_rgb_model, rgb, UF_DISP_CCM_EUCLIDEAN_DISTANCE,
                                            &index),
                  0);
        char* name = nullptr;
        double found[3] = {};
        EXPECT_EQ(UF_DISP_ask_color(index, UF_DISP_rgb_model, &name, found), 0);
        std::string text = name ? name : "";
        UF_free(name);
        return text;
    }

    /* Colours the feature with the named colour through a colour feature. */
    NXOpen::Features::Feature* color(NXOpen::Features::Feature* feature, const std::string& name) {
        NXOpen::Features::ColorFeatureBuilder* builder =
            part()->Features()->CreateColorFeatureBuilder(nullptr);
        destroyAtExitC<NXOpen::Features::ColorFeatureBuilder> destroy{builder};
        builder->SetSpecifyColor(0);
        builder->SetColor(part()->Colors()->Find(name));
        if (feature) {
            builder->SelectFeature()->Add(feature);
        }
        return builder->CommitFeature();
    }

    /* The cylindrical face of the hole. */
    NXOpen::Face* holeFace() {
        std::vector<NXOpen::Face*> faces = facesWhere(
            firstBody(), [](const faceDataT& d) { return d.type == UF_MODL_CYLINDRICAL_FACE; });
        EXPECT_EQ(faces.size(), 1u);
        return faces.empty() ? nullptr : faces.front();
    }

    /* How many of the body's faces have the colour. */
    int facesColored(int color) {
        int count = 0;
        for (NXOpen::Face* face : firstBody()->GetFaces()) {
            count += colorOf(face->Tag()) == color ? 1 : 0;
        }
        return count;
    }

    NXOpen::Features::Feature* m_hole = nullptr;
};

TEST_F(colorFeature, theFacesOfTheFeatureTakeTheColour) {
    const double yellowish[3] = {0.95, 0.9, 0.1};
    std::string name = closestName(yellowish);
    ASSERT_EQ(name, "Yellow");
    EXPECT_EQ(part()->Colors()->Find(name)->Label().str(), "Yellow");
    EXPECT_EQ(part()->Colors()->Find(name), part()->Colors()->Find(name)) << "one object a colour";

    NXOpen::Features::Feature* made = color(m_hole, name);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->FeatureType().str(), "FACE_COLOR");
    EXPECT_EQ(colorOf(holeFace()->Tag()), kYellow);
    EXPECT_EQ(facesColored(kYellow), 1) << "only the hole's face";
    EXPECT_EQ(facesColored(kBodyGray), 6);
    EXPECT_EQ(colorOf(firstBody()->Tag()), kBodyGray) << "the body keeps its own colour";
}

TEST_F(colorFeature, theColourOutlivesRebuildsAndGoesWithUndo) {
    UF_UNDO_mark_id_t mark = 0;
    ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_visible, "before colour", &mark), 0);
    color(m_hole, "Yellow");

    // Suppressing the hole removes its face; unsuppressed, the face is made again and coloured.
    uf_list_p_t list = NULL_TAG;
    ASSERT_EQ(UF_MODL_create_list(&list), 0);
    ASSERT_EQ(UF_MODL_put_list_item(list, m_hole->Tag()), 0);
    ASSERT_EQ(UF_MODL_suppress_feature(list), 0);
    EXPECT_EQ(facesColored(kYellow), 0);
    ASSERT_EQ(UF_MODL_unsuppress_feature(list), 0);
    UF_MODL_delete_list(&list);
    EXPECT_EQ(colorOf(holeFace()->Tag()), kYellow);
    EXPECT_EQ(facesColored(kYellow), 1);

    ASSERT_EQ(UF_UNDO_undo_to_mark(mark, "before colour"), 0);
    EXPECT_EQ(colorOf(holeFace()->Tag()), kBodyGray);
    EXPECT_EQ(part()->Features()->GetFeatures().back()->Tag(), m_hole->Tag());
}

TEST_F(colorFeature, refusedLookupsAndCommitsLeaveNoFeature) {
    EXPECT_EQ(codeOf([&] { part()->Colors()->Find("No Such Colour"); }), NX_ERR_COLOR_NOT_FOUND);
    EXPECT_EQ(codeOf([&] { part()->Colors()->Find("yellow"); }), NX_ERR_COLOR_NOT_FOUND)
        << "names compare exactly";
    size_t features = part()->Features()->GetFeatures().size();
    EXPECT_EQ(codeOf([&] { color(nullptr, "Yellow"); }), NX_ERR_FEATURE_PARAMETER)
        << "no feature to colour";

    NXOpen::Features::ColorFeatureBuilder* noColor =
        part()->Features()->CreateColorFeatureBuilder(nullptr);
    destroyAtExitC<NXOpen::Features::ColorFeatureBuilder> destroy{noColor};
    noColor->SelectFeature()->Add(m_hole);
    EXPECT_EQ(codeOf([&] { noColor->CommitFeature(); }), NX_ERR_FEATURE_PARAMETER);
    EXPECT_EQ(part()->Features()->GetFeatures().size(), features);
    EXPECT_EQ(facesColored(kBodyGray), 7);
}
