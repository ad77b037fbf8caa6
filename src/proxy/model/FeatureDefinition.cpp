// The shared part of the NX feature proxies: the choice of strategy, the traced hooks, and the
// tag behind a feature interface.

#include "proxy/model/FeatureDefinition.h"

#include "proxies/getActiveScriptingRoot.h"
#include "proxy/model/nxModelObjects.h"

#include "proxies/proxyInvokers.h"

#include "vormlib/ugtools.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/NXObject.h"
#include "uf_part.h"

namespace KivoCadProxies::UGNX {

namespace {

// The part whose family decides the strategy: a component's loaded part, or the object itself
// when it is a part; a feature has none (it always gets the ordinary strategy).
NXOpen::BasePart* strategyPart(tag_t object) {
    NXOpen::NXObject* found = liveObject(object);
    if (dynamic_cast<NXOpen::Features::Feature*>(found) != nullptr) {
        return nullptr;
    }
    // The component must be resolved to its part because the family query in featureStrategyFor
    // takes a part tag. The result is null while that part is not loaded.
    if (auto* component = dynamic_cast<NXOpen::Assemblies::Component*>(found)) {
        return prototypePart(component);
    }
    // Anything that is neither component nor part, such as a datum object, gives null here and so
    // ends with the ordinary strategy.
    return dynamic_cast<NXOpen::BasePart*>(found);
}

// The family strategy is chosen only when a part was found and NX confirms it as a family
// instance. Both strategies get the same three arguments, the object tag unchanged, so the part
// found here serves the choice alone.
std::unique_ptr<FeatureDefinitionImplC>
featureStrategyFor(FeatureDefinition& owner, tag_t ownerRepresentation, tag_t object) {
    // The flag stays false when there is no part or the query fails, which makes the generic
    // strategy the fallback.
    logical isFamilyInstance = false;
    if (NXOpen::BasePart* part = strategyPart(object)) {
        const tag_t partTag = part->Tag();
        (void)UF_CALL_CARE(UF_PART_is_family_instance(partTag, &isFamilyInstance));
    }
    if (isFamilyInstance) {
        return std::make_unique<FamilyFeatureDefinitionImplC>(owner, ownerRepresentation, object);
    }
    return std::make_unique<GenericFeatureDefinitionImplC>(owner, ownerRepresentation, object);
}

} // namespace

// The strategy is chosen once and kept: a component whose part is loaded later stays with the
// strategy picked here. It receives *this while the proxy is still under construction, so a
// strategy constructor may keep the reference but must not call back into the proxy.
FeatureDefinition::FeatureDefinition(tag_t ownerRepresentation, tag_t object)
    : m_strategy(featureStrategyFor(*this, ownerRepresentation, object)) {}

FeatureDefinition::~FeatureDefinition() = default;

ProxyPtrT<cadScriptingRootC> FeatureDefinition::onGetScriptingRoot() {
    // The root belongs to the session and not to the feature, so this hook is answered here and
    // does not go through the strategy.
    return KV_TRACED_HOOK("onGetScriptingRoot()", getActiveScriptingRoot());
}

bool FeatureDefinition::onIsValid() {
    // Validity is the strategy's decision, as are the hooks below: a change for family instances
    // alone belongs in FamilyFeatureDefinitionImplC, not in this class.
    return KV_TRACED_HOOK("onIsValid()", m_strategy->isValid());
}

mzComStringC FeatureDefinition::onGetName() {
    return KV_TRACED_HOOK("onGetName()", m_strategy->getName());
}

mzComVariantArrayC FeatureDefinition::onGetAttributes() {
    return KV_TRACED_HOOK("onGetAttributes()", m_strategy->getAttributes());
}

ProxyPtrT<cadAttributeC> FeatureDefinition::onAddAttribute(mzComStringC name,
                                                           int32_t attributeClass,
                                                           int32_t attributeType,
                                                           mzComVariantC value) {
    return KV_TRACED_HOOK("onAddAttribute(name, attributeClass, attributeType, value)",
                          m_strategy->addAttribute(name, attributeClass, attributeType, value));
}

mzComStringC FeatureDefinition::onGetFeatureType() {
    return KV_TRACED_HOOK("FeatureDefinition::onGetFeatureType()", m_strategy->getFeatureType());
}

int32_t FeatureDefinition::onGetFeatureStatus() {
    return KV_TRACED_HOOK("FeatureDefinition::onGetFeatureStatus()",
                          m_strategy->getFeatureStatus());
}

ProxyPtrT<cadModelRepresentationC> FeatureDefinition::onGetOwner() {
    // The owner comes from the strategy, which was given the ownerRepresentation tag at
    // construction; the proxy hands that tag on and does not use it itself.
    return KV_TRACED_HOOK("FeatureDefinition::onGetOwner()", m_strategy->getOwner());
}

bool FeatureDefinition::onIsGrouped() {
    return KV_TRACED_HOOK("FeatureDefinition::onIsGrouped()", m_strategy->isGrouped());
}

mzComVariantArrayC FeatureDefinition::onGetGroupNames() {
    return KV_TRACED_HOOK("FeatureDefinition::onGetGroupNames()", m_strategy->getGroupNames());
}

bool FeatureDefinition::onIsPatterned() {
    return KV_TRACED_HOOK("FeatureDefinition::onIsPatterned()", m_strategy->isPatterned());
}

mzComVariantArrayC FeatureDefinition::onGetPatternNames() {
    return KV_TRACED_HOOK("FeatureDefinition::onGetPatternNames()", m_strategy->getPatternNames());
}

// This method and the three below call the strategy directly, without the trace macro the hooks
// above use, so their calls leave no trace entry from this class.
ProxyPtrT<cadFeatureDefinitionGeometryC> FeatureDefinition::getGeometry() {
    return m_strategy->getGeometry();
}

int32_t FeatureDefinition::addToProductInterface() {
    return m_strategy->addToProductInterface();
}

int32_t FeatureDefinition::setReferenceSet(mzComStringC name) {
    // The name is passed on as given, and the strategy's result code is returned unchanged;
    // addToProductInterface and setLayer treat their results the same way.
    return m_strategy->setReferenceSet(name);
}

int32_t FeatureDefinition::setLayer(int32_t layer) {
    // No range check takes place here, so a layer number outside NX's 1 to 256 reaches the
    // strategy as it is.
    return m_strategy->setLayer(layer);
}

tag_t tagOfFeatureDefinition(const cadFeatureDefinitionC* feature) {
    // A null pointer and a feature proxy of another class both fail the cast and give NULL_TAG, so
    // callers need one test for both.
    const auto* native = dynamic_cast<const FeatureDefinition*>(feature);
    return native != nullptr ? native->getTag() : NULL_TAG;
}

} // namespace KivoCadProxies::UGNX
