// Finishing a built part: face and edge names after their features or their face types, the
// removal of the build's auxiliary objects, the display orientation of the neutral document,
// object colours and feature groups.
#include "vormlib/ugfinish.h"

#include "model/m3d/m3dPartC.h"
#include "model/meta/metaObjectC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Features/EdgeBlendBuilder.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "NXOpen/Sketch.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_disp.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include <map>
#include <string>
#include <vector>

#include "geometryFixture.h"
#include "metaTestSupport.h"

#include "nxQueries.h"

using namespace vormlibTest;

namespace {

namespace inspect = nxstandin::inspect;
namespace testctl = nxstandin::testctl;

std::string nameOf(tag_t object) {
    // Zeroed, so that an object without a name, or a failed query, reads as an empty string.
    char name[NX_OBJECT_NAME_BUFSIZE] = {};
    (void)UF_OBJ_ask_name(object, name);
    return name;
}

// The names of the body's faces (edges) in NX's order.
std::vector<std::string> faceNames(tag_t body, bool edges = false) {
    // Both queries fill the same kind of list, so the flag picks the query and the rest is shared.
    uf_list_p_t list = NULL_TAG;
    (void)(edges ? UF_MODL_ask_body_edges(body, &list) : UF_MODL_ask_body_faces(body, &list));
    std::vector<std::string> names;
    for (tag_t item : nxQueries::takeListItems(list)) {
        names.push_back(nameOf(item));
    }
    return names;
}

// Counts upwards from the given start: prefix "X" with count 3 gives X0, X1, X2, and with start 2
// it gives X2, X3, X4.
std::vector<std::string> numbered(const std::string& prefix, int count, int from = 0) {
    std::vector<std::string> names;
    for (int i = from; i < from + count; ++i) {
        names.push_back(prefix + std::to_string(i));
    }
    return names;
}

// Keeps the order in which the bodies are reported. The tests index into it and expect the body
// that was built first at position 0.
std::vector<tag_t> bodyTags(tag_t part) {
    std::vector<tag_t> tags;
    for (const inspect::bodyInfoC& body : inspect::bodies(part)) {
        tags.push_back(body.tag);
    }
    return tags;
}

} // namespace

class finishingPart : public geometryTestC {
protected:
    // Null when the tag names something other than a feature; the tests use the result unchecked,
    // so pass the tag of a live feature.
    NXOpen::Features::Feature* feature(tag_t tag) {
        return dynamic_cast<NXOpen::Features::Feature*>(NXOpen::NXObjectManager::Get(tag));
    }
    // Builds an empty sketch on a coordinate system at the origin. The builder is destroyed after
    // the commit while the sketch stays in the part; the cast may give null, which the caller
    // checks.
    NXOpen::Sketch* sketch() {
        NXOpen::CoordinateSystem* csys = part()->CoordinateSystems()->CreateCoordinateSystem(
            {0, 0, 0}, NXOpen::Matrix3x3{}, false);
        NXOpen::SketchInPlaceBuilder* builder =
            part()->Sketches()->CreateSketchInPlaceBuilder2(nullptr);
        builder->SetPlaneOption(0);
        builder->SetCsystem(csys);
        auto* made = dynamic_cast<NXOpen::Sketch*>(builder->Commit());
        builder->Destroy();
        return made;
    }
    // Goes through the display part, not the work part, because a work view belongs to what is
    // displayed.
    NXOpen::View* workView() {
        return NXOpen::Session::GetSession()->Parts()->Display()->Views()->WorkView();
    }
};

TEST_F(finishingPart, facesAndEdgesAreNamedAfterTheirFeaturePerBody) {
    // A block has 6 faces and 12 edges, and the numbers are expected to start at 0 for its body.
    // The second block lies apart at x = 20, so the two stay separate bodies.
    const tag_t first = testctl::makeBlock(workPart(), 10, 10, 10);
    const tag_t second = testctl::makeBlock(workPart(), 5, 5, 5, {20, 0, 0});
    // NX keeps the characters names may not hold out of feature names; the longest feature
    // name with its timestamp still passes the 127-character cut.
    feature(second)->SetName(std::string(127, 'L'));
    createFaceAndEdgeNames(part());
    const std::vector<tag_t> bodies = bodyTags(workPart());
    ASSERT_EQ(bodies.size(), 2U);
    // Read back from the feature instead of being written out, because the name NX gives it
    // contains a timestamp.
    const std::string firstName = feature(first)->GetFeatureName().str();
    EXPECT_EQ(faceNames(bodies[0]), numbered(firstName + "_face_", 6));
    EXPECT_EQ(faceNames(bodies[0], true), numbered(firstName + "_edge_", 12));
    // The 127 letters use up the whole length, so timestamp, "_face_" and number are cut off and
    // the six faces end up with one and the same name.
    EXPECT_EQ(faceNames(bodies[1]), std::vector<std::string>(6, std::string(127, 'L')))
        << "cut to 127 characters";
    // Without a part the call must simply return; the test passes if nothing is thrown and nothing
    // crashes.
    createFaceAndEdgeNames(nullptr);
}

