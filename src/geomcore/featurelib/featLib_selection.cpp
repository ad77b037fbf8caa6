// The feature library's questions to the user: the two-choice menu, the text prompt, the
// selections of one object, of curves and of edges with their masks, and the sections made of
// the selected curves or edges.
#include "geomcore/featurelib/featLib.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugtools.h"
#include "vormlib/uiLockScopeC.h"

#include "uf.h"
#include "uf_disp.h"
#include "uf_legacy.h"
#include "uf_modl_feat.h"
#include "uf_ui.h"

#include <cstring>

namespace {

/// The characters an item of uc1603's menu shows; the 38th byte ends it.
constexpr size_t kMenuItemCharacters = UF_UI_MENU_ITEM_BUFSIZE - 1;
/// uc1603's answers for picked items: 4 + item, items 1 to 14.
constexpr int kFirstItemAnswer = 5;
// Both ends are inclusive: 5 stands for item 1 and 18 for item 14, so an answer below 5 or above
// 18 picked nothing.
constexpr int kLastItemAnswer = 18;

// clang-format off
const UF_UI_mask_t kFacesAndEdgesMask[] = {
    {UF_solid_type, 0, UF_UI_SEL_FEATURE_ANY_FACE},
    {UF_solid_type, 0, UF_UI_SEL_FEATURE_ANY_EDGE},
};
// Points are selectable beside lines, circles, conics and splines. The entry count is written out
// as 5 in maskForCurves and again in kCurvesMaskCall, so adding or removing a row means changing
// both.
const UF_UI_mask_t kCurvesMask[] = {
    {UF_line_type,          0,  0},
    {UF_circle_type,        0,  0},
    {UF_conic_type,        -1,  0},
    {UF_spline_type,        0,  0},
    {UF_point_type,         0,  0},
};
// A single triple rather than an array: maskForEdges passes its address with a count of 1.
const UF_UI_mask_t kEdgesMask = {UF_solid_type, 0, UF_UI_SEL_FEATURE_ANY_EDGE};
// clang-format on

// The NX calls of the dialogs and sections as their trace and failure lines name them.
constexpr const char* kCursorViewOffCall = "UF_UI_set_cursor_view( 0 )";
constexpr const char* kCursorViewOnCall = "UF_UI_set_cursor_view( 1 )";
constexpr const char* kSelectObjectCall =
    "UF_UI_select_with_single_dialog( \"Select an object\", ( char* )Str2NXStr( prompt "
    ").GetUTF8Text(), UF_UI_SEL_SCOPE_WORK_PART, maskAddFacesAndEdges, NULL, &resp, &object, cp, "
    "&view )";
constexpr const char* kUnhighlightObjectCall = "UF_DISP_set_highlight( object, 0 )";
constexpr const char* kSelectCurvesCall =
    "UF_UI_select_with_class_dialog( \"Select curves\", ( char* )Str2NXStr( prompt "
    ").GetUTF8Text(), UF_UI_SEL_SCOPE_ANY_IN_ASSEMBLY, maskForCurves, NULL, &resp, &cnt, curves )";
constexpr const char* kSelectEdgesCall =
    "UF_UI_select_with_class_dialog( \"Select edges\", ( char* )Str2NXStr( prompt "
    ").GetUTF8Text(), UF_UI_SEL_SCOPE_WORK_PART, maskForEdges, NULL, &resp, &cnt, edges )";
constexpr const char* kUnhighlightCurveCall = "UF_DISP_set_highlight( ( *curves )[ii], 0 )";
constexpr const char* kUnhighlightEdgeCall = "UF_DISP_set_highlight( ( *edges )[ii], 0 )";
// These texts are plain literals that are only logged. The counts and mask modes in them do not
// follow the real calls and have to be edited together with them.
constexpr const char* kFacesAndEdgesMaskCall =
    "UF_UI_set_sel_mask( select, UF_UI_SEL_MASK_ENABLE_SPECIFIC, 2, mask )";
constexpr const char* kCurvesMaskCall =
    "UF_UI_set_sel_mask( select, UF_UI_SEL_MASK_CLEAR_AND_ENABLE_SPECIFIC, 5, mask )";
constexpr const char* kEdgesMaskCall =
    "UF_UI_set_sel_mask( select, UF_UI_SEL_MASK_CLEAR_AND_ENABLE_SPECIFIC, 1, &mask )";
constexpr const char* kCreateSectionCall =
    "UF_MODL_create_section( curves[0], 1, &sec_rule, NULL_TAG, NULL, NULL, FALSE, &section )";
constexpr const char* kFreeSectionCall = "UF_MODL_free_section_data( &sec_rule )";

// The checked call with echo under its call text.
#define FEATLIB_CALL(text, call) UF_CALL_CARE_TEXTS(text, text, call)

// Takes the highlight off every selected object.
void unhighlight(const tag_t* objects, int32_t count, const char* callText) {
    for (int32_t ii = 0; ii < count; ++ii) {
        (void)FEATLIB_CALL(callText, UF_DISP_set_highlight(objects[ii], 0));
    }
}

// The selection's count when the dialog answered OK; otherwise 0, with what NX gave freed.
int32_t acceptedCount(int resp, int cnt, tag_t** objects, const char* unhighlightCall) {
    // All three conditions must hold, so an OK with nothing selected is handled like a cancel.
    // With OK and cnt 3, the three objects lose their highlight, 3 is returned and the array
    // passes to the caller, who has to free it.
    if (resp == UF_UI_OK && cnt > 0 && *objects != nullptr) {
        unhighlight(*objects, cnt, unhighlightCall);
        return cnt;
    }
    // Nothing is handed over on this path, so the array is released here. The pointer is then
    // cleared, because a caller's holder would otherwise free the same memory again.
    UF_free(*objects);
    *objects = nullptr;
    return 0;
}

// A section of one rule of that type over a copy of the objects (NX-allocated, freed by
// UF_MODL_free_section_data with the rest of the rule).
tag_t createDumbSection(int ruleType, int32_t count, const tag_t* objects) {
    // An empty selection ends here, before objects[0] is read as the seed below.
    if (count <= 0 || objects == nullptr) {
        return NULL_TAG;
    }
    UF_SC_section_data_t sec_rule{};
    (void)UF_CALL_CARE(UF_MODL_initialize_section_data(&sec_rule));
    // The three allocations form a chain: each later one runs only while error is still 0. After a
    // failure the remaining pointers are null and error keeps the code of the allocation that
    // failed, which is the one reported.
    int error = 0;
    auto* ruleTypes = static_cast<int*>(UF_allocate_memory(sizeof(int), &error));
    auto* rule = static_cast<UF_SC_input_data_t*>(
        error == 0 ? UF_allocate_memory(sizeof(UF_SC_input_data_t), &error) : nullptr);
    // The array gets its own memory because UF_MODL_free_section_data releases what the rule
    // points to, while the caller still owns objects. Three curves, for instance, need 3 *
    // sizeof(tag_t) bytes.
    auto* copy = static_cast<tag_t*>(
        error == 0 ? UF_allocate_memory(static_cast<unsigned int>(count) * sizeof(tag_t), &error)
                   : nullptr);
    if (error != 0) {
        (void)reportUfError(__FILE__, __PRETTY_FUNCTION__, __LINE__, "UF_allocate_memory", error,
                            1);
        // Until the arrays are attached to sec_rule below, UF_MODL_free_section_data does not know
        // them, so they are released one by one.
        UF_free(copy);
        UF_free(rule);
        UF_free(ruleTypes);
        return NULL_TAG;
    }
    (void)UF_CALL_CARE(UF_MODL_init_sc_input_data(ruleType, rule));
    std::memcpy(copy, objects, static_cast<size_t>(count) * sizeof(tag_t));
    // The rule type is needed twice: in UF_MODL_init_sc_input_data, which prepares the rule for
    // it, and here in the array parallel to rules. Both must name the same type.
    ruleTypes[0] = ruleType;
    rule->num_objects = count;
    rule->objects = copy;
    // From here on sec_rule refers to all three allocations, and the single free call after the
    // creation releases them, whether or not a section was made.
    sec_rule.num_rules = 1;
    sec_rule.rule_types = ruleTypes;
    sec_rule.rules = rule;
    // Stays NULL_TAG when the creation sets nothing, which is how a failure reaches the caller.
    tag_t section = NULL_TAG;
    (void)FEATLIB_CALL(
        kCreateSectionCall,
        UF_MODL_create_section(objects[0], 1, &sec_rule, NULL_TAG, NULL, NULL, false, &section));
    (void)FEATLIB_CALL(kFreeSectionCall, UF_MODL_free_section_data(&sec_rule));
    return section;
}

} // namespace

