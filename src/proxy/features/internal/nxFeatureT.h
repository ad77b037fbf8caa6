// What every NX feature proxy shares: its feature template as first base and FeatureDefinition
// as second, the common hooks handed to FeatureDefinition, the class record with the three
// script-only rows ("AddToProductInterface", "SetReferenceSet", "SetLayer", each run through the
// shared invoker so a cadExceptionC reaches the script as written), and the class name as an
// interface id.
#pragma once

#include "proxy/model/FeatureDefinition.h"

#include "proxies/modelInterfaceT.h"

#include "runtime/com/mzIIDS.h"
#include "runtime/com/proxyClassInfo.h"

#include <cstdint>
#include <utility>

namespace KivoCadProxies::UGNX {

template <class Self> int32_t addToProductInterfaceRow(Self& self) {
    return self.addToProductInterface();
}
template <class Self> int32_t setReferenceSetRow(Self& self, mzComStringC name) {
    return self.setReferenceSet(std::move(name));
}
template <class Self> int32_t setLayerRow(Self& self, int32_t layer) {
    return self.setLayer(layer);
}

/// The class record of Self: named Self::kClassName, parent Interface's record, the three
/// script-only rows. Made once.
template <class Self, class Interface> const proxyClassInfo* featureClassRecord() {
    static const proxyMethodEntry kMethods[] = {
        modelMethod<&addToProductInterfaceRow<Self>>("AddToProductInterface"),
        modelMethod<&setReferenceSetRow<Self>>("SetReferenceSet"),
        modelMethod<&setLayerRow<Self>>("SetLayer"),
        proxyMethodEnd(),
    };
    static const proxyClassInfo record =
        proxyClassRecord(Self::kClassName, proxyParents<Interface>(), kMethods);
    return &record;
}

/// The NX feature proxy Self over Impl (its kind's template instantiated for Interface) and
/// FeatureDefinition (owner representation tag, held tag). Every common hook is
/// FeatureDefinition's, so a call through either base reaches the same code; the kind gives
/// its type, its own values and any script-only operation of its own. Reference counted; NX's
/// thread.
template <class Self, class Interface, class Impl>
class nxFeatureT : public Impl, public FeatureDefinition {
public:
    nxFeatureT(tag_t ownerRepresentation, tag_t tag)
        : FeatureDefinition(ownerRepresentation, tag) {}

    static const proxyClassInfo* staticClassInfo() { return featureClassRecord<Self, Interface>(); }
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }
    /// The class name gives the object itself; other ids go to the interface chain (the kind's
    /// interface, "cadFeatureDefinitionC", then cadObjectC's).
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        static const mzIIDS identity(Self::kClassName);
        if (iid == identity) {
            mzComCellAssign(out, static_cast<mzIDispatch*>(this));
            return 0;
        }
        return Impl::QueryInterface(iid, out);
    }

protected:
    using Impl::onAddAttribute;

    ProxyPtrT<cadScriptingRootC> onGetScriptingRoot() override {
        return FeatureDefinition::onGetScriptingRoot();
    }
    bool onIsValid() override { return FeatureDefinition::onIsValid(); }
    mzComStringC onGetName() override { return FeatureDefinition::onGetName(); }
    mzComVariantArrayC onGetAttributes() override { return FeatureDefinition::onGetAttributes(); }
    ProxyPtrT<cadAttributeC> onAddAttribute(mzComStringC name, int32_t attributeClass,
                                            int32_t attributeType, mzComVariantC value) override {
        return FeatureDefinition::onAddAttribute(std::move(name), attributeClass, attributeType,
                                                 std::move(value));
    }
    int32_t onGetFeatureStatus() override { return FeatureDefinition::onGetFeatureStatus(); }
    ProxyPtrT<cadModelRepresentationC> onGetOwner() override {
        return FeatureDefinition::onGetOwner();
    }
    bool onIsGrouped() override { return FeatureDefinition::onIsGrouped(); }
    mzComVariantArrayC onGetGroupNames() override { return FeatureDefinition::onGetGroupNames(); }
    bool onIsPatterned() override { return FeatureDefinition::onIsPatterned(); }
    mzComVariantArrayC onGetPatternNames() override {
        return FeatureDefinition::onGetPatternNames();
    }
    ProxyPtrT<cadFeatureDefinitionGeometryC> onGetGeometry() override { return getGeometry(); }
};

} // namespace KivoCadProxies::UGNX
