// The NX datum plane for scripts (see PlaneFeatureDefinition.h).

#include "proxy/features/PlaneFeatureDefinition.h"

#include "proxy/features/internal/datumLookup.h"

#include "NXOpen/Datum.h"
#include "uf_csys.h"

namespace KivoCadProxies::UGNX {

namespace {

[[noreturn]] void throwNoPlaneData() {
    throw cadExceptionC(mzComStringC(u"Couldn't retrieve plane data."));
}

NXOpen::DatumPlane* requiredPlane(tag_t held) {
    NXOpen::DatumPlane* plane = datumPlaneOf(held);
    if (plane == nullptr) {
        throwNoPlaneData();
    }
    return plane;
}

} // namespace

ProxyPtrT<cadFeatureDefinitionC> PlaneFeatureDefinition::make(tag_t owner, tag_t tag) {
    return ProxyPtrT<cadFeatureDefinitionC>(new PlaneFeatureDefinition(owner, tag));
}

mzComStringC PlaneFeatureDefinition::onGetFeatureType() {
    return mzComStringC(u"cadPlaneFeatureDefinitionC");
}

vectorC3d<double> PlaneFeatureDefinition::onGetNormal() {
    return KV_TRACED_HOOK("PlaneFeatureDefinition::onGetNormal()", [&] {
        const NXOpen::Vector3d normal = requiredPlane(getTag())->Normal();
        return vectorC3d<double>(normal.X, normal.Y, normal.Z);
    }());
}

double PlaneFeatureDefinition::onGetOffset() {
    return KV_TRACED_HOOK("PlaneFeatureDefinition::onGetOffset()", [&] {
        NXOpen::DatumPlane* plane = requiredPlane(getTag());
        const NXOpen::Vector3d n = plane->Normal();
        const NXOpen::Point3d o = plane->Origin();
        double offset = 0.0;
        offset += n.X * o.X;
        offset += n.Y * o.Y;
        offset += n.Z * o.Z;
        return offset;
    }());
}

vectorC3d<double> PlaneFeatureDefinition::matrixRow(int row) {
    const std::vector<tag_t> objects = objectsOfFeature(datumFeatureOf(getTag()));
    tag_t matrix = NULL_TAG;
    double values[9] = {};
    if (objects.empty() || UF_CSYS_ask_matrix_of_object(objects.front(), &matrix) != 0 ||
        UF_CSYS_ask_matrix_values(matrix, values) != 0) {
        throwNoPlaneData();
    }
    return vectorC3d<double>(values[3 * row], values[3 * row + 1], values[3 * row + 2]);
}

vectorC3d<double> PlaneFeatureDefinition::onGetUDirection() {
    return KV_TRACED_HOOK("PlaneFeatureDefinition::onGetUDirection()", matrixRow(0));
}

vectorC3d<double> PlaneFeatureDefinition::onGetVDirection() {
    return KV_TRACED_HOOK("PlaneFeatureDefinition::onGetVDirection()", matrixRow(1));
}

} // namespace KivoCadProxies::UGNX