bool featLib::pickOneOfTwoChoices(const char* prompt, const char* option_one,
                                  const char* option_two, int* choice) {
    return UG_PUBLIC_FUNCTION("pickOneOfTwoChoices( prompt, option_one, option_two, choice )",
                              [&]() -> bool {
                                  // Zero-filled on purpose: strncpy writes no terminator when the
                                  // source fills the limit. Of a 50-character option the first 37
                                  // are copied and the last byte keeps its 0.
                                  char menu[2][UF_UI_MENU_ITEM_BUFSIZE] = {};
                                  std::strncpy(menu[0], option_one, kMenuItemCharacters);
                                  std::strncpy(menu[1], option_two, kMenuItemCharacters);
                                  // *choice goes in as the proposed item and is written only after
                                  // an accepted answer: 5 becomes 1, 6 becomes 2.
                                  const int answer = uc1603(prompt, *choice, menu, 2);
                                  if (answer < kFirstItemAnswer || answer > kLastItemAnswer) {
                                      return false;
                                  }
                                  *choice = answer - 4;
                                  return true;
                              }());
}

bool featLib::promptForText(const char* prompt, char* text) {
    return UG_PUBLIC_FUNCTION("promptForText(prompt, text )", [&]() -> bool {
        // Held until the lambda returns, so the lock covers the whole prompt and is given up on
        // every way out.
        const uiLockScopeC lock;
        if (!lock.held()) {
            return false;
        }
        // The length of the default already in text, which uc1600 takes along with the buffer.
        // text must therefore be null-terminated on entry, even when there is no default.
        int length = static_cast<int>(std::strlen(text));
        const int answer = uc1600(prompt, text, &length);
        return answer == 3 || answer == 5;
    }());
}

