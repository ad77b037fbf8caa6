// The NX datum coordinate system for scripts (see CsysFeatureDefinition.h).

#include "proxy/features/CsysFeatureDefinition.h"

#include "proxy/features/internal/datumLookup.h"
#include "proxy/model/nxModelObjects.h"

#include "NXOpen/CoordinateSystem.h"
#include "uf_obj.h"

namespace KivoCadProxies::UGNX {

namespace {

// The layer range of NX objects.
constexpr int32_t kFirstCsysLayer = 1;
constexpr int32_t kLastCsysLayer = 256;

// What moves with the coordinate system: its datum feature's objects, else the held object.
std::vector<tag_t> objectsMovedWith(tag_t held) {
    std::vector<tag_t> objects = objectsOfFeature(datumFeatureOf(held));
    if (objects.empty()) {
        objects.push_back(held);
    }
    return objects;
}

} // namespace

ProxyPtrT<cadFeatureDefinitionC> CsysFeatureDefinition::make(tag_t owner, tag_t tag) {
    return ProxyPtrT<cadFeatureDefinitionC>(new CsysFeatureDefinition(owner, tag));
}

mzComStringC CsysFeatureDefinition::onGetFeatureType() {
    return mzComStringC(u"cadCsysFeatureDefinitionC");
}

matrixC4x4<double> CsysFeatureDefinition::onGetPosition() {
    return KV_TRACED_HOOK("CsysFeatureDefinition::onGetPosition()", [&] {
        NXOpen::CoordinateSystem* csys = coordinateSystemOf(getTag());
        if (csys == nullptr) {
            throw cadExceptionC(mzComStringC(u"Couldn't retrieve csys data."));
        }
        const NXOpen::Matrix3x3 r = csys->Orientation();
        const NXOpen::Point3d o = csys->Origin();
        const double rows[4][4] = {{r.Xx, r.Yx, r.Zx, o.X},
                                   {r.Xy, r.Yy, r.Zy, o.Y},
                                   {r.Xz, r.Yz, r.Zz, o.Z},
                                   {0.0, 0.0, 0.0, 1.0}};
        return matrixOfRows(rows);
    }());
}

int32_t CsysFeatureDefinition::setLayer(int32_t layer) {
    if (layer < kFirstCsysLayer || layer > kLastCsysLayer) {
        return 2;
    }
    if (liveObject(getTag()) == nullptr) {
        return 1;
    }
    bool refused = false;
    for (const tag_t object : objectsMovedWith(getTag())) {
        refused = UF_OBJ_set_layer(object, layer) != 0 || refused;
    }
    return refused ? 3 : 0;
}

} // namespace KivoCadProxies::UGNX
