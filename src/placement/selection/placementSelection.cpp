// The selection loop, its per-pick step, the highlight of picks and the mapping between
// absolute and view coordinates.

#include "placement/selection/placementSelection.h"

#include "placement/nxPlacementManager.h"

#include "vormlib/nxDialogs.h"
#include "vormlib/ugbodies.h"
#include "vormlib/ugtools.h"

#include "proxies/cadExceptionC.h"

#include "link/creationWarning.h"
#include "link/linkState.h"
#include "link/resourceText.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/DisplayableObject.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_csys.h"
#include "uf_curve.h"
#include "uf_disp.h"
#include "uf_legacy.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_ui.h"

#include <algorithm>
#include <cmath>

namespace PlacementStrategies {

namespace {

using NXOpen::Selection;

// No answer of NX's: the response the dialog leaves when it asked nothing (no work part).
constexpr auto kNoSelectionResponse = static_cast<Selection::Response>(0);
// The view depth of the line through the cursor, at least.
constexpr double kMinimumRayHalfLength = 1000.0;
// Parent climbs of the work-occurrence test: deeper assemblies than this are not made.
constexpr int kMaxAssemblyDepth = 4096;

// Runs the interactive picking and turns each pick into a tag with a point in work coordinates.
// createSelection holds the dialog lock and repeats selectionPass until a response ends the loop;
// a pass shows NX's selection, refuses occurrences outside the work occurrence and gives the rest
// to processSelection. For anything but a point object the position comes from a temporary line
// laid through the cursor along the view direction, which takes the cursor from work to absolute
// to view coordinates and the line's ends back again. The caller's list is the shared state: a
// cancel empties it, while a failed pass leaves the picks made so far.
mzComStringC translatedText(const char* key) {
    return KivoCadComm::translateResourceText(mzComStringC(key));
}

// The place-manager dialog locked while the selection runs; unlocked on every way out. A
// manager that cannot lock (not initialised) is logged and the selection goes on.
class dialogLockC {
public:
    dialogLockC() : m_manager(nxPlacementManager::Instance()) {
        if (!m_manager) {
            return;
        }
        try {
            (void)m_manager->LockUI();
            // Set only after LockUI returned, so the destructor releases just a lock that was
            // really taken.
            m_locked = true;
        } catch (const KivoCadProxies::cadExceptionC&) {
            MZ_LOG_ERROR("createSelection: the place-manager dialog could not be locked");
        }
    }
    dialogLockC(const dialogLockC&) = delete;
    dialogLockC& operator=(const dialogLockC&) = delete;
    ~dialogLockC() {
        if (!m_locked) {
            return;
        }
        // Caught here because an exception leaving a destructor would end the process.
        try {
            (void)m_manager->UnlockUI();
        } catch (const KivoCadProxies::cadExceptionC&) {
            MZ_LOG_ERROR("createSelection: the place-manager dialog could not be unlocked");
        }
    }

private:
    // The reference keeps the manager alive until the unlock, even if the singleton is released
    // while the selection runs.
    mzComObjPtrT<nxPlacementManager> m_manager;
    bool m_locked = false;
};

std::vector<Selection::MaskTriple> maskTriples(const std::vector<int>& filter) {
    std::vector<Selection::MaskTriple> masks;
    // The filter is a flat list of triples, and an incomplete one at the end is ignored: 7 numbers
    // give masks from 0 and 3, and the seventh is left out. Adding 2 to i, instead of taking 2
    // from the size, avoids an unsigned wrap for short filters.
    for (size_t i = 0; i + 2 < filter.size(); i += 3) {
        masks.emplace_back(filter[i], filter[i + 1], filter[i + 2]);
    }
    return masks;
}

// An occurrence lies in the work part when climbing its parents meets the work occurrence
// (always when the work part is the displayed part: its work occurrence is 0).
bool liesInWorkOccurrence(tag_t object) {
    const tag_t workOccurrence = UF_ASSEM_ask_work_occurrence();
    tag_t current = object;
    for (int depth = 0; depth < kMaxAssemblyDepth; ++depth) {
        tag_t parent = NULL_TAG;
        (void)UF_CALL_CARE(UF_ASSEM_ask_parent_component(current, &parent));
        // This test has to come before the one for NULL_TAG. With the displayed part as work part
        // the work occurrence is itself 0, so reaching the top of the tree counts as a match; in
        // the other order every such pick would be refused.
        if (parent == workOccurrence) {
            return true;
        }
        if (parent == NULL_TAG) {
            return false;
        }
        current = parent;
    }
    // Reached only when the climb used up its depth limit; the object then counts as outside.
    return false;
}

void unhighlightObject(NXOpen::TaggedObject* object) {
    if (auto* displayable = dynamic_cast<NXOpen::DisplayableObject*>(object)) {
        displayable->Unhighlight();
    }
}

tag_t displayWorkView() {
    NXOpen::Part* display = NXOpen::Session::GetSession()->Parts()->Display();
    if (display == nullptr) {
        return NULL_TAG;
    }
    NXOpen::View* view = display->ModelingViews()->WorkView();
    return view != nullptr ? view->Tag() : NULL_TAG;
}

// What the loop does after a pass: Next shows the selection again, Done and Cancelled return 0
// (the latter after emptying the list), Failed returns 1.
enum class passE { Next, Done, Failed, Cancelled };

passE afterResponse(Selection::Response response, const std::vector<PointObjS>& picks) {
    switch (response) {
    case Selection::ResponseOk:
        return passE::Done;
    case Selection::ResponseBack:
        // processSelection has already removed the last pick at this point. With two picks, Back
        // leaves one and the selection goes on; with one pick, Back leaves none and the selection
        // ends.
        return picks.empty() ? passE::Done : passE::Next;
    case Selection::ResponseCancel:
        return passE::Cancelled;
    default:
        // Every other response, such as a plain pick of an object, asks for the next pick.
        return passE::Next;
    }
}

passE selectionPass(const mzComStringC& title, const std::vector<Selection::MaskTriple>& masks,
                    mzComStringC& msg, std::vector<PointObjS>& selectedObjects) {
    NXOpen::TaggedObject* picked = nullptr;
    vectorC3d<double> cursor(0.0, 0.0, 0.0);
    // Preset so that a response the dialog never wrote can be recognised below.
    Selection::Response response = kNoSelectionResponse;
    const int result = selectionDialog(title, msg, masks, &picked, cursor, response, 0,
                                       Selection::SelectionScopeUseDefault);
    // A result of -2 is a failure only when the response is still the preset one; with a response
    // it is handled like a normal pass.
    if (result == 2 || (result == -2 && response == kNoSelectionResponse)) {
        return passE::Failed;
    }
    // Checked before processSelection, so a refused pick never enters the list. Objects that are
    // not occurrences skip the climb.
    if (picked != nullptr && UF_ASSEM_is_occurrence(picked->Tag()) &&
        !liesInWorkOccurrence(picked->Tag())) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelDegraded, "Placement engine",
                            "Invalid selection ingored: Unable to place into an inactive "
                            "subassembly.\n");
        unhighlightObject(picked);
        return passE::Next;
    }
    // Must run before afterResponse, which judges Back by the list as it is after the removal.
    processSelection(msg, response, picked, cursor, displayWorkView(), selectedObjects);
    return afterResponse(response, selectedObjects);
}

