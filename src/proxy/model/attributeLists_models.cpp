// The attribute lists and lookups by name of the NX model definition and the NX model
// representation (see attributeLists.h): one road for both, the differences by owner kind.

#include "proxy/model/attributeLists.h"

#include "proxy/attributes/ColorPropertyAttribute.h"
#include "proxy/attributes/PhysicalPropertyAttribute.h"
#include "proxy/attributes/internal/loadedTemplateGuardC.h"
#include "proxy/model/ModelDefinition.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/internal/attributeListSteps.h"
#include "proxy/model/nxModelObjects.h"

#include "proxies/cadExceptionC.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugfamilies.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Expression.h"
#include "NXOpen/NXException.h"
#include "NXOpen/NXObject.h"
#include "uf_obj.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

using NXOpen::NXObject;

// Answers the filtered lists and the lookups by name for model definitions and representations
// with one set of templates, where the owner's type selects the differences at compile time. A
// read object carries owner, source, object and part through the steps, and each step appends to
// its list. The filtered road goes from identity through user attributes, expressions and mass
// properties to colours, testing classes on the way. The named road asks its sources in turn and
// stops early only for an identity. A family template has to be loaded before the first question
// whether an attribute is chosen.
template <class Owner>
constexpr bool kIsRepresentation = std::is_same_v<Owner, ModelRepresentation>;

// What one list or lookup reads: the owner, the tag's object and the part behind it.
template <class Owner> struct modelReadC {
    Owner& m_owner;
    const modelListSourceS& m_source;
    NXObject* m_object;
    NXOpen::BasePart* m_part;
    mzComVariantArrayC m_list;

    // The part is passed in because lists and lookups resolve it differently, while the object is
    // found from the tag here. Either may be null, so the callers test them before the steps that
    // dereference them. Owner and source are held by reference and must outlive the read.
    modelReadC(Owner& owner, const modelListSourceS& source, NXOpen::BasePart* part)
        : m_owner(owner), m_source(source), m_object(liveObject(source.m_tag)), m_part(part) {}

    tag_t partTag() const { return m_part != nullptr ? m_part->Tag() : NULL_TAG; }
    void add(const parameterDataS& record, int32_t attributeClass) {
        appendParameter(m_list, ProxyPtrT<cadObjectC>(&m_owner), record, attributeClass);
    }
};

// A null object counts as not chosen, so a record whose owner is no longer live is still listed,
// with its plain class.
bool chosenIn(NXObject* object, const mzComStringC& name) {
    return object != nullptr && isAttributeChosen(object, name);
}

// Loads the family template of an instance part for the family questions; the guard closes it
// when this call loaded it.
void loadTemplateOf(tag_t part, loadedTemplateGuardC& guard) {
    if (part == NULL_TAG || !isFamilyInstance(part)) {
        return;
    }
    tag_t templatePart = NULL_TAG;
    // The load sets templatePart: it has run before the guard is told.
    const int32_t loaded = loadPartFamilyTemplate(part, templatePart);
    guard.noteLoad(loaded, templatePart);
}

// The family value of a chosen attribute of a representation that stands for no table row (the
// template itself, a member part): what NX's family gives for the name; where NX's family has
// no value of that name to give, the attribute's own value, with a warning, so that one such
// attribute does not cost the whole list.
mzComStringC familyValueOrOwn(NXOpen::Part* part, const parameterDataS& record) {
    // Only cadExceptionC is turned into a warning; other exceptions leave the function and end the
    // list or lookup.
    try {
        return getChosenAttributeValueFromFamilyTable(part, record.name, -1);
    } catch (const cadExceptionC& error) {
        warnAttributeIgnored(mzComStringC(u"Family value of '") + record.name +
                             mzComStringC(u"' not readable (") + error.getDescription() +
                             mzComStringC(u"). Its own value is listed."));
        return record.value;
    }
}

