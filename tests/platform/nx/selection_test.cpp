// Scripted selections: NX Open picks checked against their masks with a re-entrant hook, the C
// selection dialogs with their init procedures and masks, the global selection list and the
// highlight set.
#include "nxInteractiveFixture.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/DisplayableObject.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Selection.h"
#include "NXOpen/Session.h"
#include "NXOpen/UI.h"
#include "uf_assem.h"
#include "uf_disp.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_ui.h"

#include <algorithm>
#include <vector>

using NXOpen::Selection;
namespace script = nxstandin::script;
namespace inspect = nxstandin::inspect;

namespace {

// A face mask as the plug-in gives it: faces of solids only.
const std::vector<Selection::MaskTriple> kFaceMask = {
    {UF_solid_type, UF_solid_face_subtype, UF_UI_SEL_FEATURE_ANY_FACE}};

Selection::Response pickOne(NXOpen::TaggedObject** object, NXOpen::Point3d* cursor) {
    return NXOpen::UI::GetUI()->SelectionManager()->SelectTaggedObject(
        "help", "Select a face", Selection::SelectionScopeUseDefault,
        Selection::SelectionActionClearAndEnableSpecific, false, false, kFaceMask, object, cursor);
}

} // namespace

class selection : public nxInteractiveTest {};

TEST_F(selection, taggedPicksAreCheckedAgainstTheMasks) {
    NXOpen::BasePart* foundDuringPick = nullptr;
    script::selectTagged(Selection::ResponseObjectSelected, {m_face}, {1, 2, 3}, [&] {
        foundDuringPick = NXOpen::Session::GetSession()->Parts()->FindObject("ui.prt");
    });
    NXOpen::TaggedObject* object = nullptr;
    NXOpen::Point3d cursor;
    EXPECT_EQ(pickOne(&object, &cursor), Selection::ResponseObjectSelected);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Tag(), m_face);
    EXPECT_EQ(cursor.Y, 2.0);
    EXPECT_EQ(foundDuringPick, m_part) << "the hook ran its by-name call during the pick";
    EXPECT_FALSE(inspect::maskMismatch());

    object = nullptr;
    script::selectTagged(Selection::ResponseObjectSelected, {m_edge});
    EXPECT_EQ(pickOne(&object, &cursor), Selection::ResponseCancel) << "an edge is no face";
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(inspect::maskMismatch());

    EXPECT_FALSE(inspect::scriptExhausted());
    EXPECT_EQ(pickOne(&object, &cursor), Selection::ResponseCancel);
    EXPECT_TRUE(inspect::scriptExhausted());
    ASSERT_EQ(inspect::selections().size(), 3u);
    EXPECT_EQ(inspect::selections()[0].title, "Select a face");
    EXPECT_EQ(inspect::selections()[0].masks, (std::vector<std::array<int, 3>>{{70, 2, 20}}));
}

TEST_F(selection, severalObjectsComeBackThroughAResolverAndStayHighlighted) {
    script::selectTagged(Selection::ResponseOk, [this] { return std::vector<tag_t>{m_body}; });
    std::vector<NXOpen::TaggedObject*> objects;
    Selection::Response response = NXOpen::UI::GetUI()->SelectionManager()->SelectTaggedObjects(
        "help", "Bodies", Selection::SelectionScopeWorkPart, Selection::SelectionActionEnableAll,
        false, true, {}, objects);
    EXPECT_EQ(response, Selection::ResponseOk);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->Tag(), m_body);
    EXPECT_EQ(inspect::highlighted(), std::vector<tag_t>{m_body}) << "kept highlighted";
}

namespace {

int facesAndEdges(UF_UI_selection_p_t select, void* calls) {
    ++*static_cast<int*>(calls);
    const UF_UI_mask_t masks[] = {{UF_solid_type, 0, UF_UI_SEL_FEATURE_ANY_FACE},
                                  {UF_solid_type, 0, UF_UI_SEL_FEATURE_ANY_EDGE}};
    return UF_UI_set_sel_mask(select, UF_UI_SEL_MASK_ENABLE_SPECIFIC, 2, masks) == 0 ? 1 : 0;
}

int edgesOnly(UF_UI_selection_p_t select, void*) {
    const UF_UI_mask_t mask = {UF_solid_type, 0, UF_UI_SEL_FEATURE_ANY_EDGE};
    return UF_UI_set_sel_mask(select, UF_UI_SEL_MASK_CLEAR_AND_ENABLE_SPECIFIC, 1, &mask) == 0 ? 1
                                                                                               : 0;
}

} // namespace

