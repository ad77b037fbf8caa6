// Views of parts: the work view turned, moved and scaled; the standard views by name; what a view
// shows (layers, blanking, components and their occurrences); fits and regenerations.
#include "nxAssemblyFixture.h"

#include "NXOpen/DisplayableObject.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "nxstandin/Script.h"
#include "uf_disp.h"
#include "uf_layer.h"
#include "uf_legacy.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"
#include "uf_view.h"

#include <algorithm>

using NXOpen::View;

namespace {

// Turns the proxies into tags, so that results of the C++ interface can be compared with tags from
// the C calls.
std::vector<tag_t> displayedTags(const std::vector<NXOpen::DisplayableObject*>& objects) {
    std::vector<tag_t> tags;
    for (auto* object : objects) {
        tags.push_back(object->Tag());
    }
    return tags;
}

bool contains(const std::vector<tag_t>& tags, tag_t tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

} // namespace

// Views are changed or asked through the C++ classes and checked through the C calls, or the other
// way round, on the fixture's part. Visibility is tested by changing one condition at a time and
// asking the work view again for its objects.
class views : public nxAssemblyTest {
protected:
    // Makes a 10 x 10 x 10 block and returns the body of that feature. It uses EXPECT because
    // ASSERT cannot be used in a function that returns a value; a failure is reported and the test
    // goes on.
    tag_t blockBody(NXOpen::Part* in) {
        tag_t body = NULL_TAG;
        EXPECT_EQ(
            UF_MODL_ask_feat_body(nxstandin::testctl::makeBlock(in->Tag(), 10, 10, 10), &body), 0);
        return body;
    }
};

TEST_F(views, workViewReadsBackWhatWasSet) {
    View* work = part()->Views()->WorkView();
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(part()->ModelingViews()->WorkView(), work);
    // Given row by row: X is (1, 0, 0), Y is (0, 0, 1) and Z is their cross product (0, -1, 0).
    // The 1 in the second row is what Yz and rows[5] read back below.
    const NXOpen::Matrix3x3 front{1, 0, 0, 0, 0, 1, 0, -1, 0};
    work->SetRotationTranslationScale(front, {1, 2, 3}, 2.5);
    EXPECT_EQ(work->Origin().Y, 2.0);
    EXPECT_EQ(work->Scale(), 2.5);
    EXPECT_EQ(work->Matrix().Yz, 1.0);
    double rows[9] = {};
    ASSERT_EQ(uc6433(work->Name().GetText(), rows), 0);
    EXPECT_EQ(rows[5], 1.0) << "the C interface sees the turned work view";

    // The first row has length 2, so it is no unit vector. The scale of 1 is valid, which leaves
    // the matrix as the reason for the refusal.
    EXPECT_EQ(codeOf([&] {
                  work->SetRotationTranslationScale({2, 0, 0, 0, 1, 0, 0, 0, 1}, {}, 1);
              }),
              NX_ERR_MATRIX_NOT_ORTHONORMAL);
    EXPECT_EQ(codeOf([&] { work->SetRotationTranslationScale(front, {}, 0.0); }),
              NX_ERR_INVALID_ARGUMENT);
    // The refused calls asked for scales of 1 and 0, so 2.5 shows that neither was taken over.
    EXPECT_EQ(work->Scale(), 2.5) << "a refused change changes nothing";
}

TEST_F(views, standardViewsAreFoundByName) {
    View* top = part()->Views()->FindObject("TOP");
    EXPECT_EQ(top->Matrix().Zz, 1.0);
    EXPECT_EQ(part()->Views()->FindObject("FRONT")->Matrix().Zy, -1.0);
    EXPECT_EQ(codeOf([&] { part()->Views()->FindObject("SIDEWAYS"); }), NX_ERR_VIEW_NOT_FOUND);
    ASSERT_EQ(UF_DISP_regenerate_view(top->Tag()), 0);
    EXPECT_EQ(nxstandin::inspect::viewRegenerations(), 1);
}

TEST_F(views, visibleObjectsFollowLayersAndBlanking) {
    tag_t body = blockBody(part());
    ASSERT_EQ(UF_OBJ_set_layer(body, 10), 0);
    View* work = part()->Views()->WorkView();
    // The body must be seen at first, or its absence below would prove nothing.
    EXPECT_TRUE(contains(displayedTags(work->AskVisibleObjects()), body));

    ASSERT_EQ(UF_LAYER_set_status(10, UF_LAYER_INACTIVE_LAYER), 0);
    EXPECT_FALSE(contains(displayedTags(work->AskVisibleObjects()), body)) << "layer 10 invisible";
    ASSERT_EQ(UF_LAYER_set_status(10, UF_LAYER_REFERENCE_LAYER), 0);
    EXPECT_TRUE(contains(displayedTags(work->AskVisibleObjects()), body))
        << "visible, not selectable";

    // The layer was made visible again just before, so only the blanking can hide the body now.
    ASSERT_EQ(UF_OBJ_set_blank_status(body, UF_OBJ_BLANKED), 0);
    EXPECT_FALSE(contains(displayedTags(work->AskVisibleObjects()), body)) << "blanked";
}

TEST_F(views, visibleObjectsHoldComponentsAndTheirOccurrences) {
    NXOpen::Part* child = newPart("child.prt");
    blockBody(child);
    // The child is added from its file, so it has to be saved first.
    std::string childFile = saveAndClose(child);
    tag_t body = blockBody(part());
    Component* component = add(childFile, "C1");
    std::vector<tag_t> visible = displayedTags(part()->Views()->WorkView()->AskVisibleObjects());
    EXPECT_TRUE(contains(visible, body));
    EXPECT_TRUE(contains(visible, component->Tag()));
    // Counts solids that are occurrences. The part's own block is a solid but no occurrence, and
    // the component's own tag is not of solid type, so one is left.
    size_t bodyOccurrences = std::count_if(visible.begin(), visible.end(), [](tag_t tag) {
        int type = 0;
        int subtype = 0;
        EXPECT_EQ(UF_OBJ_ask_type_and_subtype(tag, &type, &subtype), 0);
        return UF_ASSEM_is_occurrence(tag) && type == UF_solid_type;
    });
    EXPECT_EQ(bodyOccurrences, 1u) << "the child's body seen through the component";

    component->Suppress();
    // The earlier vector is a copy of the tags at that moment, so the view has to be asked again.
    visible = displayedTags(part()->Views()->WorkView()->AskVisibleObjects());
    EXPECT_FALSE(contains(visible, component->Tag())) << "a suppressed component shows nothing";
}

TEST_F(views, fitsAreCountedAndTheWorkViewIsTheDisplayPartsOne) {
    ASSERT_EQ(UF_VIEW_fit_view(NULL_TAG, 1.0), 0);
    part()->ModelingViews()->WorkView()->Fit();
    // Both interfaces add to one count: one fit by the C call and one by the method make 2.
    EXPECT_EQ(nxstandin::inspect::viewFits(), 2);
    EXPECT_EQ(UF_VIEW_fit_view(NULL_TAG, 0.0), NX_ERR_INVALID_ARGUMENT);
    tag_t view = NULL_TAG;
    ASSERT_EQ(UF_VIEW_ask_work_view(&view), 0);
    EXPECT_EQ(view, part()->Views()->WorkView()->Tag());

    // The tag in view was read before the close, so it can still be asked for its status once the
    // view is gone.
    part()->Close(false, true);
    EXPECT_EQ(UF_OBJ_ask_status(view), UF_OBJ_DELETED) << "a view dies with its part";
    EXPECT_EQ(UF_VIEW_ask_work_view(&view), NX_ERR_PART_NOT_LOADED);
}