// FAMILY for a chosen attribute or expression; on a representation also the family-table value
// of its row and, for a family-table row, SPECIAL.
template <class Owner>
void markChosen(const modelReadC<Owner>& read, parameterDataS& record, int32_t& attributeClass) {
    // Callers that filter must do so after this step, because the flags added here take part in
    // the test.
    attributeClass |= classFlag("FAMILY");
    if (!kIsRepresentation<Owner>) {
        return;
    }
    // A row of 0 or more is read directly, and a failure there reaches the caller. With row -1 the
    // fallback to the attribute's own value applies. When the part is not an NXOpen::Part, the
    // record keeps the value it came with.
    if (auto* part = dynamic_cast<NXOpen::Part*>(read.m_part)) {
        record.value =
            read.m_source.m_row >= 0
                ? getChosenAttributeValueFromFamilyTable(part, record.name, read.m_source.m_row)
                : familyValueOrOwn(part, record);
    }
    if (read.m_source.m_isMemberRow) {
        attributeClass |= classFlag("SPECIAL");
    }
}

template <class Owner>
void appendUserAttributes(modelReadC<Owner>& read, const attributeFilterS& filter,
                          bool& identityListed) {
    const bool identityPasses = passesFilter(identityClass(), filter);
    for (const NXObject::AttributeInformation& information : read.m_object->GetUserAttributes()) {
        std::optional<parameterDataS> record = listedUserAttribute(information, read.m_object);
        if (!record) {
            continue;
        }
        // When the identity class does not pass, "MIdent" falls through and is treated like an
        // ordinary user attribute. A filter that requires PARAMETER, for example, rejects KIVO |
        // PROPERTY but can still list "MIdent" as CAD | PARAMETER.
        if (record->name == mzComStringC(u"MIdent") && identityPasses) {
            // The flag may already be set by the caller from the part's identity record, which
            // then wins over a user attribute of the same name.
            if (!identityListed) {
                read.add(*record, identityClass());
            }
            identityListed = true;
            continue;
        }
        int32_t attributeClass = parameterClass();
        // The question goes to the owner named in the record, not to the object the attributes
        // were read from.
        if (chosenIn(liveObject(record->owner), record->name)) {
            markChosen(read, *record, attributeClass);
        }
        // The final class is tested one attribute at a time: a filter that excludes FAMILY drops a
        // chosen attribute and keeps its unchosen neighbour.
        if (passesFilter(attributeClass, filter)) {
            read.add(*record, attributeClass);
        }
    }
}

template <class Owner>
void appendExpressions(modelReadC<Owner>& read, const attributeFilterS& filter) {
    for (NXOpen::Expression* expression : *read.m_part->Expressions()) {
        std::optional<parameterDataS> record =
            expressionRecord(*expression, read.partTag(), expressionReadingE::listed);
        if (!record) {
            continue;
        }
        // The base class comes from the record's kind before the family table can replace the
        // value, so a chosen "Number" stays a dimension whatever text the table holds.
        int32_t attributeClass = isDimensionRecord(*record) ? dimensionClass() : parameterClass();
        if (chosenIn(read.m_part, record->name)) {
            markChosen(read, *record, attributeClass);
        }
        if (passesFilter(attributeClass, filter)) {
            read.add(*record, attributeClass);
        }
    }
}

template <class Owner> void appendMassProperties(modelReadC<Owner>& read) {
    // The source must carry a mass-property record here, since the pointer is dereferenced. The
    // first call may fill that record, and later calls with the same one reuse it.
    const UF_WEIGHT_properties_t* properties =
        keptMassProperties(read.m_source.m_tag, *read.m_source.m_massProperties);
    if (properties == nullptr) {
        return;
    }
    int32_t count = 0;
    const char* const* names = massPropertyNames(count);
    for (int32_t i = 0; i < count; ++i) {
        appendAttribute(read.m_list,
                        new PhysicalPropertyAttribute(read.m_owner, mzComStringC(names[i]),
                                                      physicalClass(), *properties));
    }
}

template <class Owner> void appendColors(modelReadC<Owner>& read) {
    auto* part = dynamic_cast<NXOpen::Part*>(read.m_part);
    if (part == nullptr) {
        return;
    }
    const std::vector<NXOpen::Body*> bodies = part->Bodies()->ToArray();
    // The first body alone decides for the whole part. The empty test has to come first, because
    // front() on an empty vector is undefined.
    if (bodies.empty() || !UF_OBJ_is_displayable(bodies.front()->Tag())) {
        return;
    }
    for (const char* name : kColorComponentNames) {
        appendAttribute(read.m_list, new ColorPropertyAttribute(read.m_owner, mzComStringC(name)));
    }
}

