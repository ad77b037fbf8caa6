// Rebuilding features: suppress and unsuppress, undo, expression-driven limits with updates and
// failed features, deletion with dependants and reordering, with face tags kept where a face
// survives; bodies made parameter-free.
#include "nxModelFixture.h"

#include "NXOpen/NXException.h"
#include "NXOpen/NXObject.h"

#include "uf_modl_feat.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_undo.h"

#include <numbers>
#include <set>

namespace {

// Runs a C call that takes a list of features, then deletes the list.
int withList(int (*call)(uf_list_p_t), std::vector<tag_t> items) {
    // `items` can hold features or a body, since the list carries plain tags. The result code is
    // kept in a local so that the list is freed before returning, also when the call fails.
    uf_list_p_t list = listOf(std::move(items));
    int code = call(list);
    UF_MODL_delete_list(&list);
    return code;
}

// The result is a set, so two snapshots compare equal whatever order the body lists its faces in.
// The tests take one snapshot before a rebuild and one after it to see whether the tags survived.
std::set<tag_t> faceTags(const std::vector<NXOpen::Face*>& faces) {
    std::set<tag_t> tags;
    for (NXOpen::Face* face : faces) {
        tags.insert(face->Tag());
    }
    return tags;
}

} // namespace

// Adds a small model to the fixture's part: a block, a through hole and a query for the block's
// upright faces. `hole` and `sideFaces` both work on `firstBody()`, so `block` has to be called
// first.
class featureRebuild : public nxModelTest {
protected:
    /* The 40 x 20 block, its height given by the end limit's text. */
    NXOpen::Features::Feature* block(const std::string& height) {
        extrudeC extrusion;
        extrusion.sketch = sketchAt({0, 0, 0}, rectangle(0, 0, 40, 20, 0));
        // The limit is passed on as expression text, so "10" gives a fixed height of 10 and a
        // volume of 40 * 20 * 10 = 8000, while "L" ties the height to the expression L.
        extrusion.end = height;
        return extrude(extrusion);
    }

    /* A diameter 10 hole at (20, 10), sketched at the bottom and cut from -1 to top + 1. */
    NXOpen::Features::Feature* hole(const std::string& top) {
        extrudeC extrusion;
        extrusion.sketch = sketchAt({0, 0, 0}, {circle({20, 10, 0}, 5.0)});
        extrusion.start = "-1";
        // The text is joined, not computed: "10" becomes "10+1" and "L" becomes "L+1", so the cut
        // follows L too. Starting at -1 and ending 1 above the top keeps the tool's end faces off
        // the block's faces; the overshoot removes no material.
        extrusion.end = top + "+1";
        extrusion.boolean = Boolean::BooleanTypeSubtract;
        // The body is looked up at the time of the call, which makes the hole a child of the
        // feature that made that body.
        extrusion.targets = {firstBody()};
        return extrude(extrusion);
    }

    std::vector<NXOpen::Face*> sideFaces() {
        // A side's normal is horizontal, so its Z component is near 0, while the top and bottom
        // have 1 or -1. The type test drops the cylinder of the hole, which leaves the block's
        // four sides.
        return facesWhere(firstBody(), [](const faceDataT& d) {
            return d.type == UF_MODL_PLANAR_FACE && std::fabs(d.dir[2]) < 0.5;
        });
    }
};

