// The physical-property attribute (see PhysicalPropertyAttribute.h): the table of the sixteen
// names with their factors, the tolerance snap and the strategies.

#include "proxy/attributes/PhysicalPropertyAttribute.h"

#include "proxy/model/ModelDefinition.h"
#include "proxy/model/ModelRepresentation.h"

#include "vormlib/ugtools.h"

#include "uf_modl.h"

#include <cmath>

namespace KivoCadProxies::UGNX {

namespace {

using recordT = UF_WEIGHT_properties_t;

// Answers named mass properties from a weight record copied in at construction. The attribute
// keeps the record and owns a strategy, which holds the part tag and a reference back to the
// attribute. A value read goes from the attribute to its strategy, back for the record, then
// through the row with the matching name and the snap to zero. Validity and owner work from the
// tag instead, so validity follows NX's present state while the values stay as copied.
struct physicalRowS {
    const char16_t* m_name;
    double (*m_read)(const recordT&);
    double m_factor;
};

// The catalogue reads these numbers as they always were: volume and area in mm, density ×10,
// centre of gravity in cm and inertia in g·cm² (the record is in grams and centimetres).
// clang-format off
constexpr physicalRowS kPhysicalRows[] = {
    {u"Mass",       [](const recordT& r) { return r.mass; },                   1.0},
    {u"Volume",     [](const recordT& r) { return r.volume; },                 1000.0},
    {u"Density",    [](const recordT& r) { return r.density; },                10.0},
    {u"Surface",    [](const recordT& r) { return r.area; },                   100.0},
    {u"Area",       [](const recordT& r) { return r.area; },                   100.0},
    {u"Cog_X",      [](const recordT& r) { return r.center_of_mass[0]; },      1.0},
    {u"Cog_Y",      [](const recordT& r) { return r.center_of_mass[1]; },      1.0},
    {u"Cog_Z",      [](const recordT& r) { return r.center_of_mass[2]; },      1.0},
    {u"Inertia_XX", [](const recordT& r) { return r.moments_of_inertia[0]; },  1.0},
    {u"Inertia_YY", [](const recordT& r) { return r.moments_of_inertia[1]; },  1.0},
    {u"Inertia_ZZ", [](const recordT& r) { return r.moments_of_inertia[2]; },  1.0},
    {u"Inertia_XY", [](const recordT& r) { return r.products_of_inertia[0]; }, 1.0},
    {u"Inertia_YX", [](const recordT& r) { return r.products_of_inertia[0]; }, 1.0},
    {u"Inertia_XZ", [](const recordT& r) { return r.products_of_inertia[1]; }, 1.0},
    {u"Inertia_ZX", [](const recordT& r) { return r.products_of_inertia[1]; }, 1.0},
    {u"Inertia_YZ", [](const recordT& r) { return r.products_of_inertia[2]; }, 1.0},
    {u"Inertia_ZY", [](const recordT& r) { return r.products_of_inertia[2]; }, 1.0},
};
// clang-format on

constexpr double kLargestSnapTolerance = 1e-8;

// Uses NX's distance tolerance, capped at 1e-8: with 0.01 set in NX the cap applies and 5e-9
// becomes 0, while with 1e-9 set 5e-9 is kept. The comparison is strict, so a magnitude equal to
// the tolerance stays.
double snapped(double value) {
    double tolerance = kLargestSnapTolerance;
    if (UF_MODL_ask_distance_tolerance(&tolerance) != 0 || tolerance > kLargestSnapTolerance) {
        tolerance = kLargestSnapTolerance;
    }
    return std::fabs(value) < tolerance ? 0.0 : value;
}

} // namespace

bool PhysicalPropertyAttributeImplC::isValid() {
    UF_WEIGHT_properties_t properties{};
    // Only the return code counts; the record filled here is dropped, so its units need not match
    // those of the stored one.
    return UF_CALL_CARE(UF_WEIGHT_ask_props(m_pHandle, UF_WEIGHT_units_kmm, &properties)) == 0;
}

double PhysicalPropertyAttributeImplC::getValue(const mzComStringC& name) {
    const recordT record = m_attribute.properties();
    for (const physicalRowS& row : kPhysicalRows) {
        if (name == mzComStringC(row.m_name)) {
            // The snap follows the factor, so it judges the number the script gets: a stored
            // volume of 2e-11 becomes 2e-8 and is kept, though the raw figure lies below 1e-8.
            return snapped(row.m_read(record) * row.m_factor);
        }
    }
    return 0.0;
}

ProxyPtrT<cadObjectC> ModelDefinitionPhysicalPropertyAttributeImplC::getOwner() {
    // Each call makes another object from the tag, so owners can't be compared by address.
    return ProxyPtrT<cadObjectC>(new ModelDefinition(m_pHandle));
}

ProxyPtrT<cadObjectC> ModelRepresentationPhysicalPropertyAttributeImplC::getOwner() {
    // Only the tag was kept from the representation given at construction, so the new owner gets
    // -1 whatever that one held.
    return ProxyPtrT<cadObjectC>(new ModelRepresentation(m_pHandle, -1));
}

PhysicalPropertyAttribute::PhysicalPropertyAttribute(ModelDefinition& model,
                                                     const mzComStringC& name,
                                                     int32_t attributeClass,
                                                     const UF_WEIGHT_properties_t& properties)
    : readOnlyPartAttributeT(name, attributeClass), m_properties(properties) {
    // The strategy is made last because it stores a reference to this attribute; owning it here
    // keeps that reference valid for the strategy's life.
    m_strategy =
        std::make_unique<ModelDefinitionPhysicalPropertyAttributeImplC>(*this, model.getPartTag());
}

PhysicalPropertyAttribute::PhysicalPropertyAttribute(ModelRepresentation& representation,
                                                     const mzComStringC& name,
                                                     int32_t attributeClass,
                                                     const UF_WEIGHT_properties_t& properties)
    : readOnlyPartAttributeT(name, attributeClass), m_properties(properties) {
    m_strategy = std::make_unique<ModelRepresentationPhysicalPropertyAttributeImplC>(
        *this, representation.strategy().tag());
}

} // namespace KivoCadProxies::UGNX
