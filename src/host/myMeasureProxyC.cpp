// The distance measuring (see myMeasureProxyC.h).

#include "host/myMeasureProxyC.h"

#include "vormlib/nxDialogs.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugbodies.h"
#include "vormlib/ugtools.h"

#include "link/resourceText.h"

#include "runtime/com/proxyMethodStubT.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/Selection.h"
#include "NXOpen/TaggedObject.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_disp.h"
#include "uf_modl_topo.h"
#include "uf_part.h"
#include "uf_ui.h"

#include <cmath>

namespace {

using maskT = NXOpen::Selection::MaskTriple;

constexpr int kFaceSubtype = 2;
constexpr int kEdgeSubtype = 3;
// Distances below this count as touching. measureEnd compares before it converts to millimetres,
// so in an inch part the bound is 1e-6 inch.
constexpr double kTouching = 1e-6;
constexpr int kInchPart = 2;

mzComStringC resourceText(const char* key) {
    return KivoCadComm::translateResourceText(mzComStringC(key));
}

// The two edge triples share type and subtype and differ in their third number, so a kind that
// accepts edges has to list both. An unknown kind gives an empty list.
std::vector<maskT> masksOf(int32_t kind) {
    const maskT faces(UF_solid_type, kFaceSubtype, 21);
    const maskT edges(UF_solid_type, kEdgeSubtype, 2);
    const maskT circles(UF_solid_type, kEdgeSubtype, 3);
    switch (kind) {
    case 0:
        return {faces, edges, circles};
    case 1:
        return {maskT(2, 0, 0)};
    case 2:
        return {edges, circles};
    case 4:
        return {faces};
    default:
        return {};
    }
}

mzComStringC objectText(int32_t kind) {
    switch (kind) {
    case 0:
        return resourceText("Msg_PartConn_002") + " oder " + resourceText("Msg_PartConn_001");
    case 2:
        return resourceText("Msg_PartConn_001");
    case 4:
        return resourceText("Msg_PartConn_002");
    default:
        return mzComStringC();
    }
}

// A chain of n distances needs n + 1 objects, hence the + 1 on the object counts while the
// distance counts go in unchanged. For minimum 2 and maximum 4 the last text receives 3, 5, the
// object text, 2 and 4, in that order.
mzComStringC firstPrompt(int32_t minimum, int32_t maximum, int32_t kind) {
    if (minimum == 1 && maximum == 1) {
        return resourceText("Msg_PartConn_004").arg(objectText(kind));
    }
    if (minimum == maximum) {
        return resourceText("Msg_PartConn_005").arg(minimum + 1).arg(objectText(kind)).arg(minimum);
    }
    return resourceText("Msg_PartConn_006")
        .arg(minimum + 1)
        .arg(maximum + 1)
        .arg(objectText(kind))
        .arg(minimum)
        .arg(maximum);
}

// The UTF-8 temporary lives until the end of the full expression, so the pointer from c_str stays
// valid during the call.
void setPrompt(const mzComStringC& text) {
    (void)UF_CALL(UF_UI_set_prompt(text.toUtf8().c_str()));
}

// A failing intersection call answers false like a pair without intersection, so measureEnd goes
// on to measure that pair.
bool intersect(tag_t first, tag_t second) {
    int count = 0;
    UF_MODL_intersect_info_t* found = nullptr;
    if (UF_MODL_intersect_objects(first, second, 0.0, &count, &found) != 0) {
        return false;
    }
    // The library allocates the result array and leaves its release to the caller; the answer
    // needs just the count.
    UF_free(found);
    return count > 0;
}

// Both guess flags are 0 with null points, so the search starts without a hint. If the call fails
// without writing a distance, the result is 0.0, which measureEnd treats as touching and refuses.
double minimumDistance(tag_t first, tag_t second) {
    double distance = 0.0;
    double onFirst[3] = {};
    double onSecond[3] = {};
    double accuracy = 0.0;
    (void)UF_CALL(UF_MODL_ask_minimum_dist_3(2, first, second, 0, nullptr, 0, nullptr, &distance,
                                             onFirst, onSecond, &accuracy));
    return distance;
}

} // namespace

const proxyClassInfo* myMeasureProxyC::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {proxyMethodEnd()};
    static const proxyClassInfo record = proxyClassRecord(
        "myMeasureProxyC", proxyParents<KivoCadXchg::cadMeasureProxyC>(), kMethods);
    return &record;
}

myMeasureProxyC::myMeasureProxyC() {
    MZ_TRACE_FRAME("myMeasureProxyC CTOR");
}

myMeasureProxyC::~myMeasureProxyC() {
    MZ_TRACE_FRAME("myMeasureProxyC DTOR");
    cleanUp();
}

void myMeasureProxyC::cleanUp() {
    MZ_TRACE_FRAME("cleanUp");
    // The list is the record of what is highlighted, so the highlights go off before it is
    // emptied. A second call finds an empty list and does nothing, which lets several exits and
    // the destructor call this freely.
    for (NXOpen::TaggedObject* object : m_selected) {
        (void)UF_DISP_set_highlight(object->Tag(), 0);
    }
    m_selected.clear();
}

