// The PARAM lists of offset and rotated planes: the plane's readers and writers and the two list
// classes that hold the token rules (see m3dPlaneC.h).

#include "model/features/m3dPlaneC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

namespace {

const char kParam[] = "PARAM";

// The axis name tokens of a rotated plane, by axis index.
const char* const kAxisNames[] = {"PA_X", "PA_Y", "PA_Z"};

// Links the new free token as the list's last child; releases it when that fails.
void appendToken(metaObjListContainerC& list, metaTreePtrT token) {
    if (token != 0 && list.attachNode(token, 0) == 0) {
        metaApi::releaseNode(token);
    }
}

} // namespace

void m3dOffsetPlaneParamC::writeOffsetParameters(int32_t negate, double offset,
                                                 const mzComStringC& reference) {
    if (!hasNode()) {
        return;
    }
    const int32_t flag = negate != 0 ? 1 : 0;
    if (count() == 3) {
        // Each write changes only a token of its own kind (numbers, a string).
        metaObjIntNodeC(childAt(0), 0).setInt(flag);
        metaObjDoubleNodeC(childAt(1), 0).setDouble(offset);
        metaObjStrNodeC(childAt(2), 0).setString(reference);
        return;
    }
    removeChildren();
    appendToken(*this, metaApi::newIntToken(flag));
    appendToken(*this, metaApi::newDoubleToken(offset));
    appendToken(*this, metaApi::newStringToken(reference));
}

bool m3dRotPlaneParamC::readRotParameters(double* angle, mzComStringC* reference,
                                          int32_t* axis) const {
    const metaTreePtrT angleToken = childAt(0);
    if (!metaApi::isNumber(angleToken)) {
        return false;
    }
    *angle = metaApi::getDouble(angleToken);
    const metaTreePtrT referenceToken = childAt(1);
    if (!metaApi::isString(referenceToken)) {
        return false;
    }
    *reference = metaApi::getString(referenceToken);
    const metaTreePtrT axisToken = childAt(2);
    if (!metaApi::isNameNode(axisToken)) {
        return false;
    }
    const mzComStringC axisName = metaApi::getTag(axisToken);
    for (int32_t i = 0; i < 3; ++i) {
        if (axisName == mzComStringC(kAxisNames[i], -1)) {
            *axis = i;
            return true;
        }
    }
    return false;
}

void m3dRotPlaneParamC::writeRotParameters(double angle, const mzComStringC& reference,
                                           int32_t axis) {
    if (!hasNode()) {
        return;
    }
    removeChildren();
    appendToken(*this, metaApi::newDoubleToken(angle));
    appendToken(*this, metaApi::newStringToken(reference));
    const bool known = axis >= 0 && axis < 3;
    appendToken(*this, metaApi::newNameToken(mzComStringC(known ? kAxisNames[axis] : "", -1)));
}

m3dOffsetPlaneParamC m3dPlaneC::getOffsetParamList() {
    return m3dOffsetPlaneParamC(hasNode() ? childByName(kParam) : 0, 0);
}

m3dRotPlaneParamC m3dPlaneC::getRotParamList() {
    return m3dRotPlaneParamC(hasNode() ? childByName(kParam) : 0, 0);
}

bool m3dPlaneC::getOffsetParameters(int32_t* negate, double* offset, mzComStringC* reference) {
    const m3dOffsetPlaneParamC list = getOffsetParamList();
    if (list.count() != 3) {
        return false;
    }
    // Any number other than 0 means the offset runs against the normal, a fraction included.
    *negate = metaObjDoubleNodeC(list.childAt(0), 0).getDouble() != 0.0 ? 1 : 0;
    *offset = metaObjDoubleNodeC(list.childAt(1), 0).getDouble();
    *reference = metaObjStrNodeC(list.childAt(2), 0).getString();
    return true;
}

bool m3dPlaneC::getRotParameters(double* angle, mzComStringC* reference, int32_t* axis) {
    return getRotParamList().readRotParameters(angle, reference, axis);
}

void m3dPlaneC::setOffsetParameters(int32_t negate, double offset, const mzComStringC& reference) {
    setType(mzComStringC("OFF_TO_PLANE", -1));
    getOffsetParamList().writeOffsetParameters(negate, offset, reference);
}

void m3dPlaneC::setRotParameters(double angle, const mzComStringC& reference, int32_t axis) {
    setType(mzComStringC("ROT_TO_PLANE", -1));
    getRotParamList().writeRotParameters(angle, reference, axis);
}