TEST_F(featureRebuild, suppressionRebuildsAndKeepsTheTagsOfUntouchedFaces) {
    block("10");
    NXOpen::Features::Feature* cut = hole("10");
    // Both tag snapshots are taken while the hole is still there, because suppression removes the
    // cylinder and it could not be looked up afterwards.
    std::set<tag_t> sides = faceTags(sideFaces());
    ASSERT_EQ(sides.size(), 4u);
    std::vector<NXOpen::Face*> cylinders = facesWhere(
        firstBody(), [](const faceDataT& d) { return d.type == UF_MODL_CYLINDRICAL_FACE; });
    ASSERT_EQ(cylinders.size(), 1u);
    tag_t cylinder = cylinders.front()->Tag();

    ASSERT_EQ(withList(UF_MODL_suppress_feature, {cut->Tag()}), 0);
    EXPECT_NEAR(onlyBody().volume, 8000.0, 1e-6);
    // Six faces are the plain block; the hole adds its cylinder as the seventh. The top and bottom
    // lose their circular edge but stay single faces.
    EXPECT_EQ(onlyBody().faceCount, 6);
    int suppressed = 0;
    ASSERT_EQ(UF_MODL_ask_suppress_feature(cut->Tag(), &suppressed), 0);
    EXPECT_EQ(suppressed, 1);
    EXPECT_TRUE(cut->Suppressed());
    EXPECT_EQ(faceTags(sideFaces()), sides);
    EXPECT_EQ(UF_OBJ_ask_status(cylinder), UF_OBJ_DELETED);

    ASSERT_EQ(withList(UF_MODL_unsuppress_feature, {cut->Tag()}), 0);
    // The hole removes pi * 5^2 * 10 = 250 pi from the 8000 of the block.
    EXPECT_NEAR(onlyBody().volume, 8000.0 - 250.0 * std::numbers::pi, 1e-6);
    EXPECT_EQ(onlyBody().faceCount, 7);
    EXPECT_EQ(faceTags(sideFaces()), sides);
}

TEST_F(featureRebuild, undoesAFeatureAndFollowsAnExpressionOnUpdate) {
    // L has to exist before the block and the hole name it in their limits.
    part()->Expressions()->CreateExpression("Number", "L=10");
    block("L");
    tag_t body = firstBody()->Tag();
    UF_UNDO_mark_id_t mark = 0;
    // The mark is set after the block and before `hole`, which creates a sketch as well as a cut.
    // Undoing to it therefore removes both and leaves the two features of the block.
    ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_visible, "before the hole", &mark), 0);
    NXOpen::Features::Feature* first = hole("L");
    EXPECT_NEAR(onlyBody().volume, 8000.0 - 250.0 * std::numbers::pi, 1e-6);

    ASSERT_EQ(UF_UNDO_undo_to_mark(mark, nullptr), 0);
    EXPECT_NEAR(onlyBody().volume, 8000.0, 1e-6);
    EXPECT_EQ(UF_OBJ_ask_status(first->Tag()), UF_OBJ_DELETED);
    EXPECT_EQ(nxstandin::inspect::features(part()->Tag()).size(), 2u) << "sketch and block";

    // The undo took the first hole, so a new one is cut to have two features that depend on L.
    hole("L");
    part()->Expressions()->FindObject("L")->SetRightHandSide("20");
    EXPECT_NEAR(onlyBody().volume, 8000.0 - 250.0 * std::numbers::pi, 1e-6)
        << "nothing moves before update";
    ASSERT_EQ(UF_MODL_update(), 0);
    // With L = 20 the block holds 40 * 20 * 20 = 16000 and the hole removes pi * 25 * 20 = 500 pi.
    // A cut still ending at 11 would remove just 275 pi, so this also shows that the hole's limit
    // followed L.
    EXPECT_NEAR(onlyBody().volume, 16000.0 - 500.0 * std::numbers::pi, 1e-6);
    EXPECT_EQ(firstBody()->Tag(), body) << "a body is named by the feature that made it";
}

TEST_F(featureRebuild, aFailedUpdateKeepsTheErrorOnTheFeatureUntilItBuildsAgain) {
    part()->Expressions()->CreateExpression("Number", "L=10");
    NXOpen::Features::Feature* base = block("L");
    tag_t body = firstBody()->Tag();

    // A height of 0 leaves the extrusion no thickness, so the update fails. The error is kept on
    // the block feature and its body is gone until L has a usable value again.
    part()->Expressions()->FindObject("L")->SetRightHandSide("0");
    EXPECT_EQ(UF_MODL_update(), NX_ERR_UPDATE_FAILED);
    std::vector<NXOpen::NXString> errors = base->GetFeatureErrorMessages();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().str().find("limits are equal"), std::string::npos)
        << errors.front().str();
    EXPECT_TRUE(nxstandin::inspect::bodies(part()->Tag()).empty());
    EXPECT_EQ(UF_OBJ_ask_status(body), UF_OBJ_DELETED);

    part()->Expressions()->FindObject("L")->SetRightHandSide("10");
    ASSERT_EQ(UF_MODL_update(), 0);
    EXPECT_TRUE(base->GetFeatureErrorMessages().empty());
    EXPECT_NEAR(onlyBody().volume, 8000.0, 1e-6);
    EXPECT_EQ(UF_OBJ_ask_status(body), UF_OBJ_ALIVE) << "the body comes back with its tag";
}

