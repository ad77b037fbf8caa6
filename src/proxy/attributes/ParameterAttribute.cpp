// The parameter attribute (see ParameterAttribute.h): construction, type, validity, the reads
// of GetValue by what the value is, and describeUserAttribute.

#include "proxy/attributes/ParameterAttribute.h"

#include "proxy/model/nxModelObjects.h"

#include "buildercommon/nxText.h"
#include "buildercommon/ugPartAttrC.h"
#include "vormlib/ugattributes.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/NXException.h"

#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

using NXOpen::NXObject;

// The static is built on the first call and then shared by reference. describeStringValue puts
// this name into a record and onGetValue compares against it to skip the re-read, so both must go
// on using the same text.
const mzComStringC& partIdentityName() {
    static const mzComStringC name(u"MIdent");
    return name;
}

struct kindTypeS {
    int32_t m_kind;
    const char* m_type;
};

// Searched row by row in onGetAttributeType. A kind without a row ends as "UNKNOWN" there;
// parameterKindNone needs no row because it throws before the search.
constexpr kindTypeS kKindTypes[] = {
    {parameterKindInteger, "SINT"}, {parameterKindReal, "DOUBLE"},   {parameterKindTime, "STRING"},
    {parameterKindNull, "UNKNOWN"}, {parameterKindString, "STRING"}, {parameterKindText, "STRING"},
    {parameterKindBoolean, "BOOL"},
};

// Shared by onGetAttributeType and onGetValue, so a record whose kind is still 0 fails with the
// same text in both.
[[noreturn]] void throwNoKind() {
    throwAttributeError(mzComStringC(u"Couldn't retrieve parameter type."));
}

// Replaces an empty text, so that an empty result of fileInformationText can only mean an unknown
// name or a part without history. refreshFileInformation relies on that to decide whether to keep
// the held value.
mzComStringC knownOrUnknown(const NXOpen::NXString& text) {
    const mzComStringC value = NXStr2Str(text);
    return value.isEmpty() ? mzComStringC(u"<unknown>") : value;
}

// The value text of an expression by its type.
mzComStringC expressionText(NXOpen::Expression& expression) {
    const std::string type = expression.Type().GetText();
    if (type == "Number") {
        // Nine fixed decimals: a value of 2.5 becomes "2.500000000".
        return mzComStringC::number(expression.Value(), 'f', 9);
    }
    if (type == "Integer") {
        return mzComStringC::number(static_cast<int32_t>(expression.IntegerValue()));
    }
    if (type == "Boolean") {
        // Words here, but "1" and "0" in describeUserAttribute; the boolean case of onGetValue
        // reads both forms.
        return mzComStringC(expression.BooleanValue() ? u"TRUE" : u"FALSE");
    }
    if (type == "String") {
        return NXStr2Str(expression.StringValue());
    }
    if (type == "Point") {
        const NXOpen::Point3d p = expression.PointValue();
        return tripleValueText("Point", p.X, p.Y, p.Z);
    }
    if (type == "Vector") {
        const NXOpen::Vector3d v = expression.VectorValue();
        return tripleValueText("Vector", v.X, v.Y, v.Z);
    }
    // Any other type has no value getter here, so its formula text stands in, without its trailing
    // comment.
    return expressionValueText(NXStr2Str(expression.RightHandSide()));
}

void describeStringValue(const NXObject::AttributeInformation& information, NXObject* object,
                         parameterDataS& data) {
    // A title only has to contain the marker, at any position, to be treated as a part identity;
    // other titles take their text from the field that matches the NX type. The identity branch
    // reads the object's tag, so it needs a non-null object.
    if (data.name.indexOf(mzComStringC(u"KIVOPARTIDENT")) < 0) {
        data.value = NXStr2Str(information.Type == NXObject::AttributeTypeReference
                                   ? information.ReferenceValue
                                   : information.StringValue);
        return;
    }
    mzComStringC ident;
    // When this fails, the record keeps its title and an empty value. When it succeeds, the new
    // name also makes onGetValue skip the re-read and onIsReadOnly answer true.
    if (partIdentityOf(object->Tag(), ident)) {
        data.name = partIdentityName();
        data.value = ident;
    }
}

} // namespace

