// Graph controls with their motion profiles (cam profiles): the profile's elements are the
// points of the values text, each with the slopes of the segments before and after it.
#include "geomcore/assembly/mcd/mcdControls.h"
#include "geomcore/assembly/mcd/mcdSupport.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Mechatronics/PhysicsManager.h"

#include <algorithm>

namespace {

namespace Mechatronics = NXOpen::Mechatronics;

// Builds a graph control that follows a position control, together with the motion profile it
// plays. The public function hands over to graphControlBody, which sets up the control's builder,
// has commitMotionProfile create the profile from the values text, and links the two before
// committing the control. The text is walked once from front to back, and a point is written only
// when its successor is known, because each element needs the slope on both sides. Both objects
// share one base name and one choice of slave unit.
constexpr int kMasterBaseTime = 0;
constexpr int kMasterUnitSeconds = 2;
constexpr int kCyclicType = 2;
constexpr int kSlaveUnitLinear = 0;
constexpr int kSlaveUnitAngular = 1;

// The next point of the values text, consumed from its front.
struct profilePointS {
    double master = 0.0;
    double slave = 0.0;
};

// Consumes one point, so repeated calls advance through the caller's text: "0,0;1,90" yields 0 and
// 0 and leaves "1,90" for the next call.
profilePointS takePoint(mzComStringC& values) {
    profilePointS point;
    point.master = values.splitFirst(mzComStringC(",")).toDouble();
    point.slave = values.splitFirst(mzComStringC(";")).toDouble();
    return point;
}

// The profile's walk: the last point kept, the slope into it and the slave range so far.
struct profileWalkS {
    profilePointS previous;
    double rise = 0.0;
    // Starts at 1, not 0, so that the first element's incoming slope is 0 / 1 = 0 instead of the
    // undefined 0 / 0.
    double run = 1.0;
    double slaveMin = 0.0;
    double slaveMax = 0.0;
};

// Writes the point held in the walk, not the one just read; the caller supplies the outgoing slope
// because it depends on the point after it.
void addElement(Mechatronics::MotionProfileBuilder& profile, NXOpen::Part& work,
                const profileWalkS& walk, double slopeOut) {
    profile.AddElement(&work, "", walk.previous.master, walk.previous.slave, walk.rise / walk.run,
                       slopeOut, 0.0, 0.0, false, true, true);
}

// For "0,0;1,90;2,90" the elements are (0,0) with slopes 0 and 90, (1,90) with 90 and 0, and
// (2,90) with 0 and 0; the master range is 0 to 2 and the slave range 0 to 90. The text is taken
// by value because reading it uses it up.
void addElements(Mechatronics::MotionProfileBuilder& profile, NXOpen::Part& work,
                 mzComStringC values, const mzComStringC& controlName) {
    profileWalkS walk;
    walk.previous = takePoint(values);
    profile.MasterMinimum()->SetValue(walk.previous.master);
    walk.slaveMin = walk.slaveMax = walk.previous.slave;
    while (!values.isEmpty()) {
        const profilePointS point = takePoint(values);
        const double run = point.master - walk.previous.master;
        if (run == 0.0) {
            // No slope without a run: NX would be given an infinite or undefined value.
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Geometry engine",
                                "Skipped a profile segment with equal master values in graph "
                                "control '" +
                                    controlName + "'");
            // The walk stays untouched, so the next slope runs from the last kept point and the
            // skipped slave value does not widen the range. In "0,0;1,90;1,50;2,90" the point 1,50
            // is dropped and the last segment goes from 90 to 90.
            continue;
        }
        const double rise = point.slave - walk.previous.slave;
        // Must come before the walk is updated below, since it still needs the previous point and
        // the slope into it.
        addElement(profile, work, walk, rise / run);
        walk.slaveMin = std::min(walk.slaveMin, point.slave);
        walk.slaveMax = std::max(walk.slaveMax, point.slave);
        walk.rise = rise;
        walk.run = run;
        walk.previous = point;
    }
    // The loop always leaves the last kept point unwritten; it ends the profile with an outgoing
    // slope of 0.
    addElement(profile, work, walk, 0.0);
    // The master limits are those of the first and last kept points, not a computed minimum and
    // maximum, so the text has to list its points in ascending master order.
    profile.MasterMaximum()->SetValue(walk.previous.master);
    profile.SlaveMinimum()->SetValue(walk.slaveMin);
    profile.SlaveMaximum()->SetValue(walk.slaveMax);
}