TEST_F(featureRebuild, deletingASketchTakesTheFeaturesBuiltFromIt) {
    NXOpen::Features::Feature* base = block("10");
    NXOpen::Features::Feature* cut = hole("10");
    std::vector<NXOpen::Features::Feature*> features = part()->Features()->GetFeatures();
    // The order is the block's sketch, the block, the hole's sketch, the hole. The sketch deleted
    // below is the first of these.
    ASSERT_EQ(features.size(), 4u);
    ASSERT_EQ(features[0]->FeatureType().str(), "SKETCH");
    auto* sketchFeature = dynamic_cast<NXOpen::Features::SketchFeature*>(features[0]);
    ASSERT_NE(sketchFeature, nullptr);
    NXOpen::Sketch* sketchObject = sketchFeature->Sketch();
    ASSERT_NE(sketchObject, nullptr);
    tag_t sketch = sketchObject->Tag();

    EXPECT_EQ(base->GetChildren().size(), 1u) << "the hole cuts the block's body";
    // Deletion runs down the chain: the block is built from this sketch, and the hole cuts the
    // block's body. The hole's own sketch depends on neither and remains.
    ASSERT_EQ(UF_OBJ_delete_object(sketch), 0);
    EXPECT_EQ(UF_OBJ_ask_status(base->Tag()), UF_OBJ_DELETED);
    EXPECT_EQ(UF_OBJ_ask_status(cut->Tag()), UF_OBJ_DELETED);
    EXPECT_TRUE(nxstandin::inspect::bodies(part()->Tag()).empty());
    ASSERT_EQ(part()->Features()->GetFeatures().size(), 1u) << "the hole's sketch stays";
}

TEST_F(featureRebuild, reorderMovesFeaturesButNeverBeforeTheirParents) {
    NXOpen::Features::Feature* base = block("10");
    NXOpen::Features::Feature* cut = hole("10");
    // Index 2 is the hole's sketch, after the block's sketch and the block.
    tag_t holeSketch = part()->Features()->GetFeatures()[2]->Tag();

    // the hole's sketch depends on nothing: it may move to the front
    uf_list_p_t moved = listOf({holeSketch});
    tag_t first = part()->Features()->GetFeatures()[0]->Tag();
    // With 1 as the last argument the listed features land in front of the given one, as the next
    // check shows.
    ASSERT_EQ(UF_MODL_reorder_feature(first, moved, 1), 0);
    EXPECT_EQ(part()->Features()->GetFeatures()[0]->Tag(), holeSketch);
    // The sketch was created third and still says 3 although it is now first, so a timestamp does
    // not tell a feature's place in the list.
    EXPECT_EQ(nxstandin::inspect::features(part()->Tag())[0].timestamp, 3)
        << "a reorder keeps timestamps";
    EXPECT_NEAR(onlyBody().volume, 8000.0 - 250.0 * std::numbers::pi, 1e-6);
    UF_MODL_delete_list(&moved);

    uf_list_p_t early = listOf({cut->Tag()});
    // The hole needs the block's body as its target, so it cannot go in front of the block. The
    // refused call leaves the hole as the current feature.
    EXPECT_EQ(UF_MODL_reorder_feature(base->Tag(), early, 1), NX_ERR_FEATURE_ORDER);
    UF_MODL_delete_list(&early);
    tag_t current = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_current_feature(part()->Tag(), &current), 0);
    EXPECT_EQ(current, cut->Tag());
}

