// The objects that drive a joint of an assembly's mechatronics model: position controls, graph
// controls with their motion profiles (cam profiles), Gantt operations and the signal adapters
// that switch them; all made in NX's work part and named after the joint or control they serve.
#pragma once

#include "runtime/com/mzComStringC.h"

namespace NXOpen {
class NXObject;
}

/// Control types of a position control (NX's PositionControlBuilder axis types).
enum class mcdControlTypeE : int { Angular = 0, Linear = 1 };

/// A position control on the joint's axis: "Lin_" / "Ang_" + the joint's name, speed and
/// destination, acceleration used when maxaccel or maxdecel is not 0. NX failures throw
/// NXException.
NXOpen::NXObject* createPositionControl(NXOpen::NXObject* theJoint, mcdControlTypeE controlType,
                                        double maxaccel, double maxdecel, double speed,
                                        double targetDistance);
/// A graph control "EC_" + B following the position control, with its motion profile "MP_" + B
/// made from the values text ("master,slave;master,slave..."); B is makeNXIdentifier(opName),
/// or the control's name when opName is empty. A point with the master value of the point before
/// it is skipped with a level-50 warning naming the graph control (its slope has no run). The
/// motion profile is written to *motionProfile when given. NX failures throw NXException.
NXOpen::NXObject* CreateGraphControl(NXOpen::NXObject* positionControl, mzComStringC opName,
                                     mzComStringC opValues, bool isLinearMotion,
                                     NXOpen::NXObject** motionProfile = nullptr);
/// A Gantt operation "OP_" + the control's name from (startTime, startValue) to (endTime,
/// endValue) with its speed, position and acceleration parameters. Null, after a level-50
/// warning naming the control, when the duration is 0 (no speed can be given). NX's failure
/// throws errorC "Unable to create an MCD Gantt operation on control object '<name>': <NX's
/// message>" with its location.
NXOpen::NXObject* CreateGanttOperation(NXOpen::NXObject* positionControl, double startTime,
                                       double startValue, double endTime, double endValue);
/// A signal adapter "Signals_" + the control's name that moves the control to secondPosition
/// while its signal "SIG_<control>_Activate" is on, else to position. NX failures throw.
NXOpen::NXObject* createPositionSignalAdapter(NXOpen::NXObject* control, double position,
                                              double secondPosition, bool isLinear);
/// A signal adapter "SignalsMP_" + the graph control's name that enables the graph control on
/// the signal "SIG_" + its name. NX failures throw.
NXOpen::NXObject* createGraphSignalAdapter(NXOpen::NXObject* graphControl);
