// What a group of mates between the same two connection points says about the joint to make:
// the joint's translation along and rotation about the points' z axis, and the simulation data
// (motion parameters and motion profiles) the mates carry for each.
#pragma once

#include "geomcore/assembly/mcd/mcdJoints.h"

#include "model/m3d/m3dMateC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <vector>

/// One motion profile of an axis: its description, its values text ("0,0;1,90;2,90") and the
/// place of the mate carrying it (modelPlace::placeOf).
struct mcdProfileS {
    mzComStringC description;
    mzComStringC values;
    mzComStringC place;
};

/// The simulation data of one axis; controlled when any mate of the axis carries some.
struct mcdAxisMotionS {
    bool isControlled = false;
    double speed = 0.0;
    double maxAcceleration = 0.0;
    double maxDeceleration = 0.0;
    std::vector<mcdProfileS> profiles;
};

/// The working record of one mate group. A later mate of one kind overwrites the values of an
/// earlier one; the profile lists grow.
struct mcdMateGroupS {
    mcdAxisValuesS translation;
    mcdAxisValuesS rotation;
    mcdAxisMotionS linearMotion;
    mcdAxisMotionS rotaryMotion;
    /// The connection points of the group's last mate (all mates of a group share them).
    m3dConnPointC firstPoint;
    m3dConnPointC secondPoint;
};

/// The joint kinds a mate group can make.
enum class mcdJointKindE { Fixed, Hinge, Sliding, Cylindrical };

/// Reads the group's TRANSZ and ROTATEZ mates (other kinds add nothing) with their simulation
/// data (the "qtr" entry of their CLASSIFICATIONINFO).
mcdMateGroupS readMateGroup(const pageMemC<m3dMateC>& group);
/// A level-50 warning at the mate's place for each of the axis' profiles holding a point that is
/// not two numbers "master,slave": its points read as numbers where they are, else as 0.
void tellProfilesReadOtherwise(const mcdAxisMotionS& motion);
/// The joint the degrees of freedom ask for: fixed when neither axis is free and both ranges are
/// empty; hinge when translation is locked at 0 (|value| below 1e-6, whatever its sign) with an
/// empty range; sliding when rotation is locked at 0 likewise; otherwise cylindrical.
mcdJointKindE chooseJointKind(const mcdMateGroupS& group);