// ---- the free functions --------------------------------------------------------------------

mzComStringC tripleValueText(const char* word, double x, double y, double z) {
    // For example "Point" with 1, 2.5 and 0 gives "Point(1.000000000,2.500000000,0.000000000)".
    return mzComStringC(word) + mzComStringC(u"(") + mzComStringC::number(x, 'f', 9) +
           mzComStringC(u",") + mzComStringC::number(y, 'f', 9) + mzComStringC(u",") +
           mzComStringC::number(z, 'f', 9) + mzComStringC(u")");
}

bool partIdentityOf(tag_t tag, mzComStringC& ident) {
    ugPartAttrC identity(1);
    if (getKivoAttr(tag, identity) == 0) {
        return false;
    }
    // Starts at 0, so the answer is false unless getMIdent reports a hit; its return value is not
    // used.
    int32_t found = 0;
    (void)getMIdent(identity, &ident, &found);
    return found == 1;
}

mzComStringC fileInformationText(NXOpen::BasePart& part, const mzComStringC& name) {
    const std::vector<NXOpen::BasePart::HistoryEventInformation> history =
        part.GetHistoryInformation();
    // Must come before the lookups below, which take the first and last event without a further
    // check.
    if (history.empty()) {
        return mzComStringC();
    }
    // Falls back to the only event when there is just one, which keeps the index in range. With
    // three events, "SaveDate" and "Author" use the middle one and "CreateDate" the last.
    const auto& second = history.size() > 1 ? history[1] : history[0];
    if (name == mzComStringC(u"CreateDate")) {
        return knownOrUnknown(history.back().Time);
    }
    if (name == mzComStringC(u"SaveDate")) {
        return knownOrUnknown(second.Time);
    }
    if (name == mzComStringC(u"Author")) {
        return knownOrUnknown(second.User);
    }
    if (name == mzComStringC(u"Version")) {
        return mzComStringC::number(static_cast<int32_t>(history[0].Version));
    }
    return mzComStringC();
}

mzComStringC expressionValueText(const mzComStringC& rightHandSide) {
    // A "//" that stands first is no comment after a value: the whole text is the value.
    const int32_t comment = rightHandSide.indexOf(mzComStringC(u"//"));
    // Covers both no "//" (a negative index) and a leading one (index 0). "p1*2 // width" has it
    // at index 5, leaving "p1*2 ", which the loop below cuts to "p1*2".
    mzComStringC value = comment <= 0 ? rightHandSide : rightHandSide.left(comment);
    // Ends on an empty text too, since its last character is then empty and matches neither blank.
    // Text without a comment is trimmed as well.
    while (value.right(1) == mzComStringC(u" ") || value.right(1) == mzComStringC(u"\t")) {
        value = value.left(value.length() - 1);
    }
    return value;
}

NXOpen::Expression* expressionOfOwner(NXObject* object, const mzComStringC& name) {
    NXOpen::BasePart* part = object != nullptr ? object->OwningPart() : nullptr;
    // An object without an owning part may be the part itself. A null object also comes through
    // here and stays null, as dynamic_cast of null gives null.
    if (part == nullptr) {
        part = dynamic_cast<NXOpen::BasePart*>(object);
    }
    return part != nullptr ? part->Expressions()->FindObject(Str2NXStr(name)) : nullptr;
}

parameterDataS describeUserAttribute(const NXObject::AttributeInformation& information,
                                     NXObject* object) {
    parameterDataS data;
    data.name = NXStr2Str(information.Title);
    // A null object leaves NULL_TAG, which onIsValid refuses and onSetValue therefore does not
    // write.
    data.owner = object != nullptr ? object->Tag() : NULL_TAG;
    switch (information.Type) {
    case NXObject::AttributeTypeNull:
        data.type = parameterKindNull;
        return data;
    case NXObject::AttributeTypeBoolean:
        data.type = parameterKindBoolean;
        data.value = mzComStringC::number(information.BooleanValue ? 1 : 0);
        return data;
    case NXObject::AttributeTypeInteger:
        data.type = parameterKindInteger;
        data.value = mzComStringC::number(static_cast<int32_t>(information.IntegerValue));
        return data;
    case NXObject::AttributeTypeReal:
        data.type = parameterKindReal;
        data.value = mzComStringC::number(information.RealValue, 'f', 14);
        return data;
    case NXObject::AttributeTypeTime:
        data.type = parameterKindTime;
        data.value = NXStr2Str(information.TimeValue);
        return data;
    case NXObject::AttributeTypeString:
    case NXObject::AttributeTypeReference:
        data.type = parameterKindString;
        describeStringValue(information, object, data);
        return data;
    default:
        throwAttributeError(mzComStringC(u"Attribute type not supported"));
    }
}

