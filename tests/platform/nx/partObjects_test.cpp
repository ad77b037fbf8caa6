// Parts and their objects as the object interface shows them: layers, feature data for
// selection, a sketch's own preferences, name locations, the surface and object interfaces,
// builders' selection lists, and the test controls and inspectors over features, attributes,
// expressions and layers.
#include "nxModelFixture.h"

#include "NXOpen/Datum.h"
#include "NXOpen/INXObject.h"
#include "NXOpen/ISurface.h"
#include "NXOpen/Layer/LayerManager.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/SelectDisplayableObject.h"
#include "NXOpen/SelectObjectList.h"
#include "uf.h"
#include "uf_layer.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <vector>

using NXOpen::Layer::LayerManager;

class partObjects : public nxModelTest {
protected:
    NXOpen::Face* firstFace() { return firstBody()->GetFaces().front(); }
};

TEST_F(partObjects, layersAgreeWithTheCInterface) {
    LayerManager* layers = part()->Layers();
    layers->SetWorkLayer(10);
    int work = 0;
    ASSERT_EQ(UF_LAYER_ask_work_layer(&work), 0);
    EXPECT_EQ(work, 10);
    EXPECT_EQ(layers->WorkLayer(), 10);
    layers->SetState(20, NXOpen::Layer::StateHidden);
    int status = 0;
    ASSERT_EQ(UF_LAYER_ask_status(20, &status), 0);
    EXPECT_EQ(status, UF_LAYER_INACTIVE_LAYER);
    EXPECT_EQ(layers->GetState(1), NXOpen::Layer::StateSelectable);
    struct {
        const char* label;
        std::function<void()> call;
        int code;
    } const refusals[] = {
        {"layer 0", [&] { layers->SetWorkLayer(0); }, NX_ERR_INVALID_LAYER},
        {"layer 257", [&] { layers->GetState(257); }, NX_ERR_INVALID_LAYER},
        {"the work layer's state", [&] { layers->SetState(10, NXOpen::Layer::StateHidden); },
         NX_ERR_WORK_LAYER_STATUS},
    };
    for (const auto& r : refusals) {
        EXPECT_EQ(codeOf(r.call), r.code) << r.label;
    }
    nxstandin::inspect::layersInfoC seen = nxstandin::inspect::layers(part()->Tag());
    EXPECT_EQ(seen.workLayer, 10);
    EXPECT_EQ(seen.states,
              (std::map<int, int>{{10, UF_LAYER_WORK_LAYER}, {20, UF_LAYER_INACTIVE_LAYER}}));
}

TEST_F(partObjects, layerInspectionListsCategories) {
    UF_LAYER_category_info_t info{"Bodies", "solid bodies", {}};
    info.layer_mask[9] = true;
    info.layer_mask[10] = true;
    tag_t category = NULL_TAG;
    ASSERT_EQ(UF_LAYER_create_category(&info, &category), 0);
    nxstandin::inspect::layersInfoC seen = nxstandin::inspect::layers(part()->Tag());
    ASSERT_EQ(seen.categories.size(), 1u);
    EXPECT_EQ(seen.categories[0].name, "Bodies");
    EXPECT_EQ(seen.categories[0].description, "solid bodies");
    EXPECT_EQ(seen.categories[0].layers, (std::vector<int>{10, 11}));
}

// The proxies of a closed part and of its objects go with it, as NX frees them; the object
// manager gives the tag of a closed part a new proxy whose calls throw.
TEST_F(partObjects, featureDataForSelectionNeedsALoadedPart) {
    part()->Features()->LoadFeatureDataForSelection();
    const tag_t closed = part()->Tag();
    part()->Close(false, true);
    auto* again = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(closed));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Tag(), closed);
    EXPECT_EQ(codeOf([&] { again->Features()->LoadFeatureDataForSelection(); }),
              NX_ERR_OBJECT_DEAD);
}

TEST_F(partObjects, sketchPreferencesAreTheSketchsOwnAndAreSaved) {
    NXOpen::Sketch* sketch = sketchAt({0, 0, 0}, rectangle(0, 0, 10, 5, 0));
    NXOpen::SketchPreferences* preferences = sketch->Preferences();
    EXPECT_TRUE(preferences->ContinuousAutoDimensioning());
    EXPECT_TRUE(preferences->CreateInferredConstraints());
    EXPECT_FALSE(preferences->UseSolvingTolerance());
    preferences->SetContinuousAutoDimensioning(false);
    preferences->SetCreateInferredConstraints(false);
    preferences->SetUseSolvingTolerance(true);
    EXPECT_TRUE(NXOpen::Session::GetSession()->Preferences()->Sketch()->CreateInferredConstraints())
        << "the session's sketch preferences are apart";
    std::string path = part()->FullPath().str();
    delete part()->Save(false, true);
    NXOpen::BasePart* reopened = NXOpen::Session::GetSession()->Parts()->OpenBase(path, nullptr);
    tag_t found = NULL_TAG;
    ASSERT_EQ(UF_OBJ_cycle_objs_in_part(reopened->Tag(), UF_sketch_type, &found), 0);
    auto* again = dynamic_cast<NXOpen::Sketch*>(NXOpen::NXObjectManager::Get(found));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Preferences()->ContinuousAutoDimensioning());
    EXPECT_FALSE(again->Preferences()->CreateInferredConstraints());
    EXPECT_TRUE(again->Preferences()->UseSolvingTolerance());
    UF_OBJ_delete_object(found);
    EXPECT_EQ(codeOf([&] { again->Preferences(); }), NX_ERR_OBJECT_DEAD);
}

