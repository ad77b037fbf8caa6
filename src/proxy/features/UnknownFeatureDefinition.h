// Any other NX feature for scripts: the common feature operations only.
#pragma once

#include "proxy/features/featureImplT.h"
#include "proxy/features/internal/nxFeatureT.h"

namespace KivoCadProxies::UGNX {

/// A feature of no special kind (or any object tag the factory meets). Registered as
/// "UnknownFeatureDefinition"; reference counted; NX's thread.
class UnknownFeatureDefinition
    : public nxFeatureT<UnknownFeatureDefinition, cadFeatureDefinitionC,
                        cadFeatureDefinitionImplT<cadFeatureDefinitionC>> {
public:
    static constexpr const char* kClassName = "UnknownFeatureDefinition";

    using nxFeatureT::nxFeatureT;

    /// The maker row of the unknown kind.
    static ProxyPtrT<cadFeatureDefinitionC> make(tag_t owner, tag_t tag);

    /// Both refuse without touching NX: cadExceptionC "Invalid Operation".
    int32_t addToProductInterface() override;
    int32_t setReferenceSet(mzComStringC name) override;

protected:
    /// "cadUnknownFeatureDefinitionC".
    mzComStringC onGetFeatureType() override;
};

} // namespace KivoCadProxies::UGNX