TEST_F(featureRebuild, parameterFreeBodyKeepsItsShapeTagsAndNames) {
    NXOpen::Features::Feature* base = block("10");
    hole("10");
    tag_t body = firstBody()->Tag();
    // Tags, one face name and the volume are recorded first, as the reference for the checks after
    // the parameters are gone.
    std::set<tag_t> faces = faceTags(firstBody()->GetFaces());
    tag_t named = firstBody()->GetFaces().at(0)->Tag();
    ASSERT_EQ(UF_OBJ_set_name(named, "FIRST"), 0);
    double volume = onlyBody().volume;

    ASSERT_EQ(withList(UF_MODL_delete_body_parms, {body}), 0);
    std::vector<std::string> types;
    for (const nxstandin::inspect::featureInfoC& feature :
         nxstandin::inspect::features(part()->Tag())) {
        if (feature.type != "SKETCH") { // sketches are not features of the body
            types.push_back(feature.type);
        }
    }
    EXPECT_EQ(types, std::vector<std::string>{"UNPARAMETERIZED_FEATURE"});
    EXPECT_NE(UF_OBJ_ask_status(base->Tag()), UF_OBJ_ALIVE);
    EXPECT_EQ(firstBody()->Tag(), body);
    EXPECT_NEAR(onlyBody().volume, volume, 1e-6);
    EXPECT_EQ(faceTags(firstBody()->GetFaces()), faces);
    char name[513] = "";
    ASSERT_EQ(UF_OBJ_ask_name(named, name), 0);
    EXPECT_STREQ(name, "FIRST");

    // The faces and edges now belong to the feature that holds the body.
    tag_t holder = part()->Features()->GetFeatures().back()->Tag();
    ASSERT_EQ(nxstandin::inspect::features(part()->Tag()).back().type, "UNPARAMETERIZED_FEATURE");
    for (tag_t face : {named, firstBody()->GetFaces().back()->Tag()}) {
        tag_t maker = NULL_TAG;
        ASSERT_EQ(UF_MODL_ask_object_feat(face, &maker), 0);
        EXPECT_EQ(maker, holder);
    }
    tag_t edgeMaker = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_object_feat(firstBody()->GetEdges().at(0)->Tag(), &edgeMaker), 0);
    EXPECT_EQ(edgeMaker, holder);
    // The same link is asked in the other direction: the holder lists as many faces as the body
    // has.
    uf_list_p_t made = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_feat_faces(holder, &made), 0);
    int count = 0;
    ASSERT_EQ(UF_MODL_ask_list_count(made, &count), 0);
    EXPECT_EQ(static_cast<size_t>(count), faces.size());
    UF_MODL_delete_list(&made);

    // Nothing is left to rebuild from parameters, and the part file keeps the body.
    ASSERT_EQ(UF_MODL_update(), 0);
    EXPECT_NEAR(onlyBody().volume, volume, 1e-6);
    delete part()->Save(false, false);
    // Closing the part makes the next open read the saved file instead of finding the part in
    // memory. Tags taken before the close are not used again; body, face and feature are looked up
    // anew in the reopened part.
    ASSERT_EQ(UF_PART_close(part()->Tag(), 1, 1), 0);
    auto* reopened = dynamic_cast<NXOpen::Part*>(
        NXOpen::Session::GetSession()->Parts()->OpenBase(file("model.prt"), nullptr));
    ASSERT_NE(reopened, nullptr);
    EXPECT_NEAR(nxstandin::inspect::bodies(reopened->Tag()).at(0).volume, volume, 1e-6);
    NXOpen::Body* kept = reopened->Bodies()->ToArray().at(0);
    tag_t reopenedMaker = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_object_feat(kept->GetFaces().at(0)->Tag(), &reopenedMaker), 0);
    EXPECT_EQ(reopenedMaker, reopened->Features()->GetFeatures().back()->Tag())
        << "the faces' feature is known again after a reopen";
}

