// The degrees of freedom and simulation data of a mate group, and the joint kind they choose.
#include "geomcore/assembly/mcd/mcdMateGroup.h"

#include "geomcore/internal/classificationNumber.h"

#include "buildercommon/modelPlace.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/doc/mDocClassifyIdInfoC.h"
#include "model/doc/mDocClassifyIdListC.h"
#include "model/doc/mDocClassifyInfoC.h"
#include "model/doc/mDocClassifyListC.h"
#include "model/m3d/m3dConnPointC.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include <cmath>

namespace {

// Turns a group of mates into one record of translation, rotation and simulation data, and picks a
// joint kind from it. readMateGroup sorts each mate by its tag, copies its values through axisOf
// and lets readSimulation parse the classification text for motion parameters and profiles.
// chooseJointKind then looks only at the two axes of that record, while tellProfilesReadOtherwise
// checks the collected profile texts and reports without changing them. This tolerance decides
// when a start value counts as 0 and a range as empty.
constexpr double kLockedTolerance = 0.000001;

// The simulation variables of one axis kind.
struct motionVariablesS {
    // Selects the entry of the "qtr" info that holds the parameters; the other three members name
    // variables inside that entry.
    const char* classId;
    const char* speed;
    const char* maxAcceleration;
    const char* maxDeceleration;
};

constexpr motionVariablesS kLinearVariables{"QTRSPECPROPSIMACTLINPL", "QTR_SIM_SMMPS",
                                            "QTR_SIM_MAXAMMPS2", "QTR_SIM_MAXDMMPS2"};
constexpr motionVariablesS kRotaryVariables{"QTRSPECPROPSIMACTROTPL", "QTR_SIM_SDPS",
                                            "QTR_SIM_MAXADPS2", "QTR_SIM_MAXDDPS2"};

// The limits are copied even when their flags are false, and the choice of joint later subtracts
// them without consulting the flags.
mcdAxisValuesS axisOf(const m3dMateC& mate) {
    mcdAxisValuesS axis;
    axis.isFree = mate.hasFreeValue();
    axis.start = axis.isFree ? mate.getFreeValue() : mate.getValue();
    axis.hasMin = mate.hasMinValue();
    axis.min = mate.getMinValue();
    axis.hasMax = mate.hasMaxValue();
    axis.max = mate.getMaxValue();
    return axis;
}

// The mate's CLASSIFICATIONINFO parsed: owning its tree, with only the first top-level node
// kept (a list is one node); no node when the text is empty or cannot be parsed.
metaObjectC parsedClassification(m3dMateC& mate) {
    const metaTreePtrT child = mate.childNamedAt(mzComStringC("CLASSIFICATIONINFO"));
    const mzComStringC text = child != 0 ? metaObjStrC(child, 0).getString() : mzComStringC();
    if (text.isEmpty()) {
        return metaObjectC();
    }
    metaObjectC parsed = metaObjectC::loadFromString(text, 1, 1);
    const metaTreePtrT root = parsed.getNodeHandle();
    // Asks the root for its neighbour again on each pass, because the node just handled has been
    // detached and released and cannot lead to the next one.
    for (metaTreePtrT next = root != 0 ? metaApi::getNext(root) : 0; next != 0;
         next = metaApi::getNext(root)) {
        metaApi::releaseNode(metaApi::detach(next));
    }
    return parsed;
}

void readMotion(mDocClassifyInfoC& qtr, const motionVariablesS& names, mcdAxisMotionS& motion) {
    mDocClassifyIdInfoC parameters = qtr.getIdInfoAt(mzComStringC(names.classId), 0);
    motion.speed = classificationNumber(parameters, names.speed);
    motion.maxAcceleration = classificationNumber(parameters, names.maxAcceleration);
    motion.maxDeceleration = classificationNumber(parameters, names.maxDeceleration);
}

// Every entry of the "qtr" id list with values, whatever its class.
void appendProfiles(mDocClassifyInfoC& qtr, const mzComStringC& place, mcdAxisMotionS& motion) {
    if (qtr.hasNode() == 0) {
        return;
    }
    const mDocClassifyIdListC entries = qtr.getIdList();
    for (int32_t i = 0; i < entries.idInfoCount(); ++i) {
        mDocClassifyIdInfoC entry = entries.idInfoAt(i);
        const mzComStringC values =
            entry.getVariableValue(mzComStringC("QTR_SIM_VALUES"), mzComStringC());
        if (values.isEmpty()) {
            continue;
        }
        motion.profiles.push_back(
            {entry.getVariableValue(mzComStringC("QTR_SIM_DESCRIPTION"), mzComStringC()), values,
             place});
    }
}

void readSimulation(m3dMateC& mate, const motionVariablesS& names, mcdAxisMotionS& motion) {
    // Keeps the parsed tree alive for the whole function; the list below is built on its node.
    const metaObjectC parsed = parsedClassification(mate);
    if (parsed.getNodeHandle() == 0 || !parsed.hasTag(mDocClassifyListC::keyword())) {
        // Leaves the motion as it was, so a mate without simulation data does not clear what an
        // earlier mate of the same axis supplied.
        return;
    }
    mDocClassifyListC list(parsed.getNodeHandle(), 0);
    if (list.count() < 1) {
        return;
    }
    // Set as soon as the list has one entry, before "qtr" is looked up, so an axis can be
    // controlled and still have no profiles.
    motion.isControlled = true;
    mDocClassifyInfoC qtr = list.getByName(mzComStringC("qtr"));
    readMotion(qtr, names, motion);
    appendProfiles(qtr, modelPlace::placeOf(mate.getNodeHandle()), motion);
}

// Relies on the conversion's success flag, since a returned 0 alone could not tell the text "0"
// from an unreadable one.
bool isNumberText(const mzComStringC& text) {
    bool ok = false;
    (void)text.toDouble(&ok);
    return ok;
}

// The first point of the values text that is not "master,slave" of two numbers; "" when every
// point is. An empty text after the last ";" ends the list.
mzComStringC unreadPointOf(mzComStringC values) {
    while (!values.isEmpty()) {
        const mzComStringC point = values.splitFirst(mzComStringC(";"));
        mzComStringC slave = point;
        const mzComStringC master = slave.splitFirst(mzComStringC(","));
        // After the master is split off, a comma left in the rest means a third value: "1,9,5"
        // leaves "9,5" and is reported.
        const bool third = slave.indexOf(mzComStringC(","), 0, 1) >= 0;
        if (third || !isNumberText(master) || !isNumberText(slave)) {
            // An empty point, as in "0,0;;1,90", is returned as ";" because an empty result means
            // that every point is readable.
            return point.isEmpty() ? mzComStringC(";") : point;
        }
    }
    return mzComStringC();
}

// Only the width of the range counts, not where it lies. The absolute start value lets a tiny
// negative such as -0.0000005 pass as 0.
bool isLockedAtZero(const mcdAxisValuesS& axis) {
    return !axis.isFree && std::fabs(axis.start) < kLockedTolerance &&
           std::fabs(axis.max - axis.min) < kLockedTolerance;
}

} // namespace