// ---- the attribute -----------------------------------------------------------------------------

ParameterAttribute::ParameterAttribute(const ProxyPtrT<cadObjectC>& owner,
                                       const parameterDataS& data, int32_t attributeClass)
    : m_owner(owner), m_attributeClass(attributeClass),
      m_valueFixed(classContains(attributeClass, "FAMILY") &&
                   classContains(attributeClass, "SPECIAL")),
      m_data(data) {}

// Looks at the record only and does not ask NX whether the object still exists.
bool ParameterAttribute::onIsValid() {
    return m_data.owner != NULL_TAG && !m_data.name.isEmpty();
}

int32_t ParameterAttribute::onGetAttributeType() {
    if (m_data.type == parameterKindNone) {
        throwNoKind();
    }
    for (const kindTypeS& row : kKindTypes) {
        if (row.m_kind == m_data.type) {
            return attributeTypeOf(row.m_type);
        }
    }
    return attributeTypeOf("UNKNOWN");
}

mzComVariantC ParameterAttribute::onGetValue() {
    // Checked before any refresh, so a record without a kind throws without NX being read.
    if (m_data.type == parameterKindNone) {
        throwNoKind();
    }
    if (!m_valueFixed && m_data.name != partIdentityName()) {
        // The class decides before the isExpression flag does. In each branch a value that NX
        // cannot supply leaves the held text in place.
        if (classContains(m_attributeClass, "FILEINFO")) {
            refreshFileInformation();
        } else if (m_data.isExpression) {
            refreshExpression();
        } else {
            refreshUserAttribute();
        }
    }
    // Must follow the refresh: refreshUserAttribute can replace the kind along with the value when
    // the attribute's type has changed in NX.
    switch (m_data.type) {
    case parameterKindInteger:
        return mzComVariantC(m_data.value.toInt());
    case parameterKindReal:
        return mzComVariantC(m_data.value.toDouble());
    case parameterKindBoolean:
        // "TRUE" or "true" comes from expressions and "1" from user attributes; "0" and "FALSE"
        // give false.
        return mzComVariantC(m_data.value.toUpper() == mzComStringC(u"TRUE") ||
                             m_data.value.toInt() == 1);
    default:
        return mzComVariantC(m_data.value);
    }
}

void ParameterAttribute::refreshFileInformation() {
    NXOpen::BasePart* part = livePart(m_data.owner);
    if (part == nullptr) {
        return;
    }
    const mzComStringC text = fileInformationText(*part, m_data.name);
    if (!text.isEmpty()) {
        m_data.value = text;
    }
}

void ParameterAttribute::refreshExpression() {
    try {
        NXOpen::Expression* expression = expressionOfOwner(liveObject(m_data.owner), m_data.name);
        if (expression != nullptr) {
            m_data.value = expressionText(*expression);
        }
    } catch (const NXOpen::NXException&) {
        // NX could not tell: the held value stays, as for an expression gone meanwhile.
    }
}

void ParameterAttribute::refreshUserAttribute() {
    NXObject* object = liveObject(m_data.owner);
    const NXOpen::NXString title = Str2NXStr(m_data.name);
    if (object == nullptr || !object->HasUserAttribute(title, NXObject::AttributeTypeAny, -1)) {
        return;
    }
    // Replaces the whole record, including name and kind, not just the value. Unlike
    // refreshExpression, nothing is caught here, so an NX error reaches the caller of GetValue.
    m_data = describeUserAttribute(object->GetUserAttribute(title, NXObject::AttributeTypeAny, -1),
                                   object);
}

} // namespace KivoCadProxies::UGNX
