// createDrilling: one neutral drilling as one NX hole, or the request for its simple feature
// (see ugdrilling.h).
#include "vormlib/ugdrilling.h"

#include "vormlib/internal/holeParameters.h"
#include "vormlib/uggeomtools.h"
#include "vormlib/uglayer.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/m3dAnnotationSetThreadC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/HolePackageBuilder.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf_modl.h"
#include "uf_undo.h"

namespace {

using Hole = NXOpen::Features::HolePackageBuilder;

// The call's undo mark: set on entry, deleted on every way out; undo() takes the part back to
// it first.
class drillingMarkC {
public:
    drillingMarkC() { (void)UF_UNDO_set_mark(UF_UNDO_visible, nullptr, &m_mark); }
    ~drillingMarkC() {
        if (m_mark != 0) {
            (void)UF_UNDO_delete_mark(m_mark, nullptr);
        }
    }
    drillingMarkC(const drillingMarkC&) = delete;
    drillingMarkC& operator=(const drillingMarkC&) = delete;
    void undo() const {
        if (m_mark != 0) {
            (void)UF_UNDO_undo_to_mark(m_mark, nullptr);
        }
    }

private:
    UF_UNDO_mark_id_t m_mark = 0;
};

// The hole builder, destroyed however the build ends.
class holeBuilderC {
public:
    explicit holeBuilderC(NXOpen::Part& part)
        : m_builder(part.Features()->CreateHolePackageBuilder(nullptr)) {}
    ~holeBuilderC() { m_builder->Destroy(); }
    holeBuilderC(const holeBuilderC&) = delete;
    holeBuilderC& operator=(const holeBuilderC&) = delete;
    Hole& operator*() const { return *m_builder; }

private:
    Hole* m_builder;
};

struct drillingCallS {
    ugPartC& part;
    m3dFeatDrillingC& drilling;
    mzComStringC name;
    mzComStringC source; // "Geometry engine; part '<part NAME>'"
};

// A drilling shaped only at its exit starts there instead.
void invertExitOnly(m3dFeatDrillingC& drilling) {
    const bool exitShaped =
        (drilling.hasEndCounterboreDepth() &&
         holeValuePresent(drilling.getEndCounterboreDepth())) ||
        (drilling.hasEndCountersinkDepth() && holeValuePresent(drilling.getEndCountersinkDepth()));
    const double startShape =
        drilling.getSinkAngle() +
        (drilling.hasCounterboreDepth() ? drilling.getCounterboreDepth() : 0.0) +
        (drilling.hasCountersinkDepth() ? drilling.getCountersinkDepth() : 0.0);
    if (exitShaped && startShape < m3dFeatDrillingC::kPresentValue) {
        drilling.reverse();
    }
}

// The hole cuts the body every cut of the part cuts, unless the caller names one.
NXOpen::Body* targetOf(NXOpen::Body* targetBody, NXOpen::Part& workPart, const ugPartC& part) {
    return targetBody != nullptr ? targetBody : featureTargetBody(&workPart, &part);
}

// The hole, or null: NX's exception is a level-0 warning and its code goes to retVal.
NXOpen::Features::Feature* buildHole(const drillingCallS& call, NXOpen::Part& workPart,
                                     const holeValuesS& values, double depth, NXOpen::Body* target,
                                     int32_t& retVal) {
    double tolerance = 0.0;
    (void)UF_MODL_ask_distance_tolerance(&tolerance);
    try {
        const holeBuilderC builder(workPart);
        setHoleForm(*builder, values, depth);
        return commitHole(workPart, *builder, values, target, tolerance);
    } catch (const NXOpen::NXException& failure) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, call.source + ", feature: " + call.name,
                            utf8ToString(failure.Message()) + KivoCadXchg::creationPlaceLine());
        retVal = failure.ErrorCode();
    }
    return nullptr;
}

// The last entry of the update status report, when it names the new hole.
bool isBroken(NXOpen::Part& workPart, NXOpen::Features::Feature& hole,
              NXOpen::UpdateStatusEntry& entry) {
    const std::vector<NXOpen::UpdateStatusEntry> report = workPart.GetUpdateStatusReport();
    if (report.empty() || report.back().Feature == nullptr) {
        return false;
    }
    entry = report.back();
    return entry.Feature->GetFeatureName().str() == hole.GetFeatureName().str();
}

