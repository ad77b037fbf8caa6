// The NX datum axis for scripts (see AxisFeatureDefinition.h).

#include "proxy/features/AxisFeatureDefinition.h"

#include "proxy/features/internal/datumLookup.h"

#include "NXOpen/Datum.h"

namespace KivoCadProxies::UGNX {

namespace {

NXOpen::DatumAxis* requiredAxis(tag_t held) {
    NXOpen::DatumAxis* axis = datumAxisOf(held);
    if (axis == nullptr) {
        throw cadExceptionC(mzComStringC(u"Couldn't retrieve axis data."));
    }
    return axis;
}

} // namespace

ProxyPtrT<cadFeatureDefinitionC> AxisFeatureDefinition::make(tag_t owner, tag_t tag) {
    return ProxyPtrT<cadFeatureDefinitionC>(new AxisFeatureDefinition(owner, tag));
}

mzComStringC AxisFeatureDefinition::onGetFeatureType() {
    return mzComStringC(u"cadAxisFeatureDefinitionC");
}

vectorC3d<double> AxisFeatureDefinition::onGetPoint() {
    return KV_TRACED_HOOK("AxisFeatureDefinition::onGetPoint()", [&] {
        const NXOpen::Point3d origin = requiredAxis(getTag())->Origin();
        return vectorC3d<double>(origin.X, origin.Y, origin.Z);
    }());
}

vectorC3d<double> AxisFeatureDefinition::onGetDirection() {
    return KV_TRACED_HOOK("AxisFeatureDefinition::onGetDirection()", [&] {
        const NXOpen::Vector3d direction = requiredAxis(getTag())->Direction();
        return vectorC3d<double>(direction.X, direction.Y, direction.Z);
    }());
}

} // namespace KivoCadProxies::UGNX
