// The NX datum plane for scripts: its normal, its offset from the origin along the normal and
// the two in-plane directions of its matrix, read through the datum plane feature of the held
// tag.
#pragma once

#include "proxy/features/featureImplT.h"
#include "proxy/features/internal/nxFeatureT.h"

namespace KivoCadProxies::UGNX {

/// A datum plane feature, or a datum plane object (resolved to its feature). Registered as
/// "PlaneFeatureDefinition"; reference counted; NX's thread.
class PlaneFeatureDefinition
    : public nxFeatureT<PlaneFeatureDefinition, cadPlaneFeatureDefinitionC,
                        cadPlaneFeatureDefinitionImplT<cadPlaneFeatureDefinitionC>> {
public:
    static constexpr const char* kClassName = "PlaneFeatureDefinition";

    using nxFeatureT::nxFeatureT;

    /// The maker row of the plane kind.
    static ProxyPtrT<cadFeatureDefinitionC> make(tag_t owner, tag_t tag);

protected:
    /// "cadPlaneFeatureDefinitionC".
    mzComStringC onGetFeatureType() override;
    /// The plane's normal as NX gives it (not normalised again); without a datum plane feature
    /// or its plane cadExceptionC "Couldn't retrieve plane data.".
    vectorC3d<double> onGetNormal() override;
    /// Rows 1 and 2 (X and Y axis) of the matrix of the feature's first object; cadExceptionC
    /// "Couldn't retrieve plane data." when the feature has no object or NX gives no matrix.
    vectorC3d<double> onGetUDirection() override;
    vectorC3d<double> onGetVDirection() override;
    /// n·o of the normal and the plane's origin, summed from 0 in the order x, y, z; the same
    /// failure as the normal.
    double onGetOffset() override;

private:
    vectorC3d<double> matrixRow(int row);
};

} // namespace KivoCadProxies::UGNX
