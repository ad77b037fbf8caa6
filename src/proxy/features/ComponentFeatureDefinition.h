// The NX assembly component for scripts: a feature of its assembly's representation with the
// model it places, the name of the part (or part-family member) it uses, its placement (axes
// as rows, origin as fourth row), its status corrected for a missing model, and its own
// reference-set change.
#pragma once

#include "proxy/features/featureImplT.h"
#include "proxy/features/internal/nxFeatureT.h"

#include <memory>

namespace KivoCadProxies::UGNX {

class ComponentFeatureDefinition;

/// The component's kind-specific reading, chosen with the proxy (the generic or the family
/// variant, by the FeatureDefinition strategy; both read alike). Owned by the proxy; NX's
/// thread.
class ComponentFeatureDefinitionImplC {
public:
    ComponentFeatureDefinitionImplC(ComponentFeatureDefinition& owner, tag_t component)
        : m_owner(owner), m_component(component) {}
    virtual ~ComponentFeatureDefinitionImplC() = default;
    ComponentFeatureDefinitionImplC(const ComponentFeatureDefinitionImplC&) = delete;
    ComponentFeatureDefinitionImplC& operator=(const ComponentFeatureDefinitionImplC&) = delete;

    /// The component exists and has a parent component.
    virtual bool isValid();
    /// "n: DISPLAYNAME" for the n-th child (from 1) of its parent; "<unknown>" without
    /// component or parent, or when the parent does not list it.
    virtual mzComStringC getName();
    /// "cadComponentFeatureDefinitionC".
    virtual mzComStringC getFeatureType();
    /// The model definition of the prototype part, or of a family member's template; null
    /// without component, occurrence or loaded prototype part.
    virtual ProxyPtrT<cadModelDefinitionC> getReferencedModel();
    /// The member's cell in the family's key column (the one checkFamilyPartNameKey names),
    /// else (no member NX can answer for) the display name. A template this call loads is
    /// closed again on every path. cadExceptionC "Couldn't retrieve referenced model" without
    /// component, "Failed To Load Part Template", "Couldn't retrieve referenced model name" for
    /// an empty name (an empty member cell too).
    virtual mzComStringC getRepresentationName();
    /// Rows (X 0), (Y 0), (Z 0), (O 1) of the component's placement; cadExceptionC "Couldn't
    /// retrieve referenced model" without component.
    virtual matrixC4x4<double> getPosition();

protected:
    ComponentFeatureDefinition& m_owner;
    tag_t m_component;
};

/// For a component whose owner part is an ordinary part.
class GenericComponentFeatureDefinitionImplC : public ComponentFeatureDefinitionImplC {
public:
    using ComponentFeatureDefinitionImplC::ComponentFeatureDefinitionImplC;
};

/// For a component of a family-instance part.
class FamilyComponentFeatureDefinitionImplC : public ComponentFeatureDefinitionImplC {
public:
    using ComponentFeatureDefinitionImplC::ComponentFeatureDefinitionImplC;
};

/// A component over (the part whose assembly holds it, the component). Registered as
/// "ComponentFeatureDefinition"; reference counted; NX's thread.
class ComponentFeatureDefinition
    : public nxFeatureT<ComponentFeatureDefinition, cadComponentFeatureDefinitionC,
                        cadComponentFeatureDefinitionImplT<cadComponentFeatureDefinitionC>> {
public:
    static constexpr const char* kClassName = "ComponentFeatureDefinition";

    ComponentFeatureDefinition(tag_t ownerRepresentation, tag_t component);
    ~ComponentFeatureDefinition() override;

    /// The maker row of the component kind.
    static ProxyPtrT<cadFeatureDefinitionC> make(tag_t owner, tag_t tag);

    /// cadExceptionC "Invalid Operation".
    int32_t addToProductInterface() override;
    /// The empty reference set for "" or the component's empty-set name (any case); else the
    /// part's set of that name found without regard to case (the name as given when the part
    /// has none), through the component's direct owner assembly (the work part's only when the
    /// owner is unknown). 0 done; 1 without component or assembly; NX's refusal throws
    /// proxyExecuteExceptionC {1, "SetReferenceSet", "Unable to set the Reference Set of
    /// component '<display name>' to '<name>'. <first error>"}.
    int32_t setReferenceSet(mzComStringC name) override;

protected:
    bool onIsValid() override;
    mzComStringC onGetName() override;
    mzComStringC onGetFeatureType() override;
    /// The FeatureDefinition status; unless SUPPRESSED, without a valid referenced model
    /// REGENERATED is dropped and FAILED and INCOMPLETE added.
    int32_t onGetFeatureStatus() override;
    ProxyPtrT<cadModelRepresentationC> onGetOwner() override;
    mzComVariantArrayC onGetPatternNames() override;
    ProxyPtrT<cadModelDefinitionC> onGetReferencedModel() override;
    mzComStringC onGetRepresentationName() override;
    matrixC4x4<double> onGetPosition() override;

private:
    std::unique_ptr<ComponentFeatureDefinitionImplC> m_componentStrategy;
};

} // namespace KivoCadProxies::UGNX