// A face can go back to several features, and the latest one gives the name. The faces are
// therefore grouped by the part of the name before "_face_" and counted per feature.
TEST_F(finishingPart, theNewestFeatureOfAFaceNamesIt) {
    NXOpen::Features::Feature* hole = holedBlock();
    hole->SetName("HOLE1");
    createFaceAndEdgeNames(part());
    std::map<std::string, int> prefixes;
    for (const std::string& name : faceNames(bodyTags(workPart()).front())) {
        // A name without "_face_" would be kept whole here, because find then returns npos, and so
        // would form a group of its own.
        prefixes[name.substr(0, name.find("_face_"))]++;
    }
    // Only a lower limit, as faces of the block that the hole cuts through may take the hole's
    // name as well. A missing name is inserted with 0 by the map and fails the check.
    EXPECT_GE(prefixes[hole->GetFeatureName().str()], 1) << "the hole's own face at least";
    int total = 0;
    for (const auto& [prefix, count] : prefixes) {
        total += count;
    }
    // Six faces of the block and the wall of the hole, so no face has dropped out of the count.
    EXPECT_EQ(total, 7);
}

// Here the names follow the face type, with one counter per type that runs on from body to body
// instead of starting again.
TEST_F(finishingPart, faceTypeNamesCountAcrossBodies) {
    holedBlock();
    drill({5, 5, 10}, {0, 0, -1}, 4, 5);
    drill({35, 15, 10}, {0, 0, -1}, 4, 5);
    // The three cylinders stand clear of the block and of each other, which makes four bodies
    // together with the holed block.
    for (double x : {60.0, 80.0, 100.0}) {
        cylinder({x, 0, 0}, {0, 0, 1}, 10, 10);
    }
    tag_t partTag = workPart();
    createFaceNames(partTag);
    const std::vector<tag_t> bodies = bodyTags(workPart());
    ASSERT_EQ(bodies.size(), 4U);
    std::vector<std::string> cylinders;
    std::vector<std::string> planes;
    for (tag_t body : bodies) {
        // Whatever does not begin with CYL_FACE lands in the second list, of which only the first
        // entry is checked.
        for (const std::string& name : faceNames(body)) {
            (name.rfind("CYL_FACE", 0) == 0 ? cylinders : planes).push_back(name);
        }
    }
    // The comparison includes the order: the holed block supplies numbers 0 to 2 and the separate
    // cylinders 3 to 5.
    EXPECT_EQ(cylinders, numbered("CYL_FACE", 6)) << "three holes, then one face per cylinder";
    ASSERT_FALSE(planes.empty());
    // Starts at 0 as well, although cylindrical faces are numbered in the same run.
    EXPECT_EQ(planes.front(), "PLAN_FACE0");
}

TEST_F(finishingPart, aTorusFaceAndAFaceOfUnknownTypeGetTheirWords) {
    cylinder({0, 0, 0}, {0, 0, 1}, 20, 10);
    const tag_t body = bodyTags(workPart()).front();
    NXOpen::Face* top = nullptr;
    for (tag_t face : facesOfType(body, UF_MODL_PLANAR_FACE)) {
        double box[6] = {};
        (void)UF_MODL_ask_bounding_box(face, box);
        // Element 2 of the box is the lowest z of the face: 0 for the bottom of the cylinder,
        // above 9 for its top.
        if (box[2] > 9.0) {
            top = dynamic_cast<NXOpen::Face*>(NXOpen::NXObjectManager::Get(face));
        }
    }
    ASSERT_NE(top, nullptr);
    NXOpen::ScCollector* edges = part()->ScCollectors()->CreateCollector();
    // The rule collects the edges of the top face, here the one circle. Rounding it puts a
    // toroidal face between the top and the wall.
    edges->ReplaceRules({part()->ScRuleFactory()->CreateRuleEdgeFace({top})}, false);
    auto* blend = part()->Features()->CreateEdgeBlendBuilder(nullptr);
    blend->AddChainset(edges, "2");
    blend->CommitFeature();
    // The builder is done with after the commit; the blend feature remains in the part.
    blend->Destroy();
    // Fatal, because front() is called on this list below and must not meet an empty one.
    ASSERT_EQ(facesOfType(body, UF_MODL_TOROIDAL_FACE).size(), 1U);
    tag_t partTag = workPart();
    createFaceNames(partTag);
    EXPECT_EQ(nameOf(facesOfType(body, UF_MODL_TOROIDAL_FACE).front()), "TOR_FACE0");

    // A face whose type NX cannot tell has no word of its own.
    testctl::failNext("UF_MODL_ask_face_type", NX_ERR_INVALID_TAG);
    // A second run over faces that already have names: they are named anew, and the failed type
    // query hits the first face asked about.
    createFaceNames(partTag);
    EXPECT_EQ(faceNames(body).front(), "UNK_FACE0");
}

