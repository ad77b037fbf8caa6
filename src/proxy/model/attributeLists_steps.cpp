// The shared steps of the attribute lists (see internal/attributeListSteps.h): class sets,
// filter, records of user attributes, identities and expressions, kept mass properties.

#include "proxy/model/internal/attributeListSteps.h"

#include "proxy/attributes/PhysicalPropertyAttribute.h"

#include "proxies/cadObjectImplT.h"
#include "proxies/proxyConversions.h"

#include "buildercommon/nxText.h"
#include "link/creationWarning.h"
#include "link/linkState.h"

#include "NXOpen/Expression.h"
#include "NXOpen/NXObject.h"

#include <string>

namespace KivoCadProxies::UGNX {

namespace {

using NXOpen::NXObject;

// Supplies the building blocks shared by the attribute lists: fixed class sets, the filter test,
// records for user attributes, identities and expressions, and the mass properties kept by the
// caller. The record steps return nullopt for something that cannot be listed, and callers then go
// on to the next item or source. A finished record and its class go through the append steps,
// which wrap them in an attribute object. The only state that lasts between calls is the
// mass-property record passed in by reference.
constexpr NXObject::AttributeType kListedTypes[] = {
    NXObject::AttributeTypeNull,      NXObject::AttributeTypeBoolean,
    NXObject::AttributeTypeInteger,   NXObject::AttributeTypeReal,
    NXObject::AttributeTypeTime,      NXObject::AttributeTypeString,
    NXObject::AttributeTypeReference,
};

// The order here is the order of the entries in a filtered list. "Area" is left out, so lists do
// not show it although a lookup by that name is answered.
constexpr const char* kMassPropertyNames[] = {
    "Mass",       "Volume",     "Density",    "Surface",    "Cog_X",      "Cog_Y",
    "Cog_Z",      "Inertia_XX", "Inertia_XY", "Inertia_XZ", "Inertia_YX", "Inertia_YY",
    "Inertia_YZ", "Inertia_ZX", "Inertia_ZY", "Inertia_ZZ",
};

// The value of a "Point" or "Vector" expression; nullopt (with the warning) when a listed
// expression's text does not begin with the word.
std::optional<mzComStringC> tripleValue(NXOpen::Expression& expression, const char* word,
                                        const mzComStringC& text, expressionReadingE reading) {
    // The prefix is tested for lists only: a "Point" expression with the text "p7" is dropped from
    // a list with a warning, while a lookup goes on to read its coordinates.
    if (reading == expressionReadingE::listed && !text.startsWith(mzComStringC(word))) {
        warnAttributeIgnored(mzComStringC(u"Value '") + text + mzComStringC(u"' of '") +
                             mzComStringC(word) + mzComStringC(u"' attribute '") +
                             NXStr2Str(expression.Name()) +
                             mzComStringC(u"' is not recognized as such. The attribute has been "
                                          u"ignored."));
        return std::nullopt;
    }
    // Comparing through std::string compares characters, not pointers. Any word other than "Point"
    // is read as a vector, so callers must pass one of the two.
    if (std::string(word) == "Point") {
        const NXOpen::Point3d p = expression.PointValue();
        return tripleValueText(word, p.X, p.Y, p.Z);
    }
    const NXOpen::Vector3d v = expression.VectorValue();
    return tripleValueText(word, v.X, v.Y, v.Z);
}

} // namespace

int32_t classFlag(const char* name) {
    return attributeClassOf({name});
}
int32_t identityClass() {
    return attributeClassOf({"KIVO", "PROPERTY"});
}
int32_t fileInformationClass() {
    return attributeClassOf({"CAD", "PROPERTY", "PLM", "SPECIAL", "FILEINFO"});
}
int32_t parameterClass() {
    return attributeClassOf({"CAD", "PARAMETER"});
}
int32_t dimensionClass() {
    return attributeClassOf({"CAD", "DIMENSION"});
}
int32_t physicalClass() {
    return attributeClassOf({"CAD", "PROPERTY", "SPECIAL", "PHYSICAL"});
}
int32_t kivoPropertyClass() {
    return attributeClassOf({"CAD", "PROPERTY", "KIVO"});
}

bool passesFilter(int32_t attributeClass, const attributeFilterS& filter) {
    return matchesAttributeFlags(attributeClass, filter.m_required, filter.m_excluded,
                                 filter.m_atLeastOne);
}

// Callers pass a newly created object; it goes straight into a ProxyPtrT, so no raw pointer should
// be kept or deleted by the caller.
void appendAttribute(mzComVariantArrayC& list, nxAttributeC* attribute) {
    (void)list.append(objectToVariant(ProxyPtrT<cadAttributeC>(attribute)));
}

void appendParameter(mzComVariantArrayC& list, const ProxyPtrT<cadObjectC>& owner,
                     const parameterDataS& record, int32_t attributeClass) {
    appendAttribute(list, new ParameterAttribute(owner, record, attributeClass));
}

void warnAttributeIgnored(const mzComStringC& message) {
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, mzComStringC(u"Attribute creation"),
                        message);
}

