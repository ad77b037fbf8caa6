// Position controls, Gantt operations and signal adapters of the joints of an assembly.
#include "geomcore/assembly/mcd/mcdControls.h"
#include "geomcore/assembly/mcd/mcdNames.h"
#include "geomcore/assembly/mcd/mcdSupport.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Mechatronics/PhysicsManager.h"
#include "NXOpen/NXException.h"

#include <cfloat>
#include <cmath>

namespace {

namespace Mechatronics = NXOpen::Mechatronics;

// Makes the NX mechatronics objects that drive a joint: position controls, Gantt operations, and
// signal adapters that switch a control's target or enable a graph. Each is set up through a
// builder from the work part's managers, held in a scope object and committed, and the committed
// object is the answer. Names are chained, so order matters: a control is named after its joint,
// and operations and adapters after their control. The joint must therefore exist and bear its
// name before the control is made, and the control before the rest.
constexpr int kAngularPath = 3;
constexpr int kPositionProperty = 3000;
constexpr int kGraphEnableProperty = 5000;
constexpr int kSignalId = 1001;
constexpr int kSpeedPropertyId = 1;
constexpr int kPositionPropertyId = 2;
constexpr int kAccelerationPropertyId = 5;

// A null object gives an empty name, so the names built from it shrink to their prefix instead of
// failing.
mzComStringC nameOf(const NXOpen::NXObject* object) {
    return object != nullptr ? NXStr2Str(object->Name()) : mzComStringC();
}

// Fetched anew for each object, since the work part belongs to the session; the caller gets a
// reference that cannot be null.
NXOpen::Part& workPartOrThrow() {
    NXOpen::Part* work = mcdWorkPart();
    if (work == nullptr) {
        throw makeErrorLocationText(mzComStringC("NX has no work part for mechatronics objects"),
                                    __FILE__, __LINE__);
    }
    return *work;
}

// The target is where the axis goes when no signal redirects it; wireAxis passes the axis's start
// value here and again as the adapter's Else value.
NXOpen::NXObject* positionControlBody(NXOpen::NXObject* theJoint, mcdControlTypeE controlType,
                                      double maxaccel, double maxdecel, double speed,
                                      double targetDistance) {
    NXOpen::Part& work = workPartOrThrow();
    mcdBuilderScopeT<Mechatronics::PositionControlBuilder> builder(
        work.PhysicsManager()->PositionControls()->CreatePositionControlBuilder(nullptr));
    builder->SetAxisType(static_cast<int>(controlType));
    builder->Speed()->SetValue(speed);
    builder->Destination()->SetValue(targetDistance);
    // Acceleration limits are used as soon as either one is non-zero. The magnitudes are added so
    // that opposite signs cannot cancel: 500 and -500 give 1000, not 0. With both at 0 the limits
    // are switched off, though the zeros are still written.
    builder->SetUseAcceleration(std::fabs(maxaccel) + std::fabs(maxdecel) > DBL_EPSILON);
    builder->MaxAcceleration()->SetValue(maxaccel);
    builder->MaxDeceleration()->SetValue(maxdecel);
    mzComStringC name;
    if (controlType == mcdControlTypeE::Linear) {
        // A cylindrical joint gets a linear and an angular control on the same joint; the prefix
        // keeps their names apart, and with them the signal names derived from them.
        name = "Lin_" + nameOf(theJoint);
    } else {
        // The path option is set for rotary controls only; a linear one keeps the builder's
        // default.
        builder->SetAngularPath(kAngularPath);
        name = "Ang_" + nameOf(theJoint);
    }
    builder->SetName(Str2NXStr(name));
    builder->SetAxisJoint(theJoint);
    return builder->Commit();
}

// Gives a parameter with id and name but no value. The caller still has to set the value and
// append it to the operation's parameter list, or it has no effect.
Mechatronics::GanttOperationParameterBuilder* ganttParameter(Mechatronics::GanttCollection& gantt,
                                                             int id, const char* name) {
    Mechatronics::GanttOperationParameterBuilder* parameter =
        gantt.CreateGanttOperationParameterBuilder();
    parameter->SetPropertyId(id);
    parameter->SetParameterName(name);
    return parameter;
}

// The start value is not passed on: an operation knows its speed and its end position, so the
// start shows only in the speed worked out by the caller.
NXOpen::NXObject* commitGanttOperation(NXOpen::Part& work, NXOpen::NXObject* positionControl,
                                       double startTime, double duration, double speed,
                                       double endValue) {
    Mechatronics::GanttCollection* gantt = work.GanttCollection();
    mcdBuilderScopeT<Mechatronics::GanttOperationBuilder> builder(
        gantt->CreateGanttOperationBuilder(nullptr));
    builder->SetStartTime(startTime);
    builder->SetDuration(duration);
    builder->SetContext(&work);
    builder->SetPhysics(positionControl);
    builder->SetOperationID("");
    builder->SetParentID("Root");
    // Operations on one control all get the same name; their start times tell them apart.
    builder->SetOperationName(Str2NXStr("OP_" + nameOf(positionControl)));
    Mechatronics::GanttOperationParameterBuilder* speedParameter =
        ganttParameter(*gantt, kSpeedPropertyId, "speed");
    builder->SetOperationTypes(0);
    // Parameter values are given as text, so numbers pass through mcdNumberText first.
    speedParameter->SetParameterValue(Str2NXStr(mcdNumberText(speed)));
    builder->ParameterList()->Append(speedParameter);
    Mechatronics::GanttOperationParameterBuilder* position =
        ganttParameter(*gantt, kPositionPropertyId, "position");
    position->SetParameterValue(Str2NXStr(mcdNumberText(endValue)));
    builder->ParameterList()->Append(position);
    Mechatronics::GanttOperationParameterBuilder* acceleration =
        ganttParameter(*gantt, kAccelerationPropertyId, "acceleration");
    // A keyword in place of a number: the acceleration is left to NX, not taken from the control's
    // limits.
    acceleration->SetParameterValue("Auto Calculate");
    builder->ParameterList()->Append(acceleration);
    return builder->Commit();
}

NXOpen::NXObject* ganttOperationBody(NXOpen::NXObject* positionControl, double startTime,
                                     double startValue, double endTime, double endValue) {
    // The speed is the mean over the interval: from 10 at time 2 to 50 at time 4, the duration is
    // 2 and the speed 20. The division below needs the zero test that follows.
    const double duration = endTime - startTime;
    const mzComStringC control = nameOf(positionControl);
    if (duration == 0.0) {
        // A speed over no time cannot be given to NX.
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Geometry engine",
                            "Skipped a Gantt operation of zero duration on control object '" +
                                control + "'");
        return nullptr;
    }
    NXOpen::Part& work = workPartOrThrow();
    // An NXException is turned into an error that names the control, so the message tells which
    // axis failed. Other exceptions pass through unchanged.
    try {
        return commitGanttOperation(work, positionControl, startTime, duration,
                                    (endValue - startValue) / duration, endValue);
    } catch (const NXOpen::NXException& error) {
        throw makeErrorLocationText("Unable to create an MCD Gantt operation on control object '" +
                                        control + "': " + utf8ToString(error.Message()),
                                    __FILE__, __LINE__);
    }
}

