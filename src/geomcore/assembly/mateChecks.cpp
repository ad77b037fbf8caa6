// The checks of a mate's own values before NX is asked (see mateChecks.h).
#include "geomcore/assembly/mateChecks.h"

#include "geomcore/assembly/mateConstraint.h"
#include "geomcore/features/featureLimits.h"

#include "model/m3d/m3dMemberC.h"
#include "model/meta/metaTreeApi.h"

#include <cmath>
#include <vector>

namespace {

// The values a mate reads, each when present.
constexpr const char* kValueKeys[] = {"VALUE", "FREEVAL", "MINVAL", "MAXVAL"};

// Looks only at direct children and returns the first match, so a repeated key further on is not
// seen. A node of 0 gives 0, which callers read as "key absent".
metaTreePtrT mateValueNode(metaTreePtrT node, const char* key) {
    for (metaTreePtrT child = node != 0 ? metaApi::getFirstChild(node) : metaTreePtrT(0);
         child != 0; child = metaApi::getNext(child)) {
        if (metaApi::isNameNode(child) && metaApi::getTag(child) == mzComStringC(key)) {
            return child;
        }
    }
    return 0;
}

// Shows one token for a message: a number to 14 significant digits, a string in quotes, a name
// node as its bare tag. "(...)" stands for a name node's children, so a nested subtree cannot
// flood the text.
mzComStringC mateTokenText(metaTreePtrT token) {
    if (metaApi::isNumber(token)) {
        return mzComStringC::number(metaApi::getDouble(token), 'g', 14);
    }
    if (metaApi::isString(token)) {
        return "\"" + metaApi::getString(token) + "\"";
    }
    if (!metaApi::isNameNode(token)) {
        return mzComStringC("?");
    }
    return metaApi::getTag(token) + (metaApi::getFirstChild(token) != 0 ? "(...)" : "");
}

// The value node as the model writes it: "VALUE(nan)", "VALUE()", "VALUE("x")".
mzComStringC mateValueText(metaTreePtrT value) {
    mzComStringC text = metaApi::getTag(value) + "(";
    for (metaTreePtrT token = metaApi::getFirstChild(value); token != 0;
         token = metaApi::getNext(token)) {
        text += (token != metaApi::getFirstChild(value) ? " " : "") + mateTokenText(token);
    }
    return text + ")";
}

// Empty, multiple, non-number, nan and infinite contents all fail. The order matters: the token
// must exist before its successor is asked for, and be a number before it is read as a double.
bool isOneFiniteNumber(metaTreePtrT value) {
    const metaTreePtrT token = metaApi::getFirstChild(value);
    return token != 0 && metaApi::getNext(token) == 0 && metaApi::isNumber(token) &&
           std::isfinite(metaApi::getDouble(token));
}

// A key that is absent is no fault; only one that is present and unreadable is. The first in the
// order of kValueKeys is the one told.
mzComStringC valueFault(const m3dMateC& mate) {
    for (const char* key : kValueKeys) {
        const metaTreePtrT value = mateValueNode(mate.getNodeHandle(), key);
        if (value != 0 && !isOneFiniteNumber(value)) {
            return "its " + mateValueText(value) + " does not read as a finite number";
        }
    }
    return mzComStringC();
}

// A mate joins two members: a MEMBER of more references would have the others dropped.
mzComStringC referenceCountFault(const m3dMateC& mate) {
    const metaTreePtrT members = mateValueNode(mate.getNodeHandle(), "MEMBER");
    int32_t count = 0;
    for (metaTreePtrT token = members != 0 ? metaApi::getFirstChild(members) : metaTreePtrT(0);
         token != 0; token = metaApi::getNext(token)) {
        ++count;
    }
    // Fewer than two references, or no MEMBER node, pass this check.
    if (count <= 2) {
        return mzComStringC();
    }
    return "its MEMBER holds " + mzComStringC::number(count) +
           " references: a mate joins two members";
}

// Limits that leave no value between them: NX would place the member outside one of them.
mzComStringC limitsFault(const m3dMateC& mate) {
    // The limits count only beside a FREEVAL. Equal limits pass, as one value remains: 5 and 5 is
    // accepted, 10 and 5 is a fault.
    if (!mate.hasFreeValue() || !mate.hasMinValue() || !mate.hasMaxValue() ||
        !(mate.getMinValue() > mate.getMaxValue())) {
        return mzComStringC();
    }
    const auto number = [](double v) { return mzComStringC::number(v, 'g', 14); };
    return "its MINVAL(" + number(mate.getMinValue()) + ") is above its MAXVAL(" +
           number(mate.getMaxValue()) + "): no value lies between its limits";
}

mzComStringC oneMemberFault(m3dMateC& mate) {
    m3dMemberC first;
    m3dMemberC second;
    (void)mate.findMembers(first, second);
    // Two references that were not found would both have handle 0 and compare equal, so the zero
    // test keeps them from being told as one member.
    if (first.getNodeHandle() == 0 || first.getNodeHandle() != second.getNodeHandle()) {
        return mzComStringC();
    }
    mzComStringC name;
    return "both its references select the member '" + first.getName(name) +
           "': a mate joins two members";
}

// The distances a TRANSZ asks: its value, and with a FREEVAL the limits it has, each named as
// the fault names it.
struct mateDistanceS {
    mzComStringC name;
    double value;
};

// The mate's own value comes first, so it is the one named when a limit lies outside as well.
std::vector<mateDistanceS> mateDistances(const m3dMateC& mate) {
    std::vector<mateDistanceS> out{{mzComStringC("distance"), mateValue(mate)}};
    if (!mate.hasFreeValue()) {
        return out;
    }
    if (mate.hasMinValue()) {
        out.push_back({mzComStringC("lower limit MINVAL"), mate.getMinValue()});
    }
    if (mate.hasMaxValue()) {
        out.push_back({mzComStringC("upper limit MAXVAL"), mate.getMaxValue()});
    }
    return out;
}

mzComStringC outsideCubeFault(m3dMateC& mate, double millimetresPerUnit) {
    if (mateKind(mate) != mzComStringC("TRANSZ")) {
        return mzComStringC();
    }
    // The range is brought into the model's unit, the one the landing point is compared in: at
    // 25.4 millimetres per unit it is 25.4 times smaller in number.
    const double range = kModelRangeMillimetres / millimetresPerUnit;
    const auto number = [](double v) { return mzComStringC::number(v, 'g', 14); };
    for (const mateDistanceS& distance : mateDistances(mate)) {
        vectorC3d<double> landing;
        // Without a landing point there is nothing to measure, so the check ends without a fault.
        if (!transzLandingPoint(mate, distance.value, landing)) {
            return mzComStringC();
        }
        // The faces of the cube still count as inside; one coordinate beyond them is enough for a
        // fault.
        if (std::fabs(landing.x) <= range && std::fabs(landing.y) <= range &&
            std::fabs(landing.z) <= range) {
            continue;
        }
        return "its " + distance.name + " " + number(distance.value) +
               " puts its second connection point at (" + number(landing.x) + ", " +
               number(landing.y) + ", " + number(landing.z) +
               "), outside NX's modelling cube of +-" + number(range) +
               (millimetresPerUnit == 1.0 ? " mm" : " in");
    }
    return mzComStringC();
}

} // namespace

mzComStringC mateReadingFault(m3dMateC& mate, double millimetresPerUnit) {
    // The list is built in full before the loop starts, so all five checks run even when the first
    // finds a fault. Each must therefore cope with a mate that an earlier one rejects; the order
    // decides only which fault is told.
    for (const mzComStringC& fault :
         {valueFault(mate), referenceCountFault(mate), oneMemberFault(mate),
          outsideCubeFault(mate, millimetresPerUnit), limitsFault(mate)}) {
        if (!fault.isEmpty()) {
            return fault;
        }
    }
    return mzComStringC();
}

mzComStringC mateDefaultValueNote(const m3dMateC& mate) {
    const metaTreePtrT node = mate.getNodeHandle();
    // Presence alone counts here: an empty "VALUE()" gives no note, since valueFault already tells
    // it.
    if (!isMateKind(mate) || mateValueNode(node, "VALUE") != 0 ||
        mateValueNode(node, "FREEVAL") != 0) {
        return mzComStringC();
    }
    return "The mate " + metaApi::getTag(node) + " has no VALUE: it is made at 0";
}