mcdMateGroupS readMateGroup(const pageMemC<m3dMateC>& group) {
    mcdMateGroupS read;
    for (uint64_t i = 0; i < group.count(); ++i) {
        m3dMateC mate = group.at(i);
        m3dConnPointC first;
        m3dConnPointC second;
        (void)mate.resolveConnectionPoints(first, second);
        // Taken from every mate, whatever its kind, so the last one in the group decides. An empty
        // group keeps the record's defaults, which chooseJointKind answers with Fixed.
        read.firstPoint = first;
        read.secondPoint = second;
        if (mate.hasTag(mzComStringC("TRANSZ")) != 0) {
            read.translation = axisOf(mate);
            readSimulation(mate, kLinearVariables, read.linearMotion);
        } else if (mate.hasTag(mzComStringC("ROTATEZ")) != 0) {
            read.rotation = axisOf(mate);
            readSimulation(mate, kRotaryVariables, read.rotaryMotion);
        }
    }
    return read;
}

void tellProfilesReadOtherwise(const mcdAxisMotionS& motion) {
    for (const mcdProfileS& profile : motion.profiles) {
        // Yields just the first unreadable point, so a profile gives at most one warning however
        // many of its points are bad.
        const mzComStringC point = unreadPointOf(profile.values);
        if (point.isEmpty()) {
            continue;
        }
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Geometry engine",
                            "the motion profile '" + profile.description + "' has the point \"" +
                                point + "\" in its QTR_SIM_VALUES \"" + profile.values +
                                "\", which is not two numbers master,slave: its points read as "
                                "numbers where they are, else as 0\n" +
                                profile.place);
    }
}

mcdJointKindE chooseJointKind(const mcdMateGroupS& group) {
    const mcdAxisValuesS& t = group.translation;
    const mcdAxisValuesS& r = group.rotation;
    // Tested first because two axes locked at 0 would also satisfy the hinge test below. The start
    // values play no part: axes locked at 25 and 90 with empty ranges are still fixed.
    if (!t.isFree && !r.isFree &&
        std::fabs(r.max - r.min) + std::fabs(t.max - t.min) < kLockedTolerance) {
        return mcdJointKindE::Fixed;
    }
    if (isLockedAtZero(t)) {
        return mcdJointKindE::Hinge;
    }
    if (isLockedAtZero(r)) {
        return mcdJointKindE::Sliding;
    }
    // Also takes a locked axis that does not sit at 0: translation locked at 25 with a free
    // rotation is no hinge, and the cylindrical joint carries values for both axes, so the offset
    // is kept.
    return mcdJointKindE::Cylindrical;
}