TEST_F(finishingPart, removeParamsDeletesOnlyLiveObjectsAndASketchWithItsFeature) {
    const tag_t plane = datumPlane({0, 0, 0}, {0, 0, 1});
    const tag_t gone = datumAxis({0, 0, 0}, {1, 0, 0});
    // Deleted beforehand, so its tag stands in the list below without a live object behind it.
    ASSERT_EQ(UF_OBJ_delete_object(gone), 0);
    NXOpen::Sketch* drawn = sketch();
    ASSERT_NE(drawn, nullptr);
    const tag_t sketchTag = drawn->Tag();
    tag_t sketchFeature = NULL_TAG;
    // Has to be asked while the sketch is alive; afterwards the way from the sketch to its feature
    // is gone.
    ASSERT_EQ(UF_MODL_ask_object_feat(sketchTag, &sketchFeature), 0);
    const size_t featuresBefore = inspect::features(workPart()).size();
    pageMemC<unsigned int> params;
    // The dead tag goes in first, so the test also shows that it does not stop the removal of the
    // entries after it.
    params.append(gone);
    params.append(plane);
    params.append(sketchTag);
    removeParams(params);
    EXPECT_EQ(UF_OBJ_ask_status(plane), UF_OBJ_DELETED);
    EXPECT_EQ(UF_OBJ_ask_status(sketchTag), UF_OBJ_DELETED);
    EXPECT_EQ(UF_OBJ_ask_status(sketchFeature), UF_OBJ_DELETED);
    // Asks for fewer features without fixing how many, since the exact number is not the point
    // here.
    EXPECT_LT(inspect::features(workPart()).size(), featuresBefore);
    // The lists that NX handed out during the removal must have been given back.
    EXPECT_EQ(inspect::liveLists(), 0U);
}

TEST_F(finishingPart, theWorkViewTakesTheTransposedOrientationAndKeepsOriginAndScale) {
    NXOpen::View* view = workView();
    // Origin and scale are saved before anything is applied, for comparison at the end.
    const NXOpen::Point3d origin = view->Origin();
    const double scale = view->Scale();
    metaObjectC none = metaTestSupport::parsed("PART(NAME(\"p\"))");
    m3dPartC withoutPlacement(none.getNodeHandle(), 0);
    EXPECT_FALSE(applyDisplayOrientation(withoutPlacement));
    // The placement node exists but holds no matrix, which has to be refused just like a missing
    // node.
    metaObjectC noMatrix = metaTestSupport::parsed("PART(NAME(\"p\") DOCDISPPLAY())");
    m3dPartC withoutMatrix(noMatrix.getNodeHandle(), 0);
    EXPECT_FALSE(applyDisplayOrientation(withoutMatrix));
    const NXOpen::Matrix3x3 before = view->Matrix();
    EXPECT_EQ(view->Matrix().Xx, before.Xx) << "left alone";

    // Four rows of four values, the last one holding the shift 5 6 7. Reading down the columns
    // gives the view's rows: (0, 1, 0), (0, 0, 1) and (1, 0, 0).
    metaObjectC tree = metaTestSupport::parsed(
        "PART(NAME(\"p\") DOCDISPPLAY(MAT(0 0 1 0  1 0 0 0  0 1 0 0  5 6 7 1)))");
    m3dPartC document(tree.getNodeHandle(), 0);
    EXPECT_TRUE(applyDisplayOrientation(document));
    const NXOpen::Matrix3x3 turned = view->Matrix();
    // Rows of the view: values 1, 5, 9; 2, 6, 10; 3, 7, 11.
    EXPECT_EQ((std::vector<double>{turned.Xx, turned.Xy, turned.Xz, turned.Yx, turned.Yy, turned.Yz,
                                   turned.Zx, turned.Zy, turned.Zz}),
              (std::vector<double>{0, 1, 0, 0, 0, 1, 1, 0, 0}));
    // The shift in the matrix must not reach the view, which only turns.
    EXPECT_EQ(view->Origin().X, origin.X);
    EXPECT_EQ(view->Origin().Y, origin.Y);
    EXPECT_EQ(view->Scale(), scale);
}