tag_t featLib::selectAnything(const mzComStringC& prompt) {
    return UG_PUBLIC_FUNCTION("selectAnything( prompt )", [&]() -> tag_t {
        (void)FEATLIB_CALL(kCursorViewOffCall, UF_UI_set_cursor_view(0));
        // Not const, unlike the lock in promptForText, because it is released before the end of
        // the scope. The cursor view is already off at this point, so the refusal branch has to
        // turn it on again itself.
        uiLockScopeC lock;
        if (!lock.held()) {
            (void)FEATLIB_CALL(kCursorViewOnCall, UF_UI_set_cursor_view(1));
            return NULL_TAG;
        }
        // 0 is neither of the two accepted responses, so a dialog call that fails without setting
        // resp counts as cancelled.
        int resp = 0;
        tag_t object = NULL_TAG;
        double cp[3] = {};
        tag_t view = NULL_TAG;
        (void)FEATLIB_CALL(
            kSelectObjectCall,
            UF_UI_select_with_single_dialog("Select an object", Str2NXStr(prompt).GetUTF8Text(),
                                            UF_UI_SEL_SCOPE_WORK_PART, maskAddFacesAndEdges, NULL,
                                            &resp, &object, cp, &view));
        // The lock is needed for the dialog only; it is given up before the cursor view is
        // restored and the response judged.
        lock.release();
        (void)FEATLIB_CALL(kCursorViewOnCall, UF_UI_set_cursor_view(1));
        // An object chosen by its name counts as much as one picked on the screen; every other
        // response yields NULL_TAG.
        if (resp != UF_UI_OBJECT_SELECTED_BY_NAME && resp != UF_UI_OBJECT_SELECTED) {
            return NULL_TAG;
        }
        (void)FEATLIB_CALL(kUnhighlightObjectCall, UF_DISP_set_highlight(object, 0));
        return object;
    }());
}

