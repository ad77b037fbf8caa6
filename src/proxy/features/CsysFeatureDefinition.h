// The NX datum coordinate system for scripts: its placement as sixteen doubles (axes as columns,
// origin as fourth column) and its own layer move of every object of its datum feature.
#pragma once

#include "proxy/features/featureImplT.h"
#include "proxy/features/internal/nxFeatureT.h"

namespace KivoCadProxies::UGNX {

/// A datum coordinate-system feature, or a coordinate system (its own feature found when it
/// has one). Registered as "CsysFeatureDefinition"; reference counted; NX's thread.
class CsysFeatureDefinition
    : public nxFeatureT<CsysFeatureDefinition, cadCsysFeatureDefinitionC,
                        cadCsysFeatureDefinitionImplT<cadCsysFeatureDefinitionC>> {
public:
    static constexpr const char* kClassName = "CsysFeatureDefinition";

    using nxFeatureT::nxFeatureT;

    /// The maker row of the coordinate-system kind.
    static ProxyPtrT<cadFeatureDefinitionC> make(tag_t owner, tag_t tag);

    /// 2 outside 1..256, 1 without an NX object; else every object of the datum feature (found
    /// from the feature tag or from the coordinate system; the held object alone when it has no
    /// feature or the feature lists none) goes to the layer: 0, or 3 when NX refused a move.
    int32_t setLayer(int32_t layer) override;

protected:
    /// "cadCsysFeatureDefinitionC".
    mzComStringC onGetFeatureType() override;
    /// Rows (Xx Yx Zx Ox), (Xy Yy Zy Oy), (Xz Yz Zz Oz), (0 0 0 1) of the coordinate system in
    /// its own part's coordinates; without feature or coordinate system cadExceptionC
    /// "Couldn't retrieve csys data.".
    matrixC4x4<double> onGetPosition() override;
};

} // namespace KivoCadProxies::UGNX
