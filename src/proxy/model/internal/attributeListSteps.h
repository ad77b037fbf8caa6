// The steps the attribute lists share (attributeLists.h): the class sets by name, the filter
// test, the records of user attributes and expressions, and the kept mass properties.
#pragma once

#include "proxy/attributes/ParameterAttribute.h"
#include "proxy/model/attributeLists.h"

#include "uf_defs.h"
#include "uf_weight.h"

#include <cstdint>
#include <optional>

namespace NXOpen {
class BasePart;
class Expression;
class NXObject;
} // namespace NXOpen

namespace KivoCadProxies::UGNX {

/// The class sets the lists give, as the root's constants combine them.
int32_t identityClass();        // KIVO | PROPERTY
int32_t fileInformationClass(); // CAD | PROPERTY | PLM | SPECIAL | FILEINFO
int32_t parameterClass();       // CAD | PARAMETER
int32_t dimensionClass();       // CAD | DIMENSION
int32_t physicalClass();        // CAD | PROPERTY | SPECIAL | PHYSICAL
int32_t kivoPropertyClass();    // CAD | PROPERTY | KIVO (units, colours)
int32_t classFlag(const char* name);

/// The colour components a list offers, in order.
inline constexpr const char* kColorComponentNames[] = {"Color_R", "Color_G", "Color_B"};

/// matchesAttributeFlags of the class with the filter's flags.
bool passesFilter(int32_t attributeClass, const attributeFilterS& filter);

/// Appends a parameter attribute over the record with the class, owned by owner.
void appendParameter(mzComVariantArrayC& list, const ProxyPtrT<cadObjectC>& owner,
                     const parameterDataS& record, int32_t attributeClass);
/// Appends an attribute object.
void appendAttribute(mzComVariantArrayC& list, nxAttributeC* attribute);

/// The record of an NX user attribute of object (describeUserAttribute); nullopt, with a
/// level-50 "Attribute creation" warning naming the attribute, for an NX type the lists do not
/// know.
std::optional<parameterDataS>
listedUserAttribute(const NXOpen::NXObject::AttributeInformation& information,
                    NXOpen::NXObject* object);

/// The identity record of the part: "MIdent" with its MIDENT text, type 5; nullopt without one.
std::optional<parameterDataS> identityRecord(tag_t part);

/// How the expression rule reads an expression.
enum class expressionReadingE {
    listed,          // the list: "Point"/"Vector" texts must carry their prefix
    lookedUp,        // a lookup: no prefix test
    lookedUpMeasured // a model definition's lookup: a measurement expression valued as a Number
};
/// The record of the expression of part by the expression rule (name, part tag, expression
/// flag, kind and value text by the expression's type); nullopt when the rule leaves it out
/// (with the creation warning of a "Point" or "Vector" text without its prefix).
std::optional<parameterDataS> expressionRecord(NXOpen::Expression& expression, tag_t part,
                                               expressionReadingE reading);
/// Whether the record's kind is that of a "Number" or "Integer" expression.
bool isDimensionRecord(const parameterDataS& record);

/// The kept mass properties of the tag: fetched into record while its state is 0 (a fetch that
/// gives nothing marks it unavailable, -1); null while unavailable.
const UF_WEIGHT_properties_t* keptMassProperties(tag_t tag, UF_WEIGHT_properties_t& record);
/// The sixteen names of the listed mass properties, in order.
const char* const* massPropertyNames(int32_t& count);
/// Whether a lookup knows name as a mass property (the sixteen and "Area").
bool isMassPropertyName(const mzComStringC& name);

/// The level-50 "Attribute creation" warning of the lists.
void warnAttributeIgnored(const mzComStringC& message);

} // namespace KivoCadProxies::UGNX
