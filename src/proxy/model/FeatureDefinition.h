// KivoCadProxies::UGNX::FeatureDefinition, the part every NX feature proxy shares (no script
// object of its own): the common hooks of a feature, component or other object of a
// representation, handed to a strategy chosen once (FeatureDefinitionImplC with
// GenericFeatureDefinitionImplC and FamilyFeatureDefinitionImplC); beside it the factory of
// feature proxies and the tag behind a feature interface.
#pragma once

#include "proxies/cadAttributeC.h"
#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadScriptingRootC.h"

#include "uf_defs.h"

#include <cstdint>
#include <memory>

namespace KivoCadProxies::UGNX {

class FeatureDefinition;

/// The strategy: the owner (not counted), the owner representation's tag and the object tag.
/// Validity: NX knows a live object for the tag; the name, group and pattern questions give
/// their empty answers for an invalid object. Status: the feature-state constants (REGENERATED
/// for a live object, else INCOMPLETE | FAILED; HIDDEN when blanked; SUPPRESSED for a
/// suppressed feature or a component that is suppressed, no occurrence or not loaded; any
/// other object is never suppressed). Layers: 2 outside 1..256, 1 without an object, 3 when NX
/// refuses the move, 0 done. The feature type is the proxies' own ("Invalid Operation" here).
/// The attribute list is that of attributeLists.h (empty for an invalid object).
class FeatureDefinitionImplC {
public:
    FeatureDefinitionImplC(FeatureDefinition& owner, tag_t ownerRepresentation, tag_t object)
        : m_owner(owner), m_ownerTag(ownerRepresentation), m_objectTag(object) {}
    virtual ~FeatureDefinitionImplC() = default;
    FeatureDefinitionImplC(const FeatureDefinitionImplC&) = delete;
    FeatureDefinitionImplC& operator=(const FeatureDefinitionImplC&) = delete;

    tag_t objectTag() const { return m_objectTag; }

    virtual bool isGeneric() = 0;
    virtual ProxyPtrT<cadModelRepresentationC> getOwner();
    virtual bool isValid();
    virtual mzComStringC getName();
    virtual mzComVariantArrayC getAttributes();
    virtual ProxyPtrT<cadAttributeC> addAttribute(const mzComStringC& name, int32_t attributeClass,
                                                  int32_t attributeType,
                                                  const mzComVariantC& value) = 0;
    virtual mzComStringC getFeatureType();
    virtual int32_t getFeatureStatus();
    virtual bool isPatterned();
    virtual mzComVariantArrayC getPatternNames();
    virtual bool isGrouped();
    virtual mzComVariantArrayC getGroupNames();
    virtual ProxyPtrT<cadFeatureDefinitionGeometryC> getGeometry();
    virtual int32_t addToProductInterface();
    virtual int32_t setReferenceSet(const mzComStringC& name);
    virtual int32_t setLayer(int32_t layer);

protected:
    FeatureDefinition& m_owner;
    tag_t m_ownerTag;
    tag_t m_objectTag;
};

/// Features, and objects of ordinary parts. AddAttribute: addFeatureAttribute
/// (attributeCreation.h).
class GenericFeatureDefinitionImplC : public FeatureDefinitionImplC {
public:
    using FeatureDefinitionImplC::FeatureDefinitionImplC;

    bool isGeneric() override { return true; }
    ProxyPtrT<cadAttributeC> addAttribute(const mzComStringC& name, int32_t attributeClass,
                                          int32_t attributeType,
                                          const mzComVariantC& value) override;
};

/// Components and parts that are family instances. AddAttribute is refused: cadExceptionC
/// {-1, "FamilyInstanceFeature", "Cannot add an attribute to a family instance feature"}.
class FamilyFeatureDefinitionImplC : public FeatureDefinitionImplC {
public:
    using FeatureDefinitionImplC::FeatureDefinitionImplC;

    bool isGeneric() override { return false; }
    ProxyPtrT<cadAttributeC> addAttribute(const mzComStringC& name, int32_t attributeClass,
                                          int32_t attributeType,
                                          const mzComVariantC& value) override;
};

/// The shared part of a feature proxy over (owner representation tag, object tag). A feature
/// always gets the ordinary strategy; a component whose part, or a part that, is a family
/// instance gets the family strategy. The hooks are traced entries (getGeometry,
/// addToProductInterface, setReferenceSet and setLayer are not). Lives as long as its proxy;
/// NX's thread.
class FeatureDefinition {
public:
    FeatureDefinition(tag_t ownerRepresentation, tag_t object);
    virtual ~FeatureDefinition();
    FeatureDefinition(const FeatureDefinition&) = delete;
    FeatureDefinition& operator=(const FeatureDefinition&) = delete;

    virtual ProxyPtrT<cadScriptingRootC> onGetScriptingRoot();
    virtual bool onIsValid();
    virtual mzComStringC onGetName();
    virtual mzComVariantArrayC onGetAttributes();
    virtual ProxyPtrT<cadAttributeC> onAddAttribute(mzComStringC name, int32_t attributeClass,
                                                    int32_t attributeType, mzComVariantC value);
    virtual mzComStringC onGetFeatureType();
    virtual int32_t onGetFeatureStatus();
    virtual ProxyPtrT<cadModelRepresentationC> onGetOwner();
    virtual bool onIsGrouped();
    virtual mzComVariantArrayC onGetGroupNames();
    virtual bool onIsPatterned();
    virtual mzComVariantArrayC onGetPatternNames();
    virtual ProxyPtrT<cadFeatureDefinitionGeometryC> getGeometry();
    /// 0 done, 1 without an object; an NX refusal throws proxyExecuteExceptionC (source
    /// "addToProductInterface", code 1).
    virtual int32_t addToProductInterface();
    /// 0 done; a missing set or an NX refusal throws proxyExecuteExceptionC (source
    /// "setReferenceSet", code 1, the reason "Reference Set not found" or NX's message).
    virtual int32_t setReferenceSet(mzComStringC name);
    virtual int32_t setLayer(int32_t layer);

    tag_t getTag() const { return m_strategy->objectTag(); }
    bool isGeneric() const { return m_strategy->isGeneric(); }

private:
    std::unique_ptr<FeatureDefinitionImplC> m_strategy;
};

/// The object tag of the NX feature definition behind the interface; 0 for anything else (a
/// script object, null).
tag_t tagOfFeatureDefinition(const cadFeatureDefinitionC* feature);

/// The feature proxy of any tag a representation, a selection or a geometry object meets,
/// made through the table of makers: curves, bodies and sketches (types 3, 5, 6, 9, 70, 134)
/// give the unknown kind of their feature; components (63, -2) the component kind; datum axes
/// and planes (196, 197) the kind of their feature; a feature (205) its kind by its type
/// ("DATUM_PLANE", "DATUM_AXIS", "DATUM_CSYS" with or without "ABSOLUTE_", any case; else
/// unknown); anything else the unknown kind over the tag. Null when the kind's maker row is empty
/// (only a test leaves one empty).
ProxyPtrT<cadFeatureDefinitionC> createFeatureDefinition(tag_t ownerRepresentation, tag_t tag);

enum class featureKindE; // featureMakers.h
/// The kind the factory makes for a feature of that NX feature type, compared without case:
/// plane, axis or csys for the datum types with or without "ABSOLUTE_", else unknown.
featureKindE featureKindOfType(const mzComStringC& featureType);

} // namespace KivoCadProxies::UGNX