TEST_F(selection, singleDialogCallsItsInitProcAndRecordsTheMasks) {
    script::selectWithDialog(UF_UI_OBJECT_SELECTED, {m_face});
    int initCalls = 0;
    int response = 0;
    tag_t object = NULL_TAG;
    double cursor[3] = {9, 9, 9};
    tag_t view = NULL_TAG;
    ASSERT_EQ(UF_UI_select_with_single_dialog("Select an object", "pick", UF_UI_SEL_SCOPE_WORK_PART,
                                              facesAndEdges, &initCalls, &response, &object, cursor,
                                              &view),
              0);
    EXPECT_EQ(initCalls, 1);
    EXPECT_EQ(response, UF_UI_OBJECT_SELECTED);
    EXPECT_EQ(object, m_face);
    EXPECT_NE(view, NULL_TAG) << "the work view of the display part";
    EXPECT_EQ(inspect::highlighted(), std::vector<tag_t>{m_face});
    ASSERT_EQ(inspect::selections().size(), 1u);
    const inspect::selectionInfoC shown = inspect::selections()[0];
    EXPECT_EQ(shown.title, "Select an object");
    EXPECT_EQ(shown.scope, UF_UI_SEL_SCOPE_WORK_PART);
    EXPECT_EQ(shown.maskActions, std::vector<int>{UF_UI_SEL_MASK_ENABLE_SPECIFIC});
    ASSERT_GE(shown.masks.size(), 2u) << "the default mask and the two added";
    const std::vector<std::array<int, 3>> added(shown.masks.end() - 2, shown.masks.end());
    EXPECT_EQ(added, (std::vector<std::array<int, 3>>{{70, 0, 20}, {70, 0, 1}}));

    EXPECT_EQ(UF_DISP_set_highlight(object, 0), 0);
    EXPECT_TRUE(inspect::highlighted().empty());
    const UF_UI_mask_t late = {UF_solid_type, 0, 0};
    int notADialog = 0;
    EXPECT_EQ(UF_UI_set_sel_mask(&notADialog, UF_UI_SEL_MASK_ENABLE_SPECIFIC, 1, &late),
              NX_ERR_NO_SELECTION_DIALOG)
        << "a mask outside an init proc";
}

TEST_F(selection, classDialogAnswersAnArrayTheCallerFrees) {
    script::selectWithDialog(UF_UI_OK, {m_edge});
    script::selectWithDialog(UF_UI_OK, {m_face});
    size_t before = inspect::liveAllocations();
    int response = 0;
    int count = 0;
    tag_t* objects = nullptr;
    ASSERT_EQ(UF_UI_select_with_class_dialog("Select edges", "edges", UF_UI_SEL_SCOPE_WORK_PART,
                                             edgesOnly, nullptr, &response, &count, &objects),
              0);
    EXPECT_EQ(response, UF_UI_OK);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(objects[0], m_edge);
    EXPECT_EQ(inspect::liveAllocations(), before + 1);
    UF_free(objects);
    EXPECT_EQ(inspect::liveAllocations(), before);

    count = 0;
    objects = nullptr;
    ASSERT_EQ(UF_UI_select_with_class_dialog("Select edges", "edges", UF_UI_SEL_SCOPE_WORK_PART,
                                             edgesOnly, nullptr, &response, &count, &objects),
              0);
    EXPECT_EQ(response, UF_UI_CANCEL) << "a face after clear-and-enable of edges";
    EXPECT_EQ(count, 0);
    EXPECT_EQ(objects, nullptr);
    EXPECT_TRUE(inspect::maskMismatch());
}