int32_t featLib::selectCurves(const mzComStringC& prompt, tag_t** curves) {
    return UG_PUBLIC_FUNCTION("selectCurves( prompt, curves )", [&]() -> int32_t {
        int resp = 0;
        int cnt = 0;
        *curves = nullptr;
        (void)FEATLIB_CALL(kSelectCurvesCall, UF_UI_select_with_class_dialog(
                                                  "Select curves", Str2NXStr(prompt).GetUTF8Text(),
                                                  UF_UI_SEL_SCOPE_ANY_IN_ASSEMBLY, maskForCurves,
                                                  NULL, &resp, &cnt, curves));
        // Run after every outcome of the dialog, since it also settles who owns the array: the
        // caller for a count above 0, otherwise nobody.
        return acceptedCount(resp, cnt, curves, kUnhighlightCurveCall);
    }());
}

int32_t featLib::selectEdges(const mzComStringC& prompt, tag_t** edges) {
    return UG_PUBLIC_FUNCTION("selectEdges( prompt, edges )", [&]() -> int32_t {
        int resp = 0;
        int cnt = 0;
        *edges = nullptr;
        (void)FEATLIB_CALL(kSelectEdgesCall,
                           UF_UI_select_with_class_dialog(
                               "Select edges", Str2NXStr(prompt).GetUTF8Text(),
                               UF_UI_SEL_SCOPE_WORK_PART, maskForEdges, NULL, &resp, &cnt, edges));
        return acceptedCount(resp, cnt, edges, kUnhighlightEdgeCall);
    }());
}

tag_t featLib::createDumbCurveSection(int32_t nCurves, tag_t* curves) {
    return UG_PUBLIC_FUNCTION("createDumbCurveSection( nCurves, curves )",
                              createDumbSection(UF_SC_CURVE_DUMB_CURVES, nCurves, curves));
}

tag_t featLib::createDumbEdgeSection(int32_t n_edges, tag_t* edges) {
    return UG_PUBLIC_FUNCTION("createDumbEdgeSection( n_edges, edges )",
                              createDumbSection(UF_SC_EDGE_DUMB_EDGES, n_edges, edges));
}

// Enables its triples on top of what the dialog already offers, whereas maskForCurves and
// maskForEdges clear the mask first and leave only their own types selectable.
int featLib::maskAddFacesAndEdges(UF_UI_selection_p_t select, void* type) {
    (void)type;
    return UG_PUBLIC_FUNCTION(
        "maskAddFacesAndEdges( select, type )",
        FEATLIB_CALL(
            kFacesAndEdgesMaskCall,
            UF_UI_set_sel_mask(select, UF_UI_SEL_MASK_ENABLE_SPECIFIC, 2, kFacesAndEdgesMask)) == 0
            ? 1
            : 0);
}

int featLib::maskForCurves(UF_UI_selection_p_t select, void* type) {
    (void)type;
    // The checked call yields 0 on success, while the callback has to report success as 1, hence
    // the inversion.
    return UG_PUBLIC_FUNCTION(
        "maskForCurves( select, type )",
        FEATLIB_CALL(kCurvesMaskCall,
                     UF_UI_set_sel_mask(select, UF_UI_SEL_MASK_CLEAR_AND_ENABLE_SPECIFIC, 5,
                                        kCurvesMask)) == 0
            ? 1
            : 0);
}

int featLib::maskForEdges(UF_UI_selection_p_t select, void* type) {
    (void)type;
    return UG_PUBLIC_FUNCTION(
        "maskForEdges( select, type )",
        FEATLIB_CALL(kEdgesMaskCall,
                     UF_UI_set_sel_mask(select, UF_UI_SEL_MASK_CLEAR_AND_ENABLE_SPECIFIC, 1,
                                        &kEdgesMask)) == 0
            ? 1
            : 0);
}