template <class Owner>
mzComVariantArrayC filteredList(Owner& owner, const modelListSourceS& source,
                                const attributeFilterS& filter) {
    modelReadC<Owner> read(owner, source, partOrOwningPart(source.m_tag));
    bool identityListed = false;
    if (passesFilter(identityClass(), filter)) {
        // The part's own identity is added before the user attributes are read, which puts it
        // first in the list and makes the later step skip a "MIdent" attribute.
        if (const std::optional<parameterDataS> identity = identityRecord(read.partTag())) {
            read.add(*identity, identityClass());
            identityListed = true;
        }
    }
    loadedTemplateGuardC guard; // closes a template loaded here on every way out
    // Must run before the user attributes and expressions, whose chosen questions rely on the
    // template. For a representation the guard is never told of a load.
    if constexpr (!kIsRepresentation<Owner>) {
        loadTemplateOf(read.partTag(), guard);
    }
    // The excluded flags do not stop these steps; each attribute is still tested against them.
    const attributeFilterS unexcluded{filter.m_required, 0, filter.m_atLeastOne};
    const int32_t family = classFlag("FAMILY");
    if (read.m_object != nullptr && passesFilter(parameterClass() | family, unexcluded)) {
        appendUserAttributes(read, filter, identityListed);
    }
    // The combined class is only a coarse gate: no expression is both parameter and dimension, but
    // a filter requiring either one has to let the step run.
    if (read.m_part != nullptr &&
        passesFilter(parameterClass() | family | dimensionClass(), unexcluded)) {
        appendExpressions(read, filter);
    }
    // A family-table row ends here even when the filter asks for physical or colour attributes.
    if (kIsRepresentation<Owner> && source.m_isMemberRow) {
        return read.m_list;
    }
    // These attributes share one fixed class, so a single test with the exclusions included
    // settles the whole group and avoids weighing the part when none is wanted.
    if (passesFilter(physicalClass(), filter)) {
        appendMassProperties(read);
    }
    if (passesFilter(kivoPropertyClass(), filter)) {
        appendColors(read);
    }
    return read.m_list;
}

// The user attribute of that name; false when the lookup is answered with it (an identity).
template <class Owner> bool lookUpUserAttribute(modelReadC<Owner>& read, const mzComStringC& name) {
    std::optional<NXObject::AttributeInformation> information;
    try {
        // NX reports a missing title by throwing, so the exception is the normal way of learning
        // that the name is not a user attribute.
        information =
            read.m_object->GetUserAttribute(Str2NXStr(name), NXObject::AttributeTypeAny, -1);
    } catch (const NXOpen::NXException&) {
        return true; // no such attribute: the next source
    }
    const std::optional<parameterDataS> record = listedUserAttribute(*information, read.m_object);
    // An unsupported type has already been warned about; the lookup goes on, since another source
    // may still know the name.
    if (!record) {
        return true;
    }
    if (record->name == mzComStringC(u"MIdent")) {
        read.add(*record, identityClass());
        return false;
    }
    int32_t attributeClass = parameterClass();
    // Only the flag is added, without markChosen, so on a representation the value stays the
    // attribute's own and the family table is not read.
    if (chosenIn(liveObject(record->owner), record->name)) {
        attributeClass |= classFlag("FAMILY");
    }
    read.add(*record, attributeClass);
    return true;
}

template <class Owner>
void lookUpFileInformation(modelReadC<Owner>& read, const mzComStringC& name) {
    for (const char* known : {"CreateDate", "SaveDate", "Author", "Version"}) {
        if (name != mzComStringC(known)) {
            continue;
        }
        parameterDataS record;
        record.name = name;
        record.type = parameterKindString;
        record.value = fileInformationText(*read.m_part, name);
        record.owner = read.partTag();
        // An empty text adds no entry, which also covers a part without the information asked for.
        if (!record.value.isEmpty()) {
            read.add(record, fileInformationClass());
        }
    }
}