TEST_F(partObjects, nameLocationIsKeptWithTheObject) {
    tag_t point = nxstandin::testctl::makeObject(part()->Tag(), UF_point_type, 0, "P");
    auto* shown = dynamic_cast<NXOpen::DisplayableObject*>(NXOpen::NXObjectManager::Get(point));
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(nxstandin::inspect::nameLocation(point).has_value());
    shown->SetNameLocation({1, 2, 3});
    EXPECT_EQ(nxstandin::inspect::nameLocation(point), (std::array<double, 3>{1, 2, 3}));
    EXPECT_NE(nxstandin::inspect::partFileText(part()->Tag()).find("\"nameLocation\""),
              std::string::npos);
    UF_OBJ_delete_object(point);
    EXPECT_EQ(codeOf([&] { shown->SetNameLocation({0, 0, 0}); }), NX_ERR_OBJECT_DEAD);
}

TEST_F(partObjects, surfacesAndNamedObjectsAnswerThroughTheirInterfaces) {
    nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    NXOpen::Face* face = firstFace();
    NXOpen::Body* body = firstBody();
    EXPECT_NE(dynamic_cast<NXOpen::ISurface*>(static_cast<NXOpen::TaggedObject*>(face)), nullptr);
    EXPECT_EQ(dynamic_cast<NXOpen::ISurface*>(static_cast<NXOpen::TaggedObject*>(body)), nullptr);
    ASSERT_NE(body, nullptr);
    NXOpen::INXObject& named = *body;
    EXPECT_EQ(named.OwningPart(), part());
    EXPECT_FALSE(named.IsOccurrence());
    EXPECT_EQ(named.Prototype(), body);
    EXPECT_EQ(named.JournalIdentifier().str(), body->JournalIdentifier().str());
    const tag_t closed = body->Tag();
    part()->Close(false, true);
    auto* dead = dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(closed));
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(codeOf([&] { dead->Name(); }), NX_ERR_OBJECT_DEAD);
}

TEST_F(partObjects, selectionListsKeepEachObjectOnceInOrder) {
    nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    std::vector<NXOpen::Face*> faces = firstBody()->GetFaces();
    NXOpen::SelectFaceList faceList;
    EXPECT_TRUE(faceList.Add(faces[1]));
    EXPECT_TRUE(faceList.Add(faces[0]));
    EXPECT_FALSE(faceList.Add(faces[1])) << "once";
    EXPECT_FALSE(faceList.Add(nullptr));
    EXPECT_EQ(faceList.GetArray(), (std::vector<NXOpen::Face*>{faces[1], faces[0]}));
    NXOpen::SelectNXObjectList objects;
    EXPECT_TRUE(objects.Add(firstBody()));
    EXPECT_TRUE(objects.Remove(firstBody()));
    EXPECT_EQ(objects.Size(), 0);

    NXOpen::SelectDisplayableObject picked;
    picked.SetValue(faces[2], nullptr, {1, 2, 3});
    EXPECT_EQ(picked.Value(), faces[2]);
    EXPECT_EQ(picked.PickPoint().Z, 3);
    EXPECT_EQ(codeOf([&] { picked.SetValue(nullptr, nullptr, {}); }), NX_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(picked.Value(), faces[2]) << "a refused value changes nothing";
}

TEST_F(partObjects, madeAndFailedFeaturesShowInTheReport) {
    tag_t block = nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    tag_t datum = nxstandin::testctl::makeFeature(part()->Tag(), "ABSOLUTE_DATUM_PLANE", "BASE");
    char* type = nullptr;
    ASSERT_EQ(UF_MODL_ask_feat_type(datum, &type), 0);
    EXPECT_STREQ(type, "ABSOLUTE_DATUM_PLANE");
    UF_free(type);
    nxstandin::testctl::failFeature(part()->Tag(), "BASE", "cannot place the plane");
    nxstandin::testctl::failFeature(
        part()->Tag(), nxstandin::inspect::features(part()->Tag())[0].name, "thin wall", true);
    std::vector<NXOpen::UpdateStatusEntry> report = part()->GetUpdateStatusReport();
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].Feature->Tag(), block);
    EXPECT_EQ(report[0].Text2.str(), "thin wall");
    EXPECT_EQ(report[1].Feature->Tag(), datum);
    EXPECT_EQ(report[1].Text2.str(), "cannot place the plane");
    EXPECT_EQ(codeOf([&] { nxstandin::testctl::failFeature(part()->Tag(), "NOPE", "x"); }),
              NX_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(codeOf([&] { nxstandin::testctl::makeFeature(part()->Tag(), "NO_SUCH", ""); }),
              NX_ERR_INVALID_ARGUMENT);
}

TEST_F(partObjects, attributeAndExpressionInspectionShowsTheStoredValues) {
    part()->SetUserAttribute("MATERIAL", -1, "S235", 0);
    part()->SetUserAttribute("COUNT", -1, 3, 0);
    part()->Expressions()->CreateExpression("Number", "L=25");
    std::vector<nxstandin::inspect::attributeInfoC> attributes =
        nxstandin::inspect::attributes(part()->Tag());
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0].title, "MATERIAL");
    EXPECT_EQ(attributes[0].values, std::vector<std::string>{"S235"});
    EXPECT_EQ(attributes[1].type, NXOpen::NXObject::AttributeTypeInteger);
    EXPECT_EQ(attributes[1].values, std::vector<std::string>{"3"});
    std::vector<nxstandin::inspect::expressionInfoC> expressions =
        nxstandin::inspect::expressions(part()->Tag());
    ASSERT_EQ(expressions.size(), 1u);
    EXPECT_EQ(expressions[0].name, "L");
    EXPECT_EQ(expressions[0].rhs, "25");
    EXPECT_FALSE(expressions[0].system);
    EXPECT_EQ(codeOf([] { nxstandin::inspect::attributes(12); }), NX_ERR_INVALID_TAG);
}
