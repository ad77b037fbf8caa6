// The feature, datum and coordinate system behind a datum proxy's held tag (see
// internal/datumLookup.h).

#include "proxy/features/internal/datumLookup.h"

#include "proxy/model/nxModelObjects.h"

#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Datum.h"
#include "NXOpen/Features/Feature.h"
#include "uf.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

namespace KivoCadProxies::UGNX {

namespace {

constexpr int kFeatureObjectType = 205;

template <class T> T* liveDatumAs(tag_t tag) {
    return dynamic_cast<T*>(liveObject(tag));
}

} // namespace

tag_t datumFeatureOf(tag_t held) {
    int type = 0;
    int subtype = 0;
    if (UF_OBJ_ask_type_and_subtype(held, &type, &subtype) != 0) {
        return NULL_TAG;
    }
    if (type == kFeatureObjectType) {
        return held;
    }
    tag_t feature = NULL_TAG;
    if (UF_MODL_ask_object_feat(held, &feature) != 0) {
        return NULL_TAG;
    }
    return feature;
}

std::vector<tag_t> objectsOfFeature(tag_t feature) {
    std::vector<tag_t> objects;
    int count = 0;
    tag_t* made = nullptr;
    if (feature != NULL_TAG && UF_MODL_ask_feat_object(feature, &count, &made) == 0 &&
        made != nullptr) {
        objects.assign(made, made + count);
    }
    UF_free(made);
    return objects;
}

NXOpen::DatumAxis* datumAxisOf(tag_t held) {
    auto* feature = liveDatumAs<NXOpen::Features::DatumAxisFeature>(datumFeatureOf(held));
    return feature != nullptr ? feature->DatumAxis() : nullptr;
}

NXOpen::DatumPlane* datumPlaneOf(tag_t held) {
    auto* feature = liveDatumAs<NXOpen::Features::DatumPlaneFeature>(datumFeatureOf(held));
    return feature != nullptr ? feature->DatumPlane() : nullptr;
}

NXOpen::CoordinateSystem* coordinateSystemOf(tag_t held) {
    if (auto* csys = liveDatumAs<NXOpen::CoordinateSystem>(held)) {
        return csys;
    }
    const tag_t feature = datumFeatureOf(held);
    if (liveDatumAs<NXOpen::Features::DatumCsys>(feature) == nullptr) {
        return nullptr;
    }
    for (const tag_t object : objectsOfFeature(feature)) {
        if (auto* csys = liveDatumAs<NXOpen::CoordinateSystem>(object)) {
            return csys;
        }
    }
    return nullptr;
}

matrixC4x4<double> matrixOfRows(const double (&rows)[4][4]) {
    matrixC4x4<double> matrix;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            matrix.m[row][column] = rows[row][column];
        }
    }
    return matrix;
}

} // namespace KivoCadProxies::UGNX
