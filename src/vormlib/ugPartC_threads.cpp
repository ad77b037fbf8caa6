// The NX part object's threads: native symbolic threads for the thread annotations of a built
// feature, and cosmetic thread cylinders drawn as B-surfaces.
#include "vormlib/ugPartC.h"

#include "vormlib/ugqueries.h"
#include "vormlib/ugthreads.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/m3dAnnotationSetThreadC.h"
#include "model/m3d/m3dAnnotationThreadC.h"
#include "model/m3d/m3dAnnotationThreadKinds.h"
#include "model/m3d/matrixC4x4.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

#include "uf.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <cmath>

namespace {

// The values of one thread annotation.
struct threadValuesS {
    // A and B bound the thread and C and D the feature's own cylinder. The distance from A to C
    // sets the range of the edge search, and A and B serve as the start points handed to the
    // thread builder.
    vectorC3d<double> threadStart;  // A
    vectorC3d<double> threadEnd;    // B
    vectorC3d<double> featureStart; // C
    vectorC3d<double> featureEnd;   // D
    vectorC3d<double> axisDirection;
    double length = 0.0;
    double threadDia = 0.0;
    double featureDia = 0.0;
    // Stays 0 when the specification has no node or its THDIR yields no integer.
    int32_t direction = 0;
    double pitch = 0.0;
    mzComStringC type;
};

int32_t threadDirectionOf(m3dAnnotationThreadSpecificationC& specification) {
    if (!specification.hasNode()) {
        return 0;
    }
    int32_t found = 0;
    // The value counts only when found was set, so a missing or unreadable THDIR gives 0 and not
    // whatever getInt returned.
    const int32_t value = metaObjIntC(specification.childByName("THDIR"), 0).getInt(&found);
    return found != 0 ? value : 0;
}

// Collects the values without judging them. createNativeThread calls it only after threadSizeFault
// has passed the annotation, because a faulty size would otherwise go straight to the builder.
threadValuesS readThread(m3dAnnotationThreadC& annotation) {
    m3dAnnotationThreadSpecificationC specification = annotation.getSpecification();
    threadValuesS v;
    v.threadStart = specification.getDiameterStartPoint();
    v.threadEnd = specification.getDiameterEndPoint();
    v.featureStart = specification.getFeatureDiameterStartPoint();
    v.featureEnd = specification.getFeatureDiameterEndPoint();
    v.axisDirection = specification.getAxisDirection();
    v.length = specification.getThreadLength();
    v.threadDia = specification.getThreadDiameter();
    v.featureDia = specification.getFeatureDiameter();
    v.direction = threadDirectionOf(specification);
    v.pitch = specification.getThreadPitch();
    // The type comes from the annotation's own child THTYPE, while the other values come from its
    // specification.
    v.type = metaObjStrC(annotation.childByName("THTYPE"), 0).getString(nullptr);
    return v;
}

// The thread's sizes written as numbers that no thread can have (a pitch or diameter of 0 or
// below, or no finite number): why the thread is not made, "" when each written one is sound.
// An absent size keeps its default.
mzComStringC threadSizeFault(m3dAnnotationThreadC& annotation) {
    m3dAnnotationThreadSpecificationC specification = annotation.getSpecification();
    if (!specification.hasNode()) {
        return mzComStringC();
    }
    // The first faulty size ends the check, so the reason names one size even if several are
    // wrong.
    for (const char* key : {"THPITCH", "THDIA", "THFEATDIA"}) {
        const metaTreePtrT size = specification.childByName(key);
        // An absent child is no fault; only a size that is written down is checked.
        if (size == 0) {
            continue;
        }
        int32_t found = 0;
        const double value = metaObjDoubleC(size, 0).getDouble(&found);
        // Catches text that is no number (found is 0), infinities, NaN, zero and negatives: a
        // pitch of -1.5 is refused, one of 0.5 passes.
        if (found == 0 || !std::isfinite(value) || !(value > 0.0)) {
            return "its " + quotedNodeText(size) + " is not above 0";
        }
    }
    return mzComStringC();
}

vectorC3d<double> unitVector(const vectorC3d<double>& v) {
    // setVectorLength changes its argument in place, so it works on a copy and the caller's vector
    // keeps its length.
    vectorC3d<double> unit = v;
    setVectorLength(unit, 1.0);
    return unit;
}

// What stays the same for every annotation of one feature: the NX feature whose edges are searched
// and the creation options, which are thus read once.
struct threadCallS {
    tag_t nxFeature;
    mDocumentCreationOptionsC options;
};

// One annotation's thread: answers its tag, 0 with reason set when none was made.
unsigned int threadOf(threadCallS& call, const threadValuesS& v, mzComStringC& reason) {
    // Twice the distance from A to C: with A at (0,0,0) and C at (3,4,0) that is 2 · 5 = 10. Each
    // end's search gets its own variable with this start value.
    double r1 = 2 * vectorLength(v.threadStart - v.featureStart);
    double r2 = r1;
    tag_t startEdge = findClosestEdge(call.nxFeature, v.featureStart, r1);
    tag_t endEdge = findClosestEdge(call.nxFeature, v.featureEnd, r2);
    // The thread's own end points are tried only when neither feature end point found an edge. One
    // hit is enough to go on, with the other edge left null.
    if (startEdge == NULL_TAG && endEdge == NULL_TAG) {
        startEdge = findClosestEdge(call.nxFeature, v.threadStart, r1);
        endEdge = findClosestEdge(call.nxFeature, v.threadEnd, r2);
    }
    // 1 for a thread wider than the feature it sits on, as in a hole: thread 10 over feature 8.5
    // gives 1. Equal or smaller diameters give 0.
    int32_t inner = v.threadDia > v.featureDia ? 1 : 0;
    // The builder takes the pitch as text; 14 significant digits keep 1.5 as "1.5" and finer
    // pitches without visible rounding.
    const mzComStringC pitch = mzComStringC::number(v.pitch, 'g', 14);
    double length = v.length;
    double threadDia = v.threadDia;
    double featureDia = v.featureDia;
    unsigned int thread = 0;
    // Stands when no edge was found and the builder was therefore not called, so the reason below
    // still has a code to go by.
    int32_t code = kNoCylinderFace;
    if (startEdge != NULL_TAG) {
        code = buildNativeThread(startEdge, unitVector(v.threadEnd - v.threadStart), length,
                                 threadDia, featureDia, inner, pitch, v.type, v.direction,
                                 v.threadStart, call.options, thread);
    }
    // The second attempt from the other end runs only if the first made no thread; otherwise the
    // feature would get two. Its code replaces that of the first attempt.
    if (thread == 0 && endEdge != NULL_TAG) {
        // From the end edge the thread runs backwards, hence the negated axis direction and B as
        // the start point.
        code = buildNativeThread(endEdge, negatedVector(v.axisDirection), length, threadDia,
                                 featureDia, inner, pitch, v.type, v.direction, v.threadEnd,
                                 call.options, thread);
    }
    if (thread == 0) {
        // Filled with zeros, so it reads as an empty text if NX writes nothing into it.
        char message[133] = {};
        if (code > 0) {
            (void)UF_get_translated_fail_message(code, message);
            reason = utf8ToString(message);
        } else {
            reason = "No cylinder face found.";
        }
    }
    return thread;
}

constexpr int32_t kThreadFont = 1;
constexpr int32_t kThreadLineWidth = 2;
constexpr int32_t kThreadColor = 6; // yellow

// The 2 × 9 poles (x·w, y·w, z·w, w) of the record's cylinder: rings at 0 and at the length.
void threadPoles(const ugThreadRecordS& record, double poles[18][4]) {
    // The cosine of 45°, the weight of a corner pole that makes a quadratic piece an exact quarter
    // circle. For x over the first piece (poles 1, 1, 0) the middle is (0.25 + 0.5 · 0.7071) /
    // (0.5 + 0.5 · 0.7071) = 0.7071, which lies on the unit circle.
    constexpr double kW = 0.70710678118655;
    // The poles go round a square: the even ones lie on the circle, the odd ones on the square's
    // corners. The ninth repeats the first to close the ring.
    const double xs[9] = {1, 1, 0, -1, -1, -1, 0, 1, 1};
    const double ys[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
    const double ws[9] = {1, kW, 1, kW, 1, kW, 1, kW, 1};
    const double(&m)[4][4] = record.placement;
    for (int v = 0; v < 9; ++v) {
        for (int u = 0; u < 2; ++u) {
            const double p[4] = {xs[v] * record.radius, ys[v] * record.radius,
                                 u == 0 ? 0.0 : record.length, 1.0};
            double mapped[3] = {};
            for (int c = 0; c < 3; ++c) {
                // The point is a row vector multiplied from the left, so row 3 of the placement
                // holds the translation.
                mapped[c] = p[0] * m[0][c] + p[1] * m[1][c] + p[2] * m[2][c] + p[3] * m[3][c];
            }
            // u runs fastest: v = 3, u = 1 is pole 7. The order must match the pole counts
            // drawThread passes to NX.
            double* pole = poles[v * 2 + u];
            // The coordinates are stored already multiplied by the weight, so the weight must be
            // applied after the placement, not before.
            pole[0] = mapped[0] * ws[v];
            pole[1] = mapped[1] * ws[v];
            pole[2] = mapped[2] * ws[v];
            pole[3] = ws[v];
        }
    }
}

void drawThread(const ugThreadRecordS& record) {
    const int numUPoles = 2;
    const int numVPoles = 9;
    const int orderU = 2;
    const int orderV = 3;
    // Knots number poles plus order: 2 + 2 = 4 along the axis and 9 + 3 = 12 around it.
    const double uKnots[4] = {0, 0, 1, 1};
    // The doubled inner knots split the ring into four quarter arcs that meet at the poles on the
    // circle. Changing the pole count or order means changing this table too.
    const double vKnots[12] = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
    double polesTable[18][4] = {};
    threadPoles(record, polesTable);
    const double* poles = &polesTable[0][0];
    tag_t surface = NULL_TAG;
    int kFix = 0;
    int pFix = 0;
    // clang-format off
    (void)UF_CALL_CARE(UF_MODL_create_bsurf(numUPoles, numVPoles, orderU, orderV, uKnots, vKnots, poles, &surface, &kFix, &pFix), "Unable to create thread surface.");
    // clang-format on
    (void)UF_CALL_CARE(UF_OBJ_set_font(surface, kThreadFont), "Unable to set font of thread.");
    (void)UF_CALL_CARE(UF_OBJ_set_line_width(surface, kThreadLineWidth),
                       "Unable to set thread line width.");
    (void)UF_CALL_CARE(UF_OBJ_set_color(surface, kThreadColor), "Unable to set thread color.");
}

} // namespace

unsigned int ugPartC::createNativeThread(const mzComStringC& /*text*/, const m3dFeatGenC& feature) {
    m3dFeatGenC view(feature.getNodeHandle(), 0);
    mzComStringC name;
    (void)view.getName(name);
    tagEntryS entry;
    // Without a built NX feature under this name there are no edges to put a thread on, so nothing
    // is done and no warning is given.
    if (findFeatureTags(name, entry) == 0 || entry.tags.count() == 0 || entry.tags.at(0) == 0) {
        return 0;
    }
    m3dAnnotationSetThreadC threads = view.getThreadAnnotationSet();
    if (threads.count() == 0) {
        return 0;
    }
    // Edges are searched on the first tag recorded for the feature, the one checked above.
    threadCallS call{entry.tags.at(0), readCreationOptions(static_cast<mDocumentC&>(*this))};
    const mzComStringC source =
        "Geometry engine; part '" + static_cast<mDocumentC&>(*this).getName(-1) + "'";
    unsigned int result = 0;
    // A failed annotation is warned about and the loop goes on. Each pass overwrites result, so
    // the return value belongs to the last annotation.
    for (int32_t i = 0; i < threads.count(); ++i) {
        m3dAnnotationThreadC annotation(threads.getAnnotation(i).getNodeHandle(), 0);
        mzComStringC reason = threadSizeFault(annotation);
        if (!reason.isEmpty()) {
            // Refused whole: what it holds is told with it, not as read by nothing.
            nodeReads::markTold(annotation.getNodeHandle());
        }
        result = reason.isEmpty() ? threadOf(call, readThread(annotation), reason) : 0;
        if (result != 0) {
            // Records the thread under the feature it belongs to, beside the feature's own tags.
            addFeatureTag(result, view);
        } else {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, source,
                                "Failed to build thread on feature '" + name + "': " + reason +
                                    KivoCadXchg::creationPlaceLine());
        }
    }
    return result;
}

// Draws one surface per collected record, in their order. The records stay in place, so a second
// call would draw them again.
void ugPartC::buildThreads() {
    for (uint64_t i = 0; i < threadRecords.count(); ++i) {
        drawThread(threadRecords.at(i));
    }
}