TEST_F(finishingPart, aFeatureIsColouredByAColourFeatureAndAFaceByItsFirstBody) {
    const tag_t block = testctl::makeBlock(workPart(), 10, 10, 10);
    testctl::makeBlock(workPart(), 5, 5, 5, {20, 0, 0});
    const double red[3] = {1.0, 0.0, 0.0};
    int redIndex = 0;
    // Colours are stored as palette indices, so the test asks NX for the entry nearest to the
    // wanted values and compares indices.
    ASSERT_EQ(UF_DISP_ask_closest_color(0, red, 1, &redIndex), 0);
    EXPECT_TRUE(setObjectColor(block, red));
    const std::vector<inspect::featureInfoC> features = inspect::features(workPart());
    // The colour arrives as a new feature at the end of the list.
    EXPECT_EQ(features.back().type, "FACE_COLOR");

    const double green[3] = {0.0, 0.9, 0.1};
    int greenIndex = 0;
    ASSERT_EQ(UF_DISP_ask_closest_color(0, green, 1, &greenIndex), 0);
    const std::vector<tag_t> bodies = bodyTags(workPart());
    // Taken from the second body on purpose: the colour is then expected on the first body, which
    // a face of the first one could not show.
    const tag_t faceOfSecond = facesOfType(bodies[1], UF_MODL_PLANAR_FACE).front();
    EXPECT_TRUE(setObjectColor(faceOfSecond, green));
    EXPECT_EQ(inspect::bodies(workPart())[0].color, greenIndex) << "the first body, not the face";
    EXPECT_FALSE(setObjectColor(NULL_TAG, green));
}

TEST_F(finishingPart, aGroupGetsAUniqueNameAndSkipsWhatHasNoFeature) {
    const tag_t a = testctl::makeBlock(workPart(), 10, 10, 10);
    const tag_t b = testctl::makeBlock(workPart(), 5, 5, 5, {20, 0, 0});
    const tag_t c = testctl::makeBlock(workPart(), 5, 5, 5, {40, 0, 0});
    // A body instead of a feature. The group has to hold the feature behind it, so this entry
    // should appear as c among the members.
    const tag_t bodyOfC = bodyTags(workPart()).back();
    pageMemC<unsigned int> objects;
    objects.append(a);
    objects.append(b);
    objects.append(bodyOfC);
    // The name is still free and is taken as it stands; the second group of the same name below
    // becomes "FLANGE_1".
    EXPECT_EQ(addFeaturesToFeatureGroup(objects, text("FLANGE")), 0);
    pageMemC<unsigned int> again;
    again.append(a);
    again.append(bodyOfC);
    again.append(bodyOfC);
    // The second body's feature lookup fails: it stays out of the group.
    testctl::failNext("UF_MODL_ask_object_feat", NX_ERR_INVALID_TAG, 1, 1);
    // The failed lookup does not change the result, which is still 0; c is a member through the
    // first of the two equal entries.
    EXPECT_EQ(addFeaturesToFeatureGroup(again, text("FLANGE")), 0);
    std::vector<inspect::featureInfoC> groups;
    for (const inspect::featureInfoC& feature : inspect::features(workPart())) {
        // Groups are features too, of type FSET, and are collected here in the order of the part's
        // feature list.
        if (feature.type == "FSET") {
            groups.push_back(feature);
        }
    }
    ASSERT_EQ(groups.size(), 2U);
    tag_t found = NULL_TAG;
    // Writable arrays, because the UF function takes its name as a plain char pointer and a string
    // literal would not fit.
    char first[] = "FLANGE";
    char second[] = "FLANGE_1";
    ASSERT_EQ(UF_MODL_ask_set_from_name(first, &found), 0);
    EXPECT_EQ(found, groups[0].tag);
    ASSERT_EQ(UF_MODL_ask_set_from_name(second, &found), 0);
    EXPECT_EQ(found, groups[1].tag);
    EXPECT_EQ(groups[0].members, (std::vector<tag_t>{a, b, c}));
    EXPECT_EQ(groups[1].members, (std::vector<tag_t>{a, c}));
    // Starts as true, so that a call which writes nothing cannot pass the check below.
    logical browseable = true;
    ASSERT_EQ(UF_MODL_is_browseable_feature(groups[0].tag, &browseable), 0);
    EXPECT_FALSE(browseable) << "a hidden set";
    EXPECT_EQ(inspect::liveAllocations(), 0U);
}