TEST_F(selection, globalSelectionListIsNxAllocatedAndClearable) {
    script::globalSelection({m_body, m_face});
    size_t before = inspect::liveAllocations();
    Selection* manager = NXOpen::UI::GetUI()->SelectionManager();
    EXPECT_TRUE(manager->IsGlobalSelectionActive());
    int count = 0;
    tag_t* objects = nullptr;
    ASSERT_EQ(UF_UI_ask_global_sel_object_list(&count, &objects), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(objects[1], m_face);
    UF_free(objects);
    manager->ClearGlobalSelectionList();
    EXPECT_FALSE(manager->IsGlobalSelectionActive());
    ASSERT_EQ(UF_UI_ask_global_sel_object_list(&count, &objects), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(objects, nullptr);
    EXPECT_EQ(inspect::liveAllocations(), before);
}

TEST_F(selection, highlightSetFollowsBothInterfaces) {
    auto* body = dynamic_cast<NXOpen::DisplayableObject*>(NXOpen::NXObjectManager::Get(m_body));
    ASSERT_NE(body, nullptr);
    body->Highlight();
    ASSERT_EQ(UF_DISP_set_highlight(m_edge, 1), 0);
    EXPECT_EQ(inspect::highlighted().size(), 2u);
    body->Unhighlight();
    EXPECT_EQ(inspect::highlighted(), std::vector<tag_t>{m_edge});
    EXPECT_EQ(UF_DISP_set_highlight(42, 1), NX_ERR_INVALID_TAG);
}

namespace {

// Curves and points only: lines, arcs, conics of any subtype, splines, points.
int curvesAndPoints(UF_UI_selection_p_t select, void*) {
    const UF_UI_mask_t masks[] = {{UF_line_type, 0, 0},
                                  {UF_circle_type, 0, 0},
                                  {UF_conic_type, -1, 0},
                                  {UF_spline_type, 0, 0},
                                  {UF_point_type, 0, 0}};
    return UF_UI_set_sel_mask(select, UF_UI_SEL_MASK_CLEAR_AND_ENABLE_SPECIFIC, 5, masks) == 0 ? 1
                                                                                               : 0;
}

// Keeps the code of a mask call with an action NX does not know.
int unknownAction(UF_UI_selection_p_t select, void* code) {
    const UF_UI_mask_t mask = {UF_solid_type, 0, UF_UI_SEL_FEATURE_ANY_EDGE};
    *static_cast<int*>(code) = UF_UI_set_sel_mask(select, 7, 1, &mask);
    return 1;
}

int addFacesAndEdges(UF_UI_selection_p_t select, void*) {
    int calls = 0;
    return facesAndEdges(select, &calls);
}

} // namespace

// A block in the work part and a component holding a second block (with its four lines).
class selectionScopes : public nxInteractiveTest {
protected:
    void SetUp() override {
        nxInteractiveTest::SetUp();
        NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
        NXOpen::BasePart* child =
            parts->NewBase(file("child.prt"), NXOpen::BasePart::UnitsMillimeters);
        tag_t block = nxstandin::testctl::makeBlock(child->Tag(), 10, 10, 10);
        tag_t body = NULL_TAG;
        ASSERT_EQ(UF_MODL_ask_feat_body(block, &body), 0);
        uf_list_p_t faces = NULL_TAG;
        ASSERT_EQ(UF_MODL_ask_body_faces(body, &faces), 0);
        tag_t face = NULL_TAG;
        ASSERT_EQ(UF_MODL_ask_list_item(faces, 0, &face), 0);
        ASSERT_EQ(UF_MODL_delete_list(&faces), 0);
        std::vector<tag_t> lines;
        for (tag_t line = NULL_TAG;;) {
            ASSERT_EQ(UF_OBJ_cycle_objs_in_part(child->Tag(), UF_line_type, &line), 0);
            if (line == NULL_TAG) {
                break;
            }
            lines.push_back(line);
        }
        ASSERT_EQ(lines.size(), 4u);
        delete child->Save(false, false);
        ASSERT_EQ(UF_PART_set_display_part(m_part->Tag()), 0);
        ASSERT_EQ(UF_ASSEM_set_work_part(m_part->Tag()), 0);
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::Assemblies::Component* component = m_part->ComponentAssembly()->AddComponent(
            file("child.prt"), "", "CHILD", {100, 0, 0}, {}, -1, &status);
        delete status;
        ASSERT_NE(component, nullptr);
        const auto seen = [&](tag_t prototype) {
            NXOpen::NXObject* occurrence = component->FindOccurrence(
                dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(prototype)));
            return occurrence != nullptr ? occurrence->Tag() : NULL_TAG;
        };
        m_componentFace = seen(face);
        m_componentLines = {seen(lines[0]), seen(lines[1])};
        ASSERT_NE(m_componentFace, NULL_TAG);
    }

    tag_t m_componentFace = NULL_TAG;
    std::vector<tag_t> m_componentLines;
};

TEST_F(selectionScopes, picksMustMatchTheMaskAndLieInTheScope) {
    struct caseC {
        const char* label;
        bool classDialog;
        int scope;
        UF_UI_sel_init_fn_t init;
        std::vector<tag_t> picks;
        int response;  // the dialog's answer
        bool mismatch; // the pick is refused
    };
    const caseC cases[] = {
        {"a face of the work part's block",
         false,
         UF_UI_SEL_SCOPE_WORK_PART,
         addFacesAndEdges,
         {m_face},
         UF_UI_OBJECT_SELECTED,
         false},
        {"a face seen through the component",
         false,
         UF_UI_SEL_SCOPE_WORK_PART,
         addFacesAndEdges,
         {m_componentFace},
         UF_UI_CANCEL,
         true},
        {"two lines of the component", true, UF_UI_SEL_SCOPE_ANY_IN_ASSEMBLY, curvesAndPoints,
         m_componentLines, UF_UI_OK, false},
        {"a face where only curves and points may be picked",
         true,
         UF_UI_SEL_SCOPE_ANY_IN_ASSEMBLY,
         curvesAndPoints,
         {m_face},
         UF_UI_CANCEL,
         true},
        {"an edge of the block",
         true,
         UF_UI_SEL_SCOPE_WORK_PART,
         edgesOnly,
         {m_edge},
         UF_UI_OK,
         false},
    };
    bool refused = false; // the mismatch flag stays set once a pick was refused
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        refused = refused || c.mismatch;
        script::selectWithDialog(c.classDialog ? UF_UI_OK : UF_UI_OBJECT_SELECTED, c.picks);
        int response = 0;
        if (c.classDialog) {
            int count = 0;
            tag_t* objects = nullptr;
            ASSERT_EQ(UF_UI_select_with_class_dialog("Select", "pick", c.scope, c.init, nullptr,
                                                     &response, &count, &objects),
                      0);
            EXPECT_EQ(count, c.response == UF_UI_OK ? static_cast<int>(c.picks.size()) : 0);
            UF_free(objects);
        } else {
            tag_t object = NULL_TAG;
            ASSERT_EQ(UF_UI_select_with_single_dialog("Select", "pick", c.scope, c.init, nullptr,
                                                      &response, &object, nullptr, nullptr),
                      0);
            EXPECT_EQ(object, c.response == UF_UI_OBJECT_SELECTED ? c.picks[0] : NULL_TAG);
        }
        EXPECT_EQ(response, c.response);
        EXPECT_EQ(inspect::maskMismatch(), refused);
        EXPECT_EQ(inspect::lastSelectionMask().scope, c.scope);
    }
    EXPECT_EQ(inspect::lastSelectionMask().masks, (std::vector<std::array<int, 3>>{{70, 0, 1}}))
        << "clear and enable leaves the edges alone";
}

