// KivoCadProxies::UGNX::PhysicalPropertyAttribute, one mass property of an NX part for scripts
// (mass, volume, density, surface, centre of gravity, inertia) over a copied weight record,
// with its per-owner strategies and FetchPhysicalAttributes, which makes that record.
#pragma once

#include "proxy/attributes/partAttributeT.h"

#include "uf_defs.h"
#include "uf_weight.h"

namespace KivoCadProxies::UGNX {

class ModelDefinition;
class ModelRepresentation;
class PhysicalPropertyAttribute;

/// The strategy base: valid while NX can report the part's weight in kilogram-millimetre
/// units (a checked call: a failure is reported).
class PhysicalPropertyAttributeImplC : public partAttributeStrategyT<PhysicalPropertyAttribute> {
public:
    using partAttributeStrategyT::partAttributeStrategyT;

    bool isValid() override;
    /// The named value of the attribute's record (names with case) times its factor, as the
    /// catalogue reads them: "Mass" g (×1), "Volume" mm³ (cm³ ×1000), "Density" (g/cm³ ×10),
    /// "Surface" or "Area" mm² (cm² ×100), "Cog_X/Y/Z" cm, "Inertia_XX/YY/ZZ" and the products
    /// "Inertia_XY"="Inertia_YX", "Inertia_XZ"="Inertia_ZX", "Inertia_YZ"="Inertia_ZY" g·cm²
    /// (×1); any other name 0. A magnitude below NX's modelling tolerance (at most 1e-8)
    /// answers 0.
    virtual double getValue(const mzComStringC& name);
};

/// A model definition's: the owner is a new model definition over the part.
class ModelDefinitionPhysicalPropertyAttributeImplC : public PhysicalPropertyAttributeImplC {
public:
    using PhysicalPropertyAttributeImplC::PhysicalPropertyAttributeImplC;

    ProxyPtrT<cadObjectC> getOwner() override;
};

/// A model representation's: the owner is a new representation over the part (member -1).
class ModelRepresentationPhysicalPropertyAttributeImplC : public PhysicalPropertyAttributeImplC {
public:
    using PhysicalPropertyAttributeImplC::PhysicalPropertyAttributeImplC;

    ProxyPtrT<cadObjectC> getOwner() override;
};

/// One mass property over a copy of a weight record fixed at creation (NX is not asked again
/// for values). Read-only. Reference counted; NX's thread.
class PhysicalPropertyAttribute : public readOnlyPartAttributeT<PhysicalPropertyAttributeImplC> {
public:
    PhysicalPropertyAttribute(ModelDefinition& model, const mzComStringC& name,
                              int32_t attributeClass, const UF_WEIGHT_properties_t& properties);
    PhysicalPropertyAttribute(ModelRepresentation& representation, const mzComStringC& name,
                              int32_t attributeClass, const UF_WEIGHT_properties_t& properties);

    /// A copy of the record.
    UF_WEIGHT_properties_t properties() const { return m_properties; }

private:
    UF_WEIGHT_properties_t m_properties;
};

/// The weight record of the part (or component, or family-instance object) the tag names, in
/// grams and centimetres: computed from the part's solid bodies (cache state 1); replaced by
/// the record NX holds when that has cache state 2; when nothing could be computed and NX holds
/// nothing, established by NX under an undo mark that is undone again, so the part keeps
/// nothing of it. A family instance's row is applied to its template first (a template loaded
/// for it is closed on every path); the display and work parts are restored when the call
/// changed them. When the record stays unfilled, a level-25 creation warning "Unable to
/// retrieve physical properties of the part: " + NX's message. An instance without family, or
/// nothing to weigh, answers the all-zero record (cache state 0). Never throws NX's errors.
UF_WEIGHT_properties_t FetchPhysicalAttributes(tag_t tag);

} // namespace KivoCadProxies::UGNX
