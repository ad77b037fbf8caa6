// The NX assembly component for scripts (see ComponentFeatureDefinition.h): the proxy and its
// reference-set change; the strategy's readings are in ComponentFeatureDefinition_reading.cpp.

#include "proxy/features/ComponentFeatureDefinition.h"

#include "proxy/ScriptingRoot.h"
#include "proxy/model/nxModelObjects.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugrefset.h"

#include "runtime/com/proxyExecuteExceptionC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/ErrorList.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/ReferenceSet.h"
#include "NXOpen/Session.h"

namespace KivoCadProxies::UGNX {

namespace {

int32_t componentState(const char* name) {
    return ScriptingRoot::constant(rootConstantTableE::FeatureStatus, name);
}

std::unique_ptr<ComponentFeatureDefinitionImplC>
componentStrategyFor(ComponentFeatureDefinition& owner, bool generic, tag_t component) {
    if (generic) {
        return std::make_unique<GenericComponentFeatureDefinitionImplC>(owner, component);
    }
    return std::make_unique<FamilyComponentFeatureDefinitionImplC>(owner, component);
}

// The assembly whose component gets the reference set: the component's own owner, the work
// part's only when that is unknown.
NXOpen::Assemblies::ComponentAssembly* assemblyOf(NXOpen::Assemblies::Component* component) {
    if (NXOpen::Assemblies::ComponentAssembly* owner = component->DirectOwner()) {
        return owner;
    }
    NXOpen::BasePart* work = NXOpen::Session::GetSession()->Parts()->BaseWork();
    return work != nullptr ? work->ComponentAssembly() : nullptr;
}

bool isEmptySetName(NXOpen::Assemblies::Component* component, const mzComStringC& name) {
    return name.isEmpty() || name.compare(NXStr2Str(component->EmptyPartRefsetName()), 0) == 0;
}

// The part's own spelling of a set name asked without regard to case: a reference set of the
// prototype part, or the entire-part set; the name as given when neither matches.
mzComStringC spelledSetName(NXOpen::Assemblies::Component* component, const mzComStringC& name) {
    if (NXOpen::ReferenceSet* set = findReferenceSet(prototypePart(component), name)) {
        return NXStr2Str(set->Name());
    }
    const mzComStringC entirePart = NXStr2Str(component->EntirePartRefsetName());
    return name.compare(entirePart, 0) == 0 ? entirePart : name;
}

} // namespace

ComponentFeatureDefinition::ComponentFeatureDefinition(tag_t ownerRepresentation, tag_t component)
    : nxFeatureT(ownerRepresentation, component),
      m_componentStrategy(componentStrategyFor(*this, isGeneric(), component)) {}

ComponentFeatureDefinition::~ComponentFeatureDefinition() = default;

ProxyPtrT<cadFeatureDefinitionC> ComponentFeatureDefinition::make(tag_t owner, tag_t tag) {
    return ProxyPtrT<cadFeatureDefinitionC>(new ComponentFeatureDefinition(owner, tag));
}

int32_t ComponentFeatureDefinition::addToProductInterface() {
    throw cadExceptionC(mzComStringC(u"Invalid Operation"));
}

int32_t ComponentFeatureDefinition::setReferenceSet(mzComStringC name) {
    NXOpen::Assemblies::Component* component = liveComponent(getTag());
    if (component == nullptr) {
        return 1;
    }
    NXOpen::Assemblies::ComponentAssembly* assembly = assemblyOf(component);
    if (assembly == nullptr) {
        return 1;
    }
    if (isEmptySetName(component, name)) {
        assembly->SetEmptyRefset({component});
        return 0;
    }
    const std::unique_ptr<NXOpen::ErrorList> errors(assembly->ReplaceReferenceSetInOwners(
        Str2NXStr(spelledSetName(component, name)), {component}));
    if (errors == nullptr || errors->Length() == 0) {
        return 0;
    }
    const mzComStringC reason = NXStr2Str(errors->GetErrorInfo(0)->Description());
    throwExecuteError(mzComStringC("Unable to set the Reference Set of component '") +
                          NXStr2Str(component->DisplayName()) + "' to '" + name + "'. " + reason,
                      mzComStringC("SetReferenceSet"), 1);
}

bool ComponentFeatureDefinition::onIsValid() {
    return KV_TRACED_HOOK("ComponentFeatureDefinition::onIsValid()",
                          m_componentStrategy->isValid());
}

mzComStringC ComponentFeatureDefinition::onGetName() {
    return KV_TRACED_HOOK("ComponentFeatureDefinition::onGetName()",
                          m_componentStrategy->getName());
}

mzComStringC ComponentFeatureDefinition::onGetFeatureType() {
    return m_componentStrategy->getFeatureType();
}

int32_t ComponentFeatureDefinition::onGetFeatureStatus() {
    return KV_TRACED_HOOK("ComponentFeatureDefinition::onGetFeatureStatus()", [&] {
        int32_t status = FeatureDefinition::onGetFeatureStatus();
        const int32_t suppressed = componentState("SUPPRESSED");
        if ((status & suppressed) == suppressed) {
            return status; // every bit of the constant: it may share bits with others
        }
        const ProxyPtrT<cadModelDefinitionC> model = GetReferencedModel();
        if (!model || !model->IsValid()) {
            status &= ~componentState("REGENERATED");
            status |= componentState("FAILED") | componentState("INCOMPLETE");
        }
        return status;
    }());
}

ProxyPtrT<cadModelRepresentationC> ComponentFeatureDefinition::onGetOwner() {
    return KV_TRACED_HOOK("ComponentFeatureDefinition::onGetOwner()",
                          FeatureDefinition::onGetOwner());
}

mzComVariantArrayC ComponentFeatureDefinition::onGetPatternNames() {
    return KV_TRACED_HOOK("ComponentFeatureDefinition::onGetPatternNames()",
                          FeatureDefinition::onGetPatternNames());
}

ProxyPtrT<cadModelDefinitionC> ComponentFeatureDefinition::onGetReferencedModel() {
    return KV_TRACED_HOOK("ComponentFeatureDefinition::onGetReferencedModel()",
                          m_componentStrategy->getReferencedModel());
}

mzComStringC ComponentFeatureDefinition::onGetRepresentationName() {
    return KV_TRACED_HOOK("ComponentFeatureDefinition::onGetRepresentationName()",
                          m_componentStrategy->getRepresentationName());
}

matrixC4x4<double> ComponentFeatureDefinition::onGetPosition() {
    return KV_TRACED_HOOK("ComponentFeatureDefinition::onGetPosition()",
                          m_componentStrategy->getPosition());
}

} // namespace KivoCadProxies::UGNX