TEST_F(selectionScopes, aDialogStartsWithEveryObjectAndRefusesAnUnknownAction) {
    script::selectWithDialog(UF_UI_OBJECT_SELECTED, {m_componentLines[0]});
    int code = 0;
    int response = 0;
    tag_t object = NULL_TAG;
    ASSERT_EQ(UF_UI_select_with_single_dialog("Select", "pick", UF_UI_SEL_SCOPE_ANY_IN_ASSEMBLY,
                                              unknownAction, &code, &response, &object, nullptr,
                                              nullptr),
              0);
    EXPECT_EQ(code, NX_ERR_INVALID_ARGUMENT) << "990005";
    EXPECT_EQ(response, UF_UI_OBJECT_SELECTED) << "the default mask allows a line";
    EXPECT_EQ(object, m_componentLines[0]);
    const std::vector<std::array<int, 3>> masks = inspect::lastSelectionMask().masks;
    for (const std::array<int, 3> expected : std::vector<std::array<int, 3>>{
             {70, 0, 0}, {70, 0, 20}, {70, 0, 1}, {3, -1, 0}, {2, -1, 0}, {197, -1, 0}}) {
        EXPECT_NE(std::find(masks.begin(), masks.end(), expected), masks.end())
            << expected[0] << "," << expected[1] << "," << expected[2];
    }
}