std::optional<parameterDataS> listedUserAttribute(const NXObject::AttributeInformation& information,
                                                  NXObject* object) {
    // Types are admitted by name, so one that NX adds later gets the warning below instead of a
    // record. The null type is on the list and does produce one.
    for (const NXObject::AttributeType type : kListedTypes) {
        if (information.Type == type) {
            return describeUserAttribute(information, object);
        }
    }
    warnAttributeIgnored(mzComStringC(u"Attribute '") + NXStr2Str(information.Title) +
                         mzComStringC(u"' has the attribute type ") +
                         mzComStringC::number(static_cast<int32_t>(information.Type)) +
                         mzComStringC(u", which is not supported. The attribute has been "
                                      u"ignored."));
    return std::nullopt;
}

std::optional<parameterDataS> identityRecord(tag_t part) {
    parameterDataS record;
    // The null tag is ruled out before the identity is asked for, and the same call writes the
    // text into the record. Name, kind and owner are filled in only once it succeeds.
    if (part == NULL_TAG || !partIdentityOf(part, record.value)) {
        return std::nullopt;
    }
    record.name = mzComStringC(u"MIdent");
    record.type = parameterKindString;
    record.owner = part;
    return record;
}

std::optional<parameterDataS> expressionRecord(NXOpen::Expression& expression, tag_t part,
                                               expressionReadingE reading) {
    parameterDataS record;
    record.name = NXStr2Str(expression.Name());
    record.owner = part;
    record.isExpression = true;
    // Read ahead of the type cases because several use it: as the value of a "Boolean" or an
    // unlisted type, and for the prefix test of "Point" and "Vector".
    mzComStringC text = expressionValueText(NXStr2Str(expression.RightHandSide()));
    // This replaces the text only, so it has no effect on types that take their value from the
    // expression, such as "Number" or "String".
    if (reading == expressionReadingE::lookedUpMeasured && expression.IsMeasurementExpression()) {
        text = mzComStringC::number(expression.Value(), 'f', 9);
    }
    const std::string type = expression.Type().GetText();
    // String is the default kind; "String", "Point", "Vector" and unlisted types keep it, and the
    // numeric and "Boolean" branches override it.
    record.type = parameterKindString;
    if (type == "Number") {
        record.type = parameterKindReal;
        // Fixed notation with nine decimals, so 2.5 becomes "2.500000000".
        record.value = mzComStringC::number(expression.Value(), 'f', 9);
    } else if (type == "Integer") {
        record.type = parameterKindInteger;
        record.value = mzComStringC::number(static_cast<int32_t>(expression.IntegerValue()));
    } else if (type == "Boolean") {
        record.type = parameterKindBoolean;
        record.value = text;
    } else if (type == "String") {
        record.value = NXStr2Str(expression.StringValue());
    } else if (type == "Point" || type == "Vector") {
        const std::optional<mzComStringC> value =
            tripleValue(expression, type == "Point" ? "Point" : "Vector", text, reading);
        // Reached without a value only in a listed reading; the warning has already been given.
        if (!value) {
            return std::nullopt;
        }
        record.value = *value;
    } else {
        record.value = text;
    }
    return record;
}

// Decides by the record's kind. Expressions get a real or integer kind only from "Number" and
// "Integer", so a measurement of another type remains a parameter.
bool isDimensionRecord(const parameterDataS& record) {
    return record.type == parameterKindReal || record.type == parameterKindInteger;
}

const UF_WEIGHT_properties_t* keptMassProperties(tag_t tag, UF_WEIGHT_properties_t& record) {
    // State 0 triggers the fetch. If the fetch also returns 0, the state becomes -1, so the next
    // call skips the weighing and returns null at once. The record must therefore start at 0 and
    // be kept by the caller between calls.
    if (record.cache_state == 0) {
        record = FetchPhysicalAttributes(tag);
        if (record.cache_state == 0) {
            record.cache_state = -1; // nothing to weigh: not asked again
        }
    }
    // The pointer leads into the caller's record and is valid only as long as that record lives.
    return record.cache_state > 0 ? &record : nullptr;
}

const char* const* massPropertyNames(int32_t& count) {
    // The array has no end mark, so callers must bound their loop by this count.
    count = static_cast<int32_t>(std::size(kMassPropertyNames));
    return kMassPropertyNames;
}

bool isMassPropertyName(const mzComStringC& name) {
    // "Area" is accepted apart from the table, which lets a lookup find it without adding it to
    // the lists.
    if (name == mzComStringC(u"Area")) {
        return true;
    }
    for (const char* known : kMassPropertyNames) {
        if (name == mzComStringC(known)) {
            return true;
        }
    }
    return false;
}

} // namespace KivoCadProxies::UGNX
