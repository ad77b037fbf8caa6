// The NX datum axis for scripts: a point on the axis and its direction, read through the datum
// axis feature of the held tag.
#pragma once

#include "proxy/features/featureImplT.h"
#include "proxy/features/internal/nxFeatureT.h"

namespace KivoCadProxies::UGNX {

/// A datum axis feature, or a datum axis object (resolved to its feature). Registered as
/// "AxisFeatureDefinition"; reference counted; NX's thread.
class AxisFeatureDefinition
    : public nxFeatureT<AxisFeatureDefinition, cadAxisFeatureDefinitionC,
                        cadAxisFeatureDefinitionImplT<cadAxisFeatureDefinitionC>> {
public:
    static constexpr const char* kClassName = "AxisFeatureDefinition";

    using nxFeatureT::nxFeatureT;

    /// The maker row of the axis kind.
    static ProxyPtrT<cadFeatureDefinitionC> make(tag_t owner, tag_t tag);

protected:
    /// "cadAxisFeatureDefinitionC".
    mzComStringC onGetFeatureType() override;
    /// The axis's origin and direction as NX gives them; without a datum axis feature or its
    /// axis cadExceptionC "Couldn't retrieve axis data.".
    vectorC3d<double> onGetPoint() override;
    vectorC3d<double> onGetDirection() override;
};

} // namespace KivoCadProxies::UGNX
