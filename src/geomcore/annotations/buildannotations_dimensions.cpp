// The PMI dimensions of a custom-dimension set: each custom dimension's views gathered into the
// three pairs of opposite standard views, and one NX dimension built per pair it is shown in.
#include "geomcore/annotations/buildannotations.h"

#include "geomcore/annotations/internal/pmiDimensionSlotS.h"

#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/m3dAnnotationCustomDimP2PC.h"
#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/nodeReadRecord.h"

#include "runtime/com/traceFrameC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/ViewCollection.h"

namespace {

using annotationSteps::pmiDimensionSlotS;

constexpr int32_t kPairCount = 3;
// The NX views of each pair, in the order they are appended.
const char* const kPairViews[kPairCount][2] = {
    {"TOP", "BOTTOM"},
    {"RIGHT", "LEFT"},
    {"FRONT", "BACK"},
};
// The pair whose views look at the part from the side.
constexpr int32_t kSidePair = 1;

const char* const kTypeKey = "ANNOCUSTDIMTYPE";
const char* const kViewNumberKey = "VIEWNR";
const char* const kViewTextKey = "VIEWTEXT";
const char* const kViewAlignKey = "VIEWTEXTALIGN";

// The dimension's type text; an empty one is "vertical", also for the side exchange.
mzComStringC typeOf(m3dAnnotationCustomDimP2PC& dimension) {
    const mzComStringC type =
        metaObjStrC(dimension.childNamedAt(mzComStringC(kTypeKey)), 0).getString();
    return type.isEmpty() ? mzComStringC("vertical") : type;
}

// Seen from the side, a vertical distance is a horizontal one and the other way round.
mzComStringC sideType(const mzComStringC& type) {
    const mzComStringC lower = type.toLower();
    if (lower == mzComStringC("vertical")) {
        return mzComStringC("horizontal");
    }
    if (lower == mzComStringC("horizontal")) {
        return mzComStringC("vertical");
    }
    return type;
}

// The POINT3D of the index-th reference point; (0, 0, 0) when it is missing or malformed.
vec3d referencePoint(m3dAnnotationCustomDimRefPointListC& points, int32_t index) {
    if (index >= points.count()) {
        return vec3d();
    }
    const m3dAnnotationCustomDimRefPointC point = points.at(index);
    return mObjPoint3dC(point.childNamedAt(mObjPoint3dC::keyword()), 0).getPoint();
}

void fillSlot(pmiDimensionSlotS& slot, m3dAnnotationCustomDimViewC& view,
              m3dAnnotationCustomDimRefPointListC& points, int32_t k) {
    slot.firstPoint = referencePoint(points, 2 * k);
    slot.secondPoint = referencePoint(points, 2 * k + 1);
    slot.textPosition =
        mObjPoint3dC(view.childNamedAt(mObjAnnotationCustomDimViewTextPosC::keyword()), 0)
            .getPoint();
    slot.text = metaObjStrC(view.childNamedAt(mzComStringC(kViewTextKey)), 0).getString();
    slot.alignment = metaObjIntC(view.childNamedAt(mzComStringC(kViewAlignKey)), 0).getInt();
}

// A view of a pair whose first view made the pair's dimension adds nothing: it and its two
// reference points are counted as told, not as nodes nothing reads.
void passOverRepeatedView(m3dAnnotationCustomDimViewC& view,
                          m3dAnnotationCustomDimRefPointListC& points, int32_t k) {
    nodeReads::markTold(view.getNodeHandle());
    for (int32_t index = 2 * k; index < 2 * k + 2 && index < points.count(); ++index) {
        nodeReads::markTold(points.at(index).getNodeHandle());
    }
}

// A view or dimension that shows no dimension: told at its place, with what it holds.
void warnNoDimension(NXOpen::Part& work, metaTreePtrT node, const mzComStringC& why) {
    nodeReads::markTold(node);
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost,
                        "Geometry engine; part '" + NXStr2Str(work.Leaf()) + "'",
                        why + "\n" + build3dSteps::currentModelPlace(node));
}

// Gathers the views of the dimension into the slots; true when one of them is a side view.
bool gatherViews(NXOpen::Part& work, m3dAnnotationCustomDimP2PC& dimension,
                 pmiDimensionSlotS (&slots)[kPairCount]) {
    m3dAnnotationCustomDimRefPointListC points = dimension.getRefPoints();
    m3dAnnotationCustomDimViewListC views = dimension.getViews();
    bool fromSide = false;
    const int32_t count = views.count();
    for (int32_t k = 0; k < count; ++k) {
        m3dAnnotationCustomDimViewC view = views.at(k);
        if (view.hasChildNamed(mzComStringC(kViewNumberKey)) == 0) {
            passOverRepeatedView(view, points, k);
            warnNoDimension(work, view.getNodeHandle(),
                            "A view of a custom dimension has no VIEWNR: no dimension is shown "
                            "for it");
            continue;
        }
        const int32_t number = view.getViewNumber();
        // -1 joins 0 and 1: the pair index rounds toward zero.
        const int32_t pair = number / 2;
        if (pair < 0 || pair >= kPairCount) {
            throw errorC("Unsupported view number: " + mzComStringC::number(number));
        }
        pmiDimensionSlotS& slot = slots[pair];
        for (const char* name : kPairViews[pair]) {
            slot.views.push_back(work.Views()->FindObject(Str2NXStr(mzComStringC(name))));
        }
        fromSide = fromSide || pair == kSidePair;
        if (slot.alignment == -1) {
            fillSlot(slot, view, points, k);
        } else {
            passOverRepeatedView(view, points, k);
        }
    }
    return fromSide;
}

void buildCustomDimension(NXOpen::Part& work, m3dAnnotationCustomDimP2PC& dimension) {
    mzComStringC type = typeOf(dimension);
    pmiDimensionSlotS slots[kPairCount];
    if (gatherViews(work, dimension, slots)) {
        type = sideType(type);
    }
    bool made = false;
    for (const pmiDimensionSlotS& slot : slots) {
        if (slot.alignment != -1) {
            annotationSteps::buildPmiDimension(work, slot, type);
            made = true;
        }
    }
    if (made) {
        return;
    }
    // A view without VIEWNR was told as such, and what the dimension holds goes with it; a
    // dimension without any view is told here.
    if (dimension.getViews().count() == 0) {
        warnNoDimension(work, dimension.getNodeHandle(),
                        "A custom dimension has no view (ANNOCUSTDIMVIEW): it makes no dimension");
    }
    nodeReads::markTold(dimension.getNodeHandle());
}

int32_t buildCustomDimensions(m3dAnnotationSetCustomDimC& dimSet) {
    NXOpen::Part* work = NXOpen::Session::GetSession()->Parts()->Work();
    if (work == nullptr) {
        throw errorC(mzComStringC("Custom dimensions need a work part"));
    }
    const int32_t count = dimSet.count();
    for (int32_t i = 0; i < count; ++i) {
        m3dAnnotationCustomDimP2PC dimension(dimSet.getAnnotation(i).getNodeHandle(), 0);
        buildCustomDimension(*work, dimension);
    }
    return count;
}

} // namespace

int32_t createAnnotationsForWorkPart(m3dAnnotationSetCustomDimC dimSet) {
    return MZ_TRACED_FRAME("createAnnotationsForWorkPart(dimSet)", buildCustomDimensions(dimSet));
}