void cancelSelection(mzComStringC& msg, std::vector<PointObjS>& selectedObjects) {
    msg = translatedText("Msg_selection_001");
    // Kept in a variable so that the character buffer lives through the prompt call.
    const std::string cue = msg.toUtf8();
    (void)UF_CALL_CARE(UF_UI_set_prompt(cue.c_str()));
    // Comes before the clear, since the highlights are taken off by the tags in the list.
    unhighlightSelection(selectedObjects);
    selectedObjects.clear();
}

// The temporary line through the cursor, deleted when the pick is done, also when a query
// throws.
class temporaryLineC {
public:
    explicit temporaryLineC(const UF_CURVE_line_t& line) {
        (void)UF_CALL_CARE(UF_CURVE_create_line(&line, &m_line));
    }
    temporaryLineC(const temporaryLineC&) = delete;
    temporaryLineC& operator=(const temporaryLineC&) = delete;
    ~temporaryLineC() {
        if (m_line != NULL_TAG) {
            (void)UF_CALL_CARE(UF_OBJ_delete_object(m_line));
        }
    }
    tag_t tag() const { return m_line; }

private:
    // Stays NULL_TAG when the line could not be made, and the destructor then deletes nothing.
    tag_t m_line = NULL_TAG;
};

void mapPoint(int from, double point[3], int to) {
    // A copy of the input, because the result is written over the same array.
    const double input[3] = {point[0], point[1], point[2]};
    (void)UF_CALL_CARE(UF_CSYS_map_point(from, input, to, point));
}

vectorC3d<double> vectorOf(const double point[3]) {
    return {point[0], point[1], point[2]};
}

