// NXObject (names, owning part, user attributes), DisplayableObject and Unit.
#include "NXOpen/NXObject.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/DisplayableObject.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Unit.h"
#include "assembly/componentOps.h"
#include "geom/topologyQueries.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"
#include "session/expressionC.h"

#include <algorithm>
#include <cctype>

using namespace nxstandin;

namespace {

// The wildcard counts only on the wanted side; a stored type is otherwise compared exactly.
bool typeMatches(int wanted, int type) {
    return wanted == kAttrAny || wanted == type;
}

// A title that exists with another type is reported just like a missing one. The reference
// returned is to the session's attribute and not to a copy, so it should not be held across a
// change to the object's attributes.
const attributeC& attributeOrFail(const sessionC& session, tag_t tag, const std::string& title,
                                  int type) {
    const attributeC* attribute = findAttribute(session.attributesOf(tag), title);
    if (!attribute || !typeMatches(type, attribute->type)) {
        fail(NX_ERR_ATTRIBUTE_NOT_FOUND, title);
    }
    return *attribute;
}

// A missing element uses the same error code as a missing attribute, but its text names the
// element, for example "LENGTH element 4".
const attributeValueC& elementOrFail(const attributeC& attribute, int index) {
    const attributeValueC* value = attributeElement(attribute, index);
    if (!value) {
        fail(NX_ERR_ATTRIBUTE_NOT_FOUND, attribute.title + " element " + std::to_string(index));
    }
    return *value;
}

// The value an attribute shows: a linked expression's number when it has one.
attributeValueC shownValue(sessionC& session, tag_t owner, const attributeC& attribute,
                           const attributeValueC& stored) {
    // Works on a copy, so showing a linked value never changes what the attribute stores.
    attributeValueC value = stored;
    // Only real and integer attributes follow an expression; for other types a link leaves the
    // stored value showing.
    if (attribute.expression.empty() ||
        (attribute.type != kAttrReal && attribute.type != kAttrInteger)) {
        return value;
    }
    try {
        // The expression is evaluated in the part that owns the object, because the attribute
        // keeps only the expression's name.
        expressionValueC linked =
            evaluatePartExpression(*session.part(owner).state, attribute.expression);
        if (linked.kind == expressionValueC::kindE::Number) {
            value.real = linked.number;
            // Both number fields are filled, so either type reads the linked value. The integer is
            // cut toward zero: 2.9 shows as 2 and -2.9 as -2.
            value.integer = static_cast<int32_t>(linked.number);
        }
    } catch (const nxErrorC&) {
        // An expression that cannot be evaluated leaves the stored value showing.
    }
    return value;
}

// Builds the public record for one attribute element. The boolean and number fields are copied
// whatever the type, so a reader must go by Type to know which one counts.
NXOpen::NXObject::AttributeInformation information(sessionC& session, tag_t tag,
                                                   const attributeC& attribute, int index) {
    NXOpen::NXObject::AttributeInformation info;
    tag_t owner = session.owningPart(tag);
    attributeValueC value = shownValue(session, owner, attribute, elementOrFail(attribute, index));
    info.Type = static_cast<NXOpen::NXObject::AttributeType>(attribute.type);
    info.Title = attribute.title;
    info.Category = attribute.category;
    info.BooleanValue = value.boolean;
    info.IntegerValue = value.integer;
    info.RealValue = value.real;
    // All text-like types share one stored text; the type decides which of the three string fields
    // receives it, and the other two stay empty.
    if (attribute.type == kAttrString) {
        info.StringValue = value.text;
    } else if (attribute.type == kAttrTime) {
        info.TimeValue = value.text;
    } else if (attribute.type == kAttrReference) {
        info.ReferenceValue = value.text;
    }
    info.Locked = attribute.locked;
    info.ReservedSystem = attribute.reserved;
    // Without a known unit the tag is null and info.Unit keeps its initial value.
    if (tag_t unit = session.unitTag(attribute.unit)) {
        info.Unit = proxyAs<NXOpen::Unit>(session, unit);
    }
    // The link is resolved by name at the time of reading, so info.Expression is set only while
    // the owning part has an expression of that name.
    if (const objectRecordC* expression =
            findExpression(*session.part(owner).state, attribute.expression)) {
        info.Expression = proxyAs<NXOpen::Expression>(session, expression->tag);
    }
    info.Array = attribute.isArray;
    // Single values report -1 whatever index was asked for, which is also the index
    // SetUserAttribute writes them with.
    info.ArrayElementIndex = attribute.isArray ? index : -1;
    return info;
}

// Shared path of the short SetUserAttribute overloads, which supply only a title, a type and one
// value. callName is the name the call runs under.
void setAttribute(const char* callName, tag_t tag, const std::string& title, int type, int index,
                  const attributeValueC& value) {
    openCall(callName, [&](sessionC& session) {
        attributeC shape;
        shape.title = title;
        shape.type = type;
        // The short forms cannot state a category or unit, so those of an existing attribute are
        // carried over. It stays an array only if the type is unchanged: writing an integer over a
        // string array gives a shape that is not an array.
        if (const attributeC* existing = findAttribute(session.attributesOf(tag), title)) {
            shape.category = existing->category;
            shape.unit = existing->unit;
            shape.isArray = existing->isArray && existing->type == type;
        }
        session.writeUserAttribute(tag, shape, index, value);
    });
}

// A record without a payload counts as "OBJECT". The conversion takes unsigned char because
// std::toupper is undefined for negative char values.
std::string journalKind(const objectRecordC& record) {
    std::string kind = record.payload ? record.payload->kind() : "OBJECT";
    std::transform(kind.begin(), kind.end(), kind.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return kind;
}

} // namespace

namespace NXOpen {

// Parts have no object record to read here, so their name is the leaf kept with the part.
NXString NXObject::Name() const {
    return openCall("NXObject::Name", [&](sessionC& session) {
        return NXString(session.isPartTag(Tag()) ? session.part(Tag()).leaf
                                                 : session.object(Tag()).name);
    });
}

// Expressions must have a valid expression name that is unique in their part. Other objects only
// pass checkObjectName, so this method does not stop two of them from sharing a name.
void NXObject::SetName(const NXString& name) {
    openCall("NXObject::SetName", [&](sessionC& session) {
        if (session.isPartTag(Tag())) {
            fail(NX_ERR_WRONG_OBJECT_TYPE, "a part is named by its file");
        }
        const objectRecordC& record = session.object(Tag());
        if (record.type == UF_stand_in_expression_type) {
            if (!isExpressionName(name.str())) {
                fail(NX_ERR_INVALID_NAME, "'" + name.str() + "' is not an expression name");
            }
            const objectRecordC* other =
                findExpression(*session.part(session.owningPart(Tag())).state, name.str());
            // Comparing tags lets an expression be given the name it already has.
            if (other && other->tag != Tag()) {
                fail(NX_ERR_EXPRESSION_EXISTS, name.str());
            }
        } else {
            checkObjectName(name.str());
        }
        // The editable record is requested only after every check has passed, so a refused name
        // leaves the object untouched.
        session.editObject(Tag()).name = name.str();
    });
}

// The form depends on the object: a part gives its leaf, an expression its name, a component its
// own identifier. Anything else gives its kind in capitals and its tag, so a payload kind "body"
// with tag 1234 becomes "BODY(1234)".
NXString NXObject::JournalIdentifier() const {
    return openCall("NXObject::JournalIdentifier", [&](sessionC& session) {
        if (session.isPartTag(Tag())) {
            return NXString(session.part(Tag()).leaf);
        }
        const objectRecordC& record = session.object(Tag());
        if (record.type == UF_stand_in_expression_type) {
            return NXString(record.name);
        }
        if (session.typeOf(Tag()).first == UF_component_type) {
            return NXString(componentJournalIdentifier(session, Tag()));
        }
        return NXString(journalKind(record) + "(" + std::to_string(Tag()) + ")");
    });
}

BasePart* NXObject::OwningPart() const {
    return openCall("NXObject::OwningPart", [&](sessionC& session) {
        return proxyAs<BasePart>(session, session.owningPart(Tag()));
    });
}

// Answers false for a missing title, a different type or a missing element, the cases in which
// GetUserAttribute fails. Callers can use it to test first.
bool NXObject::HasUserAttribute(const NXString& title, AttributeType type, int index) const {
    return openCall("NXObject::HasUserAttribute", [&](sessionC& session) {
        const attributeC* attribute = findAttribute(session.attributesOf(Tag()), title.str());
        return attribute && typeMatches(type, attribute->type) &&
               attributeElement(*attribute, index) != nullptr;
    });
}

NXObject::AttributeInformation NXObject::GetUserAttribute(const NXString& title, AttributeType type,
                                                          int index) const {
    return openCall("NXObject::GetUserAttribute", [&](sessionC& session) {
        return information(session, Tag(), attributeOrFail(session, Tag(), title.str(), type),
                           index);
    });
}

// Gives one entry per attribute, not one per array element; each is read with index -1. An error
// while reading one attribute ends the whole call.
std::vector<NXObject::AttributeInformation> NXObject::GetUserAttributes() const {
    return openCall("NXObject::GetUserAttributes", [&](sessionC& session) {
        std::vector<AttributeInformation> all;
        for (const attributeC& attribute : session.attributesOf(Tag())) {
            all.push_back(information(session, Tag(), attribute, -1));
        }
        return all;
    });
}

NXString NXObject::GetStringUserAttribute(const NXString& title, int index) const {
    return openCall("NXObject::GetStringUserAttribute", [&](sessionC& session) {
        const attributeC& attribute = attributeOrFail(session, Tag(), title.str(), kAttrString);
        // The stored text is read directly: shownValue changes only real and integer attributes,
        // so a string has no linked value to miss.
        return NXString(elementOrFail(attribute, index).text);
    });
}

NXString NXObject::GetUserAttributeAsString(const NXString& title, AttributeType type,
                                            int index) const {
    return openCall("NXObject::GetUserAttributeAsString", [&](sessionC& session) {
        const attributeC& attribute = attributeOrFail(session, Tag(), title.str(), type);
        // Formats the value that is shown, not the one stored. A real attribute holding 5 whose
        // expression evaluates to 7.5 is formatted from 7.5.
        attributeValueC value = shownValue(session, session.owningPart(Tag()), attribute,
                                           elementOrFail(attribute, index));
        return NXString(attributeValueText(attribute.type, value));
    });
}

void NXObject::SetUserAttribute(const NXString& title, int index, const NXString& value,
                                int updateOption) {
    (void)updateOption;
    // Only the text field is set. The type passed along with it, kAttrString, tells readers which
    // field counts; the integer and real overloads work the same way with their own field.
    attributeValueC stored;
    stored.text = value.str();
    setAttribute("NXObject::SetUserAttribute", Tag(), title.str(), kAttrString, index, stored);
}

// Forwards to the NXString overload, so the work runs once and under the same call name.
void NXObject::SetUserAttribute(const NXString& title, int index, const char* value,
                                int updateOption) {
    SetUserAttribute(title, index, NXString(value), updateOption);
}

void NXObject::SetUserAttribute(const NXString& title, int index, int value, int updateOption) {
    (void)updateOption;
    attributeValueC stored;
    stored.integer = value;
    setAttribute("NXObject::SetUserAttribute", Tag(), title.str(), kAttrInteger, index, stored);
}

void NXObject::SetUserAttribute(const NXString& title, int index, double value, int updateOption) {
    (void)updateOption;
    attributeValueC stored;
    stored.real = value;
    setAttribute("NXObject::SetUserAttribute", Tag(), title.str(), kAttrReal, index, stored);
}

// Takes the category, unit, expression, lock and array flag from info alone. Unlike the short
// overloads it does not carry anything over from an existing attribute, so a caller changing one
// field should start from what GetUserAttribute returned.
void NXObject::SetUserAttribute(const AttributeInformation& info, int updateOption) {
    (void)updateOption;
    openCall("NXObject::SetUserAttribute", [&](sessionC& session) {
        // Rejects a type outside the enumeration's range before anything is written.
        if (info.Type < AttributeTypeNull || info.Type > AttributeTypeReference) {
            fail(NX_ERR_INVALID_ARGUMENT, "attribute type " + std::to_string(info.Type));
        }
        attributeC shape;
        shape.title = info.Title.str();
        shape.type = info.Type;
        shape.category = info.Category.str();
        // The attribute stores the unit's name, so the tag is translated through the session's
        // list. With no unit, or one not in that list, the name is not set.
        for (const unitC& unit : session.units) {
            if (info.Unit && unit.tag == info.Unit->Tag()) {
                shape.unit = unit.name;
            }
        }
        // The expression is kept by name too, the form in which shownValue and information look it
        // up.
        shape.expression = info.Expression ? session.object(info.Expression->Tag()).name : "";
        shape.locked = info.Locked;
        shape.isArray = info.Array;
        attributeValueC value;
        value.boolean = info.BooleanValue;
        value.integer = info.IntegerValue;
        value.real = info.RealValue;
        // Mirrors information(): the type selects which string field is read, so text placed in
        // another field is ignored.
        value.text = info.Type == AttributeTypeTime        ? info.TimeValue.str()
                     : info.Type == AttributeTypeReference ? info.ReferenceValue.str()
                                                           : info.StringValue.str();
        // The element index counts only for arrays. With Array false and ArrayElementIndex 3, the
        // value is still written with index -1.
        session.writeUserAttribute(Tag(), shape, info.Array ? info.ArrayElementIndex : -1, value);
    });
}

// The object itself is reported as the only source of its attributes.
std::vector<NXObject*> NXObject::GetUserAttributeSourceObjects() {
    return openCall("NXObject::GetUserAttributeSourceObjects", [&](sessionC& session) {
        session.attributesOf(Tag()); // checks the object is alive
        return std::vector<NXObject*>{this};
    });
}

// ---- DisplayableObject ----

namespace {

// Common path of the simple display setters: looks the object up, then passes its editable record
// to the given change inside one guarded call.
template <class F> void changeDisplay(const char* callName, tag_t tag, F&& change) {
    openCall(callName, [&](sessionC& session) {
        session.object(tag);
        change(session, session.editObject(tag));
    });
}

} // namespace

int DisplayableObject::Color() const {
    return openCall("DisplayableObject::Color",
                    [&](sessionC& session) { return session.object(Tag()).color; });
}

void DisplayableObject::SetColor(int color) {
    openCall("DisplayableObject::SetColor", [&](sessionC& session) {
        // The palette lookup comes first and its result is dropped, so a colour number it refuses
        // fails before the object changes.
        session.palette.entry(color);
        session.object(Tag());
        setDisplayColor(session, Tag(), color);
    });
}

int DisplayableObject::Layer() const {
    return openCall("DisplayableObject::Layer",
                    [&](sessionC& session) { return session.object(Tag()).layer; });
}

void DisplayableObject::SetLayer(int layer) {
    // The layer is assigned only after checkLayerNumber has returned, so a refused number keeps
    // the old layer.
    changeDisplay("DisplayableObject::SetLayer", Tag(),
                  [&](sessionC&, auto& record) { record.layer = checkLayerNumber(layer); });
}

bool DisplayableObject::IsBlanked() const {
    return openCall("DisplayableObject::IsBlanked",
                    [&](sessionC& session) { return session.object(Tag()).blanked; });
}

void DisplayableObject::Blank() {
    changeDisplay("DisplayableObject::Blank", Tag(),
                  [](sessionC&, auto& record) { record.blanked = true; });
}

void DisplayableObject::Unblank() {
    changeDisplay("DisplayableObject::Unblank", Tag(),
                  [](sessionC&, auto& record) { record.blanked = false; });
}

// Highlighting lives in the session's interactive state as a collection of tags. The object's
// record is not edited, in contrast to Blank and SetLayer.
void DisplayableObject::Highlight() {
    openCall("DisplayableObject::Highlight", [&](sessionC& session) {
        session.object(Tag());
        session.ui.interactive.highlighted.insert(Tag());
    });
}

void DisplayableObject::Unhighlight() {
    openCall("DisplayableObject::Unhighlight", [&](sessionC& session) {
        // The object must still be found before its tag is taken out of the highlighted ones.
        session.object(Tag());
        session.ui.interactive.highlighted.erase(Tag());
    });
}

// Draws nothing; the call only looks the object up, and its display data stays unchanged.
void DisplayableObject::RedisplayObject() {
    openCall("DisplayableObject::RedisplayObject",
             [&](sessionC& session) { session.object(Tag()); });
}

void DisplayableObject::SetNameLocation(const Point3d& location) {
    openCall("DisplayableObject::SetNameLocation", [&](sessionC& session) {
        // Stored as a plain array in the order X, Y, Z.
        session.editObject(Tag()).nameLocation =
            std::array<double, 3>{location.X, location.Y, location.Z};
    });
}

// ---- Unit ----

NXString Unit::TypeName() const {
    return openCall("Unit::TypeName", [&](sessionC& session) {
        // The proxy carries only a tag, so the name is found by searching the session's units. A
        // tag that matches none is reported as a dead object.
        for (const unitC& unit : session.units) {
            if (unit.tag == Tag()) {
                return NXString(unit.name);
            }
        }
        fail(NX_ERR_OBJECT_DEAD, "unit " + std::to_string(Tag()));
    });
}

Unit* UnitCollection::FindObject(const NXString& name) {
    return openCall("UnitCollection::FindObject", [&](sessionC& session) {
        // The part is looked up first although its result is not used. The units themselves belong
        // to the session, so collections of different parts search the same list.
        session.part(m_part);
        tag_t unit = session.unitTag(name.str());
        // An unknown name is an error here and never returns null, unlike GetButtonFromName in the
        // menu bar.
        if (unit == NULL_TAG) {
            fail(NX_ERR_UNKNOWN_UNIT, name.str());
        }
        return proxyAs<Unit>(session, unit);
    });
}

} // namespace NXOpen
