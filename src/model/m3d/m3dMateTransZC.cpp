// m3dMateTransZC: its scale and its registration as the class of "TRANSZ" nodes (see
// m3dMateTransZC.h).

#include "model/m3d/m3dMateTransZC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

using valueGetterT = double (m3dMateC::*)(int32_t*) const;
using valueSetterT = void (m3dMateC::*)(double);

// The value multiplied by the factor, written back only when a number was read (an empty or
// text-holding key gains no number).
void scaleValue(m3dMateC& mate, valueGetterT get, valueSetterT set, double factor) {
    int32_t found = 0;
    const double value = (mate.*get)(&found);
    if (found != 0) {
        (mate.*set)(value * factor);
    }
}

VORMNX_MODEL_CLASS_ROW(kM3dMateTransZCInM3dGeomOpBaseC, m3dMateTransZC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace

mzComStringC m3dMateTransZC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dMateTransZC>);
}

int32_t m3dMateTransZC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dMateTransZC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    if (hasValue()) {
        scaleValue(*this, &m3dMateC::getValue, &m3dMateC::setValue, factor);
    } else if (hasFreeValue()) {
        scaleValue(*this, &m3dMateC::getFreeValue, &m3dMateC::setFreeValue, factor);
    }
    if (hasMinValue()) {
        scaleValue(*this, &m3dMateC::getMinValue, &m3dMateC::setMinValue, factor);
    }
    if (hasMaxValue()) {
        scaleValue(*this, &m3dMateC::getMaxValue, &m3dMateC::setMaxValue, factor);
    }
    return 1;
}