// Half the length of the line through the cursor: enough to cross the whole displayed model.
double rayHalfLength() {
    NXOpen::Part* display = NXOpen::Session::GetSession()->Parts()->Display();
    // An inverted box: the first body measured replaces all six limits, and without any body lo
    // stays above hi, which is the test after the loop.
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (NXOpen::Body* body : getAllBodiesInModel(display, false, false)) {
        double box[6] = {};
        if (body == nullptr || UF_MODL_ask_bounding_box(body->Tag(), box) != 0) {
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            // The bounding box holds the three minima first and the three maxima after them.
            lo[i] = std::min(lo[i], box[i]);
            hi[i] = std::max(hi[i], box[i + 3]);
        }
    }
    // One axis is enough, as the three are always updated together.
    if (lo[0] > hi[0]) {
        return kMinimumRayHalfLength;
    }
    // A model box of 3000 by 4000 by 0 gives 5000; one of 300 by 400 by 0 gives 500, which is
    // raised to 1000.
    const double diagonal = std::hypot(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]);
    return std::max(kMinimumRayHalfLength, diagonal);
}

// The first place where the object meets the line, written into point; false when none. The
// point objects NX makes for the records are deleted again: the pick leaves no geometry.
bool intersectionPoint(tag_t object, tag_t line, double point[3]) {
    double tolerance = 0.0;
    (void)UF_MODL_ask_distance_tolerance(&tolerance);
    int count = 0;
    UF_MODL_intersect_info_t* records = nullptr;
    (void)UF_CALL_CARE(UF_MODL_intersect_objects(object, line, tolerance, &count, &records));
    if (count <= 0 || records == nullptr) {
        return false;
    }
    // Copied out before the records are freed below.
    std::copy(records[0].point, records[0].point + 3, point);
    for (int i = 0; i < count; ++i) {
        if (records[i].object != NULL_TAG) {
            (void)UF_CALL_CARE(UF_OBJ_delete_object(records[i].object));
        }
    }
    // Frees only the record array; the objects it names were deleted one by one before.
    UF_free(records);
    return true;
}

// The point of the object nearest to the line. NX measures an occurrence where the display
// part shows it, which is mapped into the work part; an object of the work part itself is
// measured in the work part's coordinates already.
vectorC3d<double> nearestPoint(tag_t object, tag_t line) {
    double distance = 0.0;
    double onLine[3] = {};
    double onObject[3] = {};
    double accuracy = 0.0;
    (void)UF_CALL_CARE(UF_MODL_ask_minimum_dist_3(2, line, object, 0, nullptr, 0, nullptr,
                                                  &distance, onLine, onObject, &accuracy));
    if (UF_ASSEM_is_occurrence(object)) {
        mapPoint(UF_CSYS_ROOT_COORDS, onObject, UF_CSYS_WORK_COORDS);
    }
    return vectorOf(onObject);
}

vectorC3d<double> pointAlongView(tag_t object, const vectorC3d<double>& cursor, tag_t view) {
    double display[3] = {cursor.x, cursor.y, cursor.z};
    mapPoint(UF_CSYS_WORK_COORDS, display, UF_CSYS_ROOT_COORDS);
    vectorC3d<double> inView = vectorOf(display);
    map_abs2view(inView, view);
    const double half = rayHalfLength();
    // In view coordinates only z changes along the line of sight. A cursor at (10, 20, 5) with a
    // half length of 1000 gives ends at z 1005 and -995, with the same x and y.
    double ends[2][3] = {{inView.x, inView.y, inView.z + half},
                         {inView.x, inView.y, inView.z - half}};
    // The way back runs in reverse order, view to absolute and then absolute to work. Swapping the
    // two steps would turn the line away from the cursor.
    for (double* end : ends) {
        map_view2abs(end, view);
        mapPoint(UF_CSYS_ROOT_COORDS, end, UF_CSYS_WORK_COORDS);
    }
    UF_CURVE_line_t data{};
    std::copy(ends[0], ends[0] + 3, data.start_point);
    std::copy(ends[1], ends[1] + 3, data.end_point);
    // Lives until the function returns, so both queries below can use the line and it is deleted
    // after either of them.
    const temporaryLineC line(data);
    double hit[3] = {};
    if (intersectionPoint(object, line.tag(), hit)) {
        return vectorOf(hit);
    }
    // The line can miss the object, for instance when an edge was picked slightly beside it; the
    // nearest point on the object is then taken.
    return nearestPoint(object, line.tag());
}

vectorC3d<double> pickedPoint(NXOpen::TaggedObject* object, const vectorC3d<double>& cursor,
                              tag_t view) {
    int type = 0;
    int subtype = 0;
    (void)UF_OBJ_ask_type_and_subtype(object->Tag(), &type, &subtype);
    // A point object has a position of its own, so neither cursor nor view matters; its
    // coordinates are only mapped from absolute to work.
    if (type == UF_point_type) {
        const auto* point = dynamic_cast<NXOpen::Point*>(object);
        const NXOpen::Point3d at = point != nullptr ? point->Coordinates() : NXOpen::Point3d();
        double mapped[3] = {at.X, at.Y, at.Z};
        mapPoint(UF_CSYS_ROOT_COORDS, mapped, UF_CSYS_WORK_COORDS);
        return vectorOf(mapped);
    }
    return pointAlongView(object->Tag(), cursor, view);
}

