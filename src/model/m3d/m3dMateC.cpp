// m3dMateC: the values of a mate (see m3dMateC.h).

#include "model/m3d/m3dMateC.h"

#include "model/meta/metaObjStrC.h"

namespace {

const char kValueKey[] = "VALUE";
const char kFreeValueKey[] = "FREEVAL";
const char kMinValueKey[] = "MINVAL";
const char kMaxValueKey[] = "MAXVAL";

} // namespace

// The local read lets the caller pass no found pointer while the fallback still depends on the
// outcome. A stored 0 gives 0.0 with found 1 and a missing child gives 0.0 with found 0, so only
// found tells them apart.
double m3dMateC::readValue(const char* key, int32_t* found) const {
    int32_t read = 0;
    const double value = metaObjDoubleC(childNamedAt(mzComStringC(key, -1)), 0).getDouble(&read);
    if (found != nullptr) {
        *found = read;
    }
    return read != 0 ? value : 0.0;
}

// Tests only that the child is there. One that holds no number passes here, though readValue
// reports found 0 for it.
bool m3dMateC::hasKey(const char* key) const {
    return hasChildNamed(mzComStringC(key, -1)) != 0;
}

void m3dMateC::writeValue(const char* key, double value) {
    metaObjDoubleC(childByName(key), 0).setDouble(value);
}

double m3dMateC::getValue(int32_t* found) const {
    return readValue(kValueKey, found);
}

bool m3dMateC::hasValue() const {
    return hasKey(kValueKey);
}

void m3dMateC::setValue(double value) {
    writeValue(kValueKey, value);
}

double m3dMateC::getFreeValue(int32_t* found) const {
    return readValue(kFreeValueKey, found);
}

bool m3dMateC::hasFreeValue() const {
    return hasKey(kFreeValueKey);
}

// Appending the child also makes hasFreeValue true from then on.
void m3dMateC::setFreeValue(double value) {
    writeValue(kFreeValueKey, value);
}

double m3dMateC::getMinValue(int32_t* found) const {
    return readValue(kMinValueKey, found);
}

bool m3dMateC::hasMinValue() const {
    return hasKey(kMinValueKey);
}

// Each limit is written by itself, without comparison with the other or the free value, so the
// setters work in any order.
void m3dMateC::setMinValue(double value) {
    writeValue(kMinValueKey, value);
}

double m3dMateC::getMaxValue(int32_t* found) const {
    return readValue(kMaxValueKey, found);
}

bool m3dMateC::hasMaxValue() const {
    return hasKey(kMaxValueKey);
}

void m3dMateC::setMaxValue(double value) {
    writeValue(kMaxValueKey, value);
}