NXOpen::NXObject* commitMotionProfile(NXOpen::Part& work, const mzComStringC& base,
                                      const mzComStringC& values, bool isLinearMotion,
                                      const mzComStringC& controlName) {
    mcdBuilderScopeT<Mechatronics::MotionProfileBuilder> profile(
        work.PhysicsManager()->MotionProfiles()->CreateMotionProfileBuilder(nullptr));
    profile->SetMasterUnit(kMasterUnitSeconds);
    profile->SetCyclicType(kCyclicType);
    profile->SetSlaveUnit(isLinearMotion ? kSlaveUnitLinear : kSlaveUnitAngular);
    addElements(*profile.get(), work, values, controlName);
    profile->SetName(Str2NXStr("MP_" + base));
    return profile->Commit();
}

NXOpen::NXObject* graphControlBody(NXOpen::NXObject* positionControl, const mzComStringC& opName,
                                   const mzComStringC& opValues, bool isLinearMotion,
                                   NXOpen::NXObject** motionProfile) {
    NXOpen::Part* work = mcdWorkPart();
    if (work == nullptr) {
        return nullptr;
    }
    mcdBuilderScopeT<Mechatronics::GraphControlBuilder> builder(
        work->PhysicsManager()->GraphControls()->CreateGraphControlBuilder(nullptr));
    builder->InitialTime()->SetRightHandSide("0");
    builder->SlaveOffset()->SetRightHandSide("0");
    builder->MasterScaleFactor()->SetRightHandSide("1");
    builder->SlaveScaleFactor()->SetRightHandSide("1");
    const mzComStringC base =
        opName.isEmpty()
            ? NXStr2Str(positionControl != nullptr ? positionControl->Name() : NXOpen::NXString())
            : makeNXIdentifier(opName);
    const mzComStringC name = "EC_" + base;
    builder->SetName(Str2NXStr(name));
    builder->SetMasterBaseType(kMasterBaseTime);
    builder->SetMasterUnit(kMasterUnitSeconds);
    builder->SelectAxisControl()->SetValue(positionControl);
    // Has to match the slave unit commitMotionProfile gives the profile, which is why both derive
    // it from the same flag.
    builder->SetSlaveUnit(isLinearMotion ? kSlaveUnitLinear : kSlaveUnitAngular);
    // The profile is committed first because the control's builder needs the finished object to
    // refer to. The control's name is passed along only for the text of the skip warning.
    NXOpen::NXObject* profile = commitMotionProfile(*work, base, opValues, isLinearMotion, name);
    builder->SetMotionProfile(profile);
    NXOpen::NXObject* graph = builder->Commit();
    // Reached only after the control is committed: if NX throws earlier, or there is no work part,
    // the caller's pointer keeps its old value.
    if (motionProfile != nullptr) {
        *motionProfile = profile;
    }
    return graph;
}

} // namespace

NXOpen::NXObject* CreateGraphControl(NXOpen::NXObject* positionControl, mzComStringC opName,
                                     mzComStringC opValues, bool isLinearMotion,
                                     NXOpen::NXObject** motionProfile) {
    return UG_PUBLIC_FUNCTION(
        "CreateGraphControl(positionControl, opName, opValues, isLinearMotion)",
        graphControlBody(positionControl, opName, opValues, isLinearMotion, motionProfile));
}