// The transformation of uf5940 from one system to the other (origins at 0, X and Y axes), the
// view's axes the first two rows of its orientation.
void mapThroughView(double point[3], tag_t view, bool toView) {
    // uc6433 takes the view by name and not by tag.
    char name[513] = {};
    (void)UF_CALL_CARE(UF_OBJ_ask_name(view, name));
    // Preset to the identity, so an orientation that is not written leaves the view's axes equal
    // to the absolute ones.
    double orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    (void)UF_CALL_CARE(uc6433(name, orientation));
    // Nine numbers: the origin, then the X axis and the Y axis. The third row is not passed, since
    // Z follows from the other two.
    const double viewSystem[9] = {0,
                                  0,
                                  0,
                                  orientation[0],
                                  orientation[1],
                                  orientation[2],
                                  orientation[3],
                                  orientation[4],
                                  orientation[5]};
    const double absoluteSystem[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    double transform[12] = {};
    int status = 0;
    // The order of the two systems sets the direction of the mapping; all else is the same for
    // both ways.
    if (toView) {
        uf5940(absoluteSystem, viewSystem, transform, &status);
    } else {
        uf5940(viewSystem, absoluteSystem, transform, &status);
    }
    if (status != 0) {
        MZ_LOG_ERROR("map between view and absolute coordinates: the view's axes are unusable");
        // The point keeps its incoming coordinates, and the callers are not told.
        return;
    }
    double mapped[4] = {point[0], point[1], point[2], 1.0};
    uf5941(mapped, transform);
    std::copy(mapped, mapped + 3, point);
}

} // namespace

uint32_t createSelection(std::vector<PointObjS>& selectedObjects, std::vector<int>& selectionFilter,
                         mzComStringC& msg) {
    MZ_TRACE_FRAME("createSelection(selectedObjects, selectionFilter, msg)");
    // Held for the whole function, so each return and any exception unlocks the dialog.
    const dialogLockC lock;
    const std::vector<Selection::MaskTriple> masks = maskTriples(selectionFilter);
    const mzComStringC title = translatedText("Msg_placement_029");
    for (;;) {
        switch (selectionPass(title, masks, msg, selectedObjects)) {
        case passE::Next:
            // Continues the endless loop, not the switch.
            continue;
        case passE::Done:
            return 0;
        case passE::Failed:
            // The picks collected before the failure stay in the caller's list.
            return 1;
        case passE::Cancelled:
            cancelSelection(msg, selectedObjects);
            return 0;
        }
    }
}

void processSelection(mzComStringC& msg, NXOpen::Selection::Response response,
                      NXOpen::TaggedObject* object, vectorC3d<double>& cursor, tag_t view,
                      std::vector<PointObjS>& selectedObjects) {
    MZ_TRACE_FRAME("processSelection(msg, response, object, cursor, view, selectedObjects)");
    if (object != nullptr) {
        // Appended before Back is looked at, so an object that arrives together with Back is the
        // one taken off again.
        selectedObjects.push_back({object->Tag(), pickedPoint(object, cursor, view)});
    }
    if (response == Selection::ResponseBack && !selectedObjects.empty()) {
        msg = translatedText("Msg_PartConn_010");
        (void)UF_DISP_set_highlight(selectedObjects.back().tag, 0);
        // Removed after its highlight was switched off, which needs the tag of this last entry.
        selectedObjects.pop_back();
    }
}

void clearSelection(std::vector<PointObjS>& selectedObjects) {
    unhighlightSelection(selectedObjects);
    selectedObjects.clear();
}

// Works on a copy and changes no list; callers that want the picks gone clear their own list
// afterwards.
void unhighlightSelection(std::vector<PointObjS> selectedObjects) {
    for (const PointObjS& pick : selectedObjects) {
        (void)UF_DISP_set_highlight(pick.tag, 0);
    }
}

void map_abs2view(vectorC3d<double>& point, tag_t view) {
    double values[3] = {point.x, point.y, point.z};
    // The point is converted through an array because mapThroughView works in place on three
    // numbers; when the mapping fails the same values come back.
    mapThroughView(values, view, true);
    point = vectorOf(values);
}

void map_view2abs(double point[3], tag_t view) {
    mapThroughView(point, view, false);
}

} // namespace PlacementStrategies