template <class Owner> void lookUpExpression(modelReadC<Owner>& read, const mzComStringC& name) {
    NXOpen::Expression* expression = nullptr;
    try {
        expression = read.m_part->Expressions()->FindObject(Str2NXStr(name));
    } catch (const NXOpen::NXException&) {
        return; // no such expression: the next source
    }
    // The mode matters for types whose value is taken from the text: a measurement then shows its
    // computed value for a model definition and its right-hand side for a representation. A
    // "Number" is read by value in both modes.
    constexpr expressionReadingE reading = kIsRepresentation<Owner>
                                               ? expressionReadingE::lookedUp
                                               : expressionReadingE::lookedUpMeasured;
    // FindObject may also hand back null, which is treated like the exception above: nothing is
    // added and the next source is asked.
    std::optional<parameterDataS> record =
        expression != nullptr ? expressionRecord(*expression, read.partTag(), reading)
                              : std::nullopt;
    if (!record) {
        return;
    }
    int32_t attributeClass = isDimensionRecord(*record) ? dimensionClass() : parameterClass();
    // No filter follows, so the marking only shapes the class and, on a representation, the value.
    // A table value that cannot be read for a row of 0 or more ends the lookup with its exception.
    if (chosenIn(read.m_part, record->name)) {
        markChosen(read, *record, attributeClass);
    }
    read.add(*record, attributeClass);
}

template <class Owner> void lookUpMassProperty(modelReadC<Owner>& read, const mzComStringC& name) {
    const UF_WEIGHT_properties_t* properties =
        keptMassProperties(read.m_source.m_tag, *read.m_source.m_massProperties);
    if (properties == nullptr) {
        return;
    }
    int32_t attributeClass = physicalClass();
    // With no part the property counts as not chosen but is still listed, because the weighing
    // works from the source's tag.
    if (chosenIn(read.m_part, name)) {
        attributeClass |= classFlag("FAMILY");
    }
    appendAttribute(read.m_list,
                    new PhysicalPropertyAttribute(read.m_owner, name, attributeClass, *properties));
}

template <class Owner>
mzComVariantArrayC namedList(Owner& owner, const modelListSourceS& source,
                             const mzComStringC& name) {
    // A representation's lookup takes the tag's object itself as the part.
    modelReadC<Owner> read(owner, source,
                           kIsRepresentation<Owner> ? livePart(source.m_tag)
                                                    : partOrOwningPart(source.m_tag));
    loadedTemplateGuardC guard; // closes a template loaded here on every way out
    if constexpr (!kIsRepresentation<Owner>) {
        loadTemplateOf(read.partTag(), guard);
    }
    // This name is settled here whether or not an identity exists: without one the list comes back
    // empty and the user attributes are not asked.
    if (name == mzComStringC(u"MIdent")) {
        if (const std::optional<parameterDataS> identity = identityRecord(read.partTag())) {
            read.add(*identity, identityClass());
        }
        return read.m_list;
    }
    // False means that an identity was found and is already in the list, so the remaining sources
    // must not add to it.
    if (read.m_object != nullptr && !lookUpUserAttribute(read, name)) {
        return read.m_list;
    }
    if (read.m_part != nullptr) {
        lookUpFileInformation(read, name);
        lookUpExpression(read, name);
    }
    // Sources add up rather than replace each other: "Mass" as both a user attribute and an
    // expression gives those two entries followed by the physical property, if the part can be
    // weighed. This step stands outside the part test because it needs only the tag.
    if (isMassPropertyName(name)) {
        lookUpMassProperty(read, name);
    }
    return read.m_list;
}

} // namespace

// The owner's static type selects the template: with ModelDefinition the family template is loaded
// and chosen records keep their own values.
mzComVariantArrayC modelDefinitionAttributes(ModelDefinition& owner, const modelListSourceS& source,
                                             const attributeFilterS& filter) {
    return filteredList(owner, source, filter);
}

mzComVariantArrayC modelDefinitionAttributesNamed(ModelDefinition& owner,
                                                  const modelListSourceS& source,
                                                  const mzComStringC& name) {
    return namedList(owner, source, name);
}

// With ModelRepresentation no template is loaded, chosen records take their family-table values,
// and the source's row fields come into play.
mzComVariantArrayC representationAttributes(ModelRepresentation& owner,
                                            const modelListSourceS& source,
                                            const attributeFilterS& filter) {
    return filteredList(owner, source, filter);
}

mzComVariantArrayC representationAttributesNamed(ModelRepresentation& owner,
                                                 const modelListSourceS& source,
                                                 const mzComStringC& name) {
    return namedList(owner, source, name);
}

} // namespace KivoCadProxies::UGNX