// Fills m_selected by running the dialog once per pick. On 0 the chain stays stored and
// highlighted for measureEnd; on 1 it is empty. measureEnd or measureAbort may run inside
// selectionDialog and empty the list, so nothing about its size may be carried over from one pass
// to the next.
uint32_t myMeasureProxyC::measureDistanceChainStart(const mzComStringC& title, int32_t minimum,
                                                    int32_t maximum, int32_t kind) {
    MZ_TRACE_FRAME("measureDistanceChainStart");
    cleanUp(); // a new chain does not leave the old one highlighted
    m_ended = false;
    m_minimum = minimum;
    m_maximum = maximum;
    m_kind = kind;
    if (UF_ASSEM_ask_work_part() == NULL_TAG) {
        setPrompt(resourceText("Msg_PartConn_012"));
        return 1;
    }
    const std::vector<maskT> masks = masksOf(kind);
    if (kind == 1) {
        (void)UF_CALL(UF_UI_set_status(resourceText("Msg_PartConn_009").toUtf8().c_str()));
        return 1;
    }
    mzComStringC prompt = firstPrompt(minimum, maximum, kind);
    // Negative limits are raised to 0 before the cast, which would otherwise turn them into huge
    // sizes. measureEnd clamps the same way, so both agree on the permitted length: minimum 2
    // gives 3 objects, minimum -1 gives 1.
    const size_t needed = static_cast<size_t>(std::max(minimum, 0)) + 1;
    const size_t allowed = static_cast<size_t>(std::max(maximum, 0)) + 1;
    NXOpen::Selection::Response response = NXOpen::Selection::ResponseCancel;
    for (;;) {
        NXOpen::TaggedObject* picked = nullptr;
        vectorC3d<double> point;
        const int result = selectionDialog(title, prompt, masks, &picked, point, response, 1,
                                           NXOpen::Selection::SelectionScopeUseDefault);
        if (result == 2) {
            response = NXOpen::Selection::ResponseCancel;
            break;
        }
        if (picked != nullptr) {
            m_selected.push_back(picked);
        }
        // Back drops the latest pick and its highlight; with an empty chain it changes nothing and
        // the dialog opens again.
        if (response == NXOpen::Selection::ResponseBack && !m_selected.empty()) {
            prompt = resourceText("Msg_PartConn_010");
            (void)UF_DISP_set_highlight(m_selected.back()->Tag(), 0);
            m_selected.pop_back();
        }
        // This covers a pick as well as OK. With minimum 1 the first pick leaves one object, fewer
        // than the 2 needed, so the prompt changes and the dialog returns; the second pick ends
        // the chain.
        if (response >= NXOpen::Selection::ResponseOk) {
            if (m_selected.size() < needed) {
                prompt = resourceText("Msg_PartConn_011").arg(minimum + 1);
            } else {
                return 0;
            }
        }
        if (m_selected.size() >= allowed) {
            return 0;
        }
        if (response == NXOpen::Selection::ResponseCancel) {
            break;
        }
    }
    setPrompt(resourceText("Msg_selection_001"));
    cleanUp();
    // measureEnd sets m_ended before it closes the waiting dialog, so a dialog cancelled that way
    // still counts as success here. Without the flag it would look like a cancel by the user.
    return m_ended ? 0 : 1;
}

uint32_t myMeasureProxyC::measureEnd(mzComVariantC& result) {
    m_ended = true;
    (void)UF_UI_cancel_uf_dialog(1);
    const size_t count = m_selected.size();
    // The length is checked again because this call can arrive before the chain is complete.
    // Minimum 1 and maximum 3 accept 2 to 4 objects.
    if (count < static_cast<size_t>(std::max(m_minimum, 0)) + 1 ||
        count > static_cast<size_t>(std::max(m_maximum, 0)) + 1) {
        m_ended = false;
        setPrompt(resourceText("Msg_PartConn_007"));
        cleanUp();
        return 1;
    }
    setPrompt(zTR("Berechne Längen"));
    int units = 0;
    (void)UF_CALL(UF_PART_ask_units(UF_ASSEM_ask_work_part(), &units));
    mzComVariantArrayC distances;
    // Pairs each object with its successor: four objects give three distances, a single one gives
    // an empty array. Values collect in a local array, so a refused pair leaves result untouched.
    for (size_t i = 0; i + 1 < count; ++i) {
        const tag_t first = m_selected[i]->Tag();
        const tag_t second = m_selected[i + 1]->Tag();
        if (intersect(first, second)) {
            cleanUp();
            setPrompt(zTR("Ausgewählte Objekte dürfen sich nicht überschneiden!"));
            return 1;
        }
        double distance = calculateProjectedDistance(first, second, vectorC3d<double>());
        // A projected distance near zero does not prove contact, so the true minimum distance
        // decides before the pair is refused.
        if (distance < kTouching) {
            distance = minimumDistance(first, second);
            if (distance < kTouching) {
                cleanUp();
                return 1;
            }
        }
        // Inch parts are converted here, so 2.0 becomes 50.8.
        if (units == kInchPart) {
            distance *= 25.4;
        }
        distances.append(mzComVariantC(std::fabs(distance)));
    }
    result.setArray(distances);
    cleanUp();
    return 0;
}

uint32_t myMeasureProxyC::measureAbort() {
    MZ_TRACE_FRAME("measureAbort");
    (void)UF_UI_cancel_uf_dialog(1);
    cleanUp();
    return 0;
}