TEST_F(featureRebuild, aFeatureSetHoldsItsFeaturesThroughRebuildAndUndo) {
    tag_t base = block("10")->Tag();
    tag_t cut = hole("10")->Tag();
    tag_t members[] = {base, cut};
    char name[] = "FLANGE";
    tag_t set = NULL_TAG;
    // The fourth argument hides the set when it is 1; the outer set below passes 0 and is
    // browseable.
    ASSERT_EQ(UF_MODL_create_set_of_feature(name, members, 2, 1, &set), 0);
    tag_t found = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_set_from_name(name, &found), 0);
    EXPECT_EQ(found, set);
    char other[] = "flange";
    // An unknown name is no error: the call returns 0 and overwrites the tag found before with
    // NULL_TAG.
    ASSERT_EQ(UF_MODL_ask_set_from_name(other, &found), 0);
    EXPECT_EQ(found, NULL_TAG) << "names compare exactly";
    // Starts as true so that the false expected below has to come from the call.
    logical browseable = true;
    ASSERT_EQ(UF_MODL_is_browseable_feature(set, &browseable), 0);
    EXPECT_FALSE(browseable) << "a hidden set";

    UF_UNDO_mark_id_t mark = 0;
    ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_visible, "before the suppression", &mark), 0);
    // Suppressing a member and undoing it makes the model go through a rebuild and a restore,
    // after which the set must still list the same tags in the same order.
    ASSERT_EQ(withList(UF_MODL_suppress_feature, {cut}), 0);
    ASSERT_EQ(UF_UNDO_undo_to_mark(mark, nullptr), 0);
    const std::vector<nxstandin::inspect::featureInfoC> features =
        nxstandin::inspect::features(part()->Tag());
    ASSERT_EQ(features.back().type, "FSET");
    EXPECT_EQ(features.back().members, (std::vector<tag_t>{base, cut}));
    EXPECT_NE(nxstandin::inspect::partFileText(part()->Tag()).find("\"FSET\""), std::string::npos);

    // A set can itself be a member of another set, next to an ordinary feature.
    tag_t nested[] = {set, base};
    char outer[] = "OUTER";
    tag_t outerSet = NULL_TAG;
    ASSERT_EQ(UF_MODL_create_set_of_feature(outer, nested, 2, 0, &outerSet), 0);
    ASSERT_EQ(UF_MODL_is_browseable_feature(outerSet, &browseable), 0);
    EXPECT_TRUE(browseable);
    // The count decides, not the array: `nested` still holds two tags, but a count of 0 is
    // refused.
    EXPECT_EQ(UF_MODL_create_set_of_feature(outer, nested, 0, 1, &outerSet),
              NX_ERR_INVALID_ARGUMENT)
        << "no feature";
}

TEST_F(featureRebuild, aFeatureGroupTakesNewMembersAndRefusesOneItHoldsAlready) {
    NXOpen::Features::Feature* base = block("10");
    NXOpen::Features::Feature* cut = hole("10");
    tag_t members[] = {base->Tag()};
    char name[] = "FLANGE";
    tag_t set = NULL_TAG;
    ASSERT_EQ(UF_MODL_create_set_of_feature(name, members, 1, 0, &set), 0);
    auto* group = dynamic_cast<NXOpen::Features::FeatureGroup*>(NXOpen::NXObjectManager::Get(set));
    ASSERT_NE(group, nullptr) << "a feature set is a feature group";
    // The group starts with the block alone, so adding the hole succeeds and adding the block
    // again must throw.
    group->AddMembersWithRelocation({cut}, false, false);
    try {
        group->AddMembersWithRelocation({base}, false, false);
        ADD_FAILURE() << "a member added twice";
    } catch (const NXOpen::NXException& error) {
        EXPECT_EQ(error.ErrorCode(), 674983);
    }
    // The refused call changed nothing: each feature is listed once, in the order it was added.
    EXPECT_EQ(nxstandin::inspect::features(part()->Tag()).back().members,
              (std::vector<tag_t>{base->Tag(), cut->Tag()}));
}