// The drilling is to be built as its simple feature: the part goes back to the mark.
NXOpen::Features::Feature* giveUp(const drillingMarkC& mark, int32_t& retVal) {
    mark.undo();
    retVal = 2;
    return nullptr;
}

NXOpen::Features::Feature* reportFailure(const drillingCallS& call, const drillingMarkC& mark,
                                         int32_t& retVal) {
    const mzComStringC message = "Unable to convert " + call.name +
                                 " into a true drilling, attempting to translate to a simple "
                                 "feature";
    MZ_CREATION_LOSS(KivoCadXchg::warnLevelDegraded, call.source,
                     message + KivoCadXchg::creationPlaceLine());
    if (retVal != kHolePositionOffBody) {
        traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, false, "retVal", kLogLevelTrace);
        const std::string text = message.toUtf8();
        (void)reportUfError(__FILE__, __PRETTY_FUNCTION__, __LINE__, text.c_str(), retVal, 1);
    }
    return giveUp(mark, retVal);
}

void threadTheHole(const drillingCallS& call, NXOpen::Features::Feature& hole);

NXOpen::Features::Feature* createDrillingBody(ugPartC& ugInsPart, m3dFeatDrillingC& drilling,
                                              NXOpen::Body* targetBody, int32_t& retVal) {
    const drillingMarkC mark;
    mzComStringC name;
    (void)drilling.getName(name);
    drillingCallS call{ugInsPart, drilling, name,
                       "Geometry engine; part '" + static_cast<mDocumentC&>(ugInsPart).getName(-1) +
                           "'"};
    invertExitOnly(drilling);
    MZ_LOG_TRACE("Drilling: " + name);
    if (!drilling.isTrueDrilling()) {
        retVal = 2;
        return nullptr;
    }
    const holeValuesS values = readHoleValues(drilling);
    const double depth = holeDepth(values);
    // A drill point as high as the hole leaves no cylinder to drill: the simple feature.
    if (!(depth > 0.0)) {
        retVal = 2;
        return nullptr;
    }
    NXOpen::Part* workPart = NXOpen::Session::GetSession()->Parts()->Work();
    if (workPart == nullptr) {
        retVal = 2;
        return nullptr;
    }
    NXOpen::Features::Feature* hole = buildHole(call, *workPart, values, depth,
                                                targetOf(targetBody, *workPart, ugInsPart), retVal);
    NXOpen::UpdateStatusEntry entry;
    if (hole != nullptr && isBroken(*workPart, *hole, entry)) {
        MZ_CREATION_LOSS(KivoCadXchg::warnLevelDegraded, call.source,
                         "Unable to convert " + name + " into a true drilling (" +
                             utf8ToString(entry.Text1.GetUTF8Text()) + ": " +
                             utf8ToString(entry.Text2.GetUTF8Text()) +
                             "), attempting to translate to a simple feature" +
                             KivoCadXchg::creationPlaceLine());
        return giveUp(mark, retVal);
    }
    if (retVal != 0) {
        return reportFailure(call, mark, retVal);
    }
    if (hole == nullptr) {
        return nullptr;
    }
    hole->SetName(makeNXObjectName(name));
    if (drilling.getThreadAnnotationSet().count() > 0) {
        threadTheHole(call, *hole);
    }
    return hole;
}

// The hole recorded under the drilling and its native thread made on the thread layer.
void threadTheHole(const drillingCallS& call, NXOpen::Features::Feature& hole) {
    mDocumentCreationOptionSettingsC settings =
        readCreationOptions(static_cast<mDocumentC&>(call.part)).getSettings();
    const ugSaveLayerC layer(mzComStringC("thread"), settings);
    call.part.addFeatureTag(hole.Tag(), call.drilling);
    (void)call.part.createNativeThread(call.name, call.drilling);
}

} // namespace

NXOpen::Features::Feature* createDrilling(ugPartC& ugInsPart, m3dFeatDrillingC drilling,
                                          NXOpen::Body* targetBody, int32_t& retVal) {
    return UG_PUBLIC_FUNCTION("createDrilling(ugInsPart, drilling, targetBody, retVal)",
                              createDrillingBody(ugInsPart, drilling, targetBody, retVal));
}