// One adapter with one parameter record and one signal record.
NXOpen::NXObject* commitSignalAdapter(const mzComStringC& name,
                                      const Mechatronics::SignalAdapterBuilder::ParameterData& p,
                                      const Mechatronics::SignalAdapterBuilder::SignalData& s) {
    // Shared by both adapter kinds; they differ only in the names and the two records they pass
    // in.
    NXOpen::Part& work = workPartOrThrow();
    mcdBuilderScopeT<Mechatronics::SignalAdapterBuilder> builder(
        work.PhysicsManager()->SignalAdapters()->CreateSignalAdapterBuilder(nullptr));
    builder->SetName(Str2NXStr(name));
    builder->SetParameterData({p});
    // The highest id equals the id of the one signal in the list, since both use the same
    // constant. An adapter with more signals would need a higher maximum.
    builder->SetMaxSignalId(kSignalId);
    builder->SetSignalData({s});
    return builder->Commit();
}

} // namespace

NXOpen::NXObject* createPositionControl(NXOpen::NXObject* theJoint, mcdControlTypeE controlType,
                                        double maxaccel, double maxdecel, double speed,
                                        double targetDistance) {
    return UG_PUBLIC_FUNCTION(
        "createPositionControl(theJoint, controlType, maxaccel, maxdecel, speed, targetDistance)",
        positionControlBody(theJoint, controlType, maxaccel, maxdecel, speed, targetDistance));
}

// Answers null when the duration is zero, after a warning, so a caller that goes through a profile
// can carry on with the next point.
NXOpen::NXObject* CreateGanttOperation(NXOpen::NXObject* positionControl, double startTime,
                                       double startValue, double endTime, double endValue) {
    return UG_PUBLIC_FUNCTION(
        "CreateGanttOperation(positionControl, startTime, startValue, endTime, endValue)",
        ganttOperationBody(positionControl, startTime, startValue, endTime, endValue));
}

// The two positions are the resting target and the one reached while the signal is on. For a
// control named Ang_J1 with 0 and 90 the formula reads: If (SIG_Ang_J1_Activate) Then (90) Else
// (0).
NXOpen::NXObject* createPositionSignalAdapter(NXOpen::NXObject* control, double position,
                                              double secondPosition, bool isLinear) {
    const mzComStringC name = nameOf(control);
    const mzComStringC signal = "SIG_" + name + "_Activate";
    Mechatronics::SignalAdapterBuilder::ParameterData parameter;
    parameter.Name = isLinear ? "LinMovPos" : "AngMovPos";
    parameter.ParameterObject = control;
    parameter.Property = kPositionProperty;
    // While the signal is on, the control moves to the second position.
    parameter.Formula = Str2NXStr("If (" + signal + ") Then (" + mcdNumberText(secondPosition) +
                                  ") Else (" + mcdNumberText(position) + ")");
    Mechatronics::SignalAdapterBuilder::SignalData data;
    // Must be the very name used in the formula, which finds its signal by name; both come from
    // the same variable for that reason.
    data.Name = Str2NXStr(signal);
    data.First = 0;
    data.Second = 1;
    data.Flag = false;
    data.SignalId = kSignalId;
    return commitSignalAdapter("Signals_" + name, parameter, data);
}

// Needs an existing graph control, which addGraphControls checks before calling. The formula is
// just the signal's name, so the enable property follows the signal directly, with no If and no
// second value.
NXOpen::NXObject* createGraphSignalAdapter(NXOpen::NXObject* graphControl) {
    const mzComStringC name = nameOf(graphControl);
    Mechatronics::SignalAdapterBuilder::ParameterData parameter;
    parameter.Name = "MP_enable";
    parameter.ParameterObject = graphControl;
    parameter.Property = kGraphEnableProperty;
    parameter.Formula = Str2NXStr("SIG_" + name);
    Mechatronics::SignalAdapterBuilder::SignalData data;
    // Built the same way as the formula above; a change to one without the other would leave the
    // formula naming a signal the adapter does not have.
    data.Name = Str2NXStr("SIG_" + name);
    data.First = 0;
    data.Second = 0;
    data.Flag = true;
    data.SignalId = kSignalId;
    return commitSignalAdapter("SignalsMP_" + name, parameter, data);
}
