// mapAttribute: one catalogue attribute (name, value and the directives of its custom text) as
// an NX user attribute of a part or of any object of a part, written through NX's attribute
// builder.
#include "vormlib/ugattributes.h"

#include "vormlib/internal/attributeBuilderScopeC.h"
#include "vormlib/internal/geomToolsSupport.h"
#include "vormlib/ugtools.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/globalOptionsC.h"
#include "link/linkState.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/AttributeManager.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/NXException.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "NXOpen/Unit.h"
#include "uf_obj.h"

namespace {

// Also limits the category and the expression name taken from the directives.
constexpr int32_t kNameCut = 396;
constexpr int32_t kValueCut = 3468;
constexpr int32_t kCustomCut = 396;
constexpr int32_t kPartObjectType = UF_part_type;
constexpr const char* kMapEngine = "Attribute creation";

// The type codes of NX's attribute types that the writer distinguishes.
constexpr int32_t kTypeBoolean = NXOpen::NXObject::AttributeTypeBoolean;
constexpr int32_t kTypeInteger = NXOpen::NXObject::AttributeTypeInteger;
constexpr int32_t kTypeNumber = NXOpen::NXObject::AttributeTypeReal;
constexpr int32_t kTypeString = NXOpen::NXObject::AttributeTypeString;
// A type word the writer does not know; written as a string.
constexpr int32_t kTypeUnknownWord = 0;

// NX's codes for a locked attribute and for a reserved or invalid title: a refusal that a user
// can mend, reported one level milder than other failures.
constexpr int32_t kLockedCode = 512006;
constexpr int32_t kReservedTitleCode = 512044;

// What the target's own attribute of the name holds, when it has one.
struct existingAttributeS {
    // While this is false the other members are just defaults and say nothing about the target.
    bool present = false;
    mzComStringC value;
    mzComStringC category;
    // The string default means that a new attribute without a type or units directive is written
    // as text.
    int32_t typeCode = kTypeString;
    NXOpen::Unit* unit = nullptr;
    NXOpen::Expression* expression = nullptr;
    // Checked together with reserved before writing; either one leads to a refusal.
    bool locked = false;
    bool reserved = false;
};

// The working state of one write.
struct attributeStateS {
    mzComStringC name;
    mzComStringC value;
    mzComStringC custom;
    NXOpen::NXObject* target = nullptr;
    NXOpen::BasePart* owner = nullptr;
    // Category, expression and type code start from the existing attribute and may be replaced by
    // directives; they are what is compared and written in the end.
    mzComStringC category;
    NXOpen::Expression* expression = nullptr;
    int32_t typeCode = kTypeString;
    // Empty unless a units directive was recognised. The existing attribute's unit goes before it.
    mzComStringC unitName;
    existingAttributeS existing;
};

void warn(KivoCadXchg::warnLevel level, const mzComStringC& message) {
    MZ_CREATION_WARNING(level, kMapEngine, message);
}

// The target's own attribute: it decides whether anything changes, and its lock and type hold
// for the target, not for the part that owns it.
existingAttributeS readExisting(NXOpen::NXObject& target, const mzComStringC& name) {
    existingAttributeS existing;
    const NXOpen::NXString title = Str2NXStr(name);
    // Returning early leaves the defaults with present false, so a missing attribute is neither
    // unchanged nor locked.
    if (!target.HasUserAttribute(title, NXOpen::NXObject::AttributeTypeAny, -1)) {
        return existing;
    }
    const NXOpen::NXObject::AttributeInformation info =
        target.GetUserAttribute(title, NXOpen::NXObject::AttributeTypeAny, -1);
    existing.present = true;
    existing.typeCode = static_cast<int32_t>(info.Type);
    existing.category = NXStr2Str(info.Category);
    existing.unit = info.Unit;
    existing.expression = info.Expression;
    existing.locked = info.Locked;
    existing.reserved = info.ReservedSystem;
    // Read as text whatever the type is, since the new value arrives as text and isUnchanged
    // compares the two directly.
    existing.value = NXStr2Str(target.GetUserAttributeAsString(title, info.Type, -1));
    return existing;
}

// Translates a unit word into NX's unit name. The four fixed words are settled first, so the
// option section cannot redefine them; an empty result means the word is unknown.
mzComStringC knownUnitName(const mzComStringC& word) {
    if (word == mzComStringC("mm")) {
        return mzComStringC("MilliMeter");
    }
    if (word == mzComStringC("kg")) {
        return mzComStringC("KiloGram");
    }
    if (word == mzComStringC("in") || word == mzComStringC("inch")) {
        return mzComStringC("Inch");
    }
    mzComStringC mapped;
    (void)KivoCadComm::getGlobalOptions(mzComStringC("vormnx"))
        .getOption(mzComStringC("UnitMap"), word, mzComVariantC(mzComStringC("")))
        .toString(&mapped);
    return mapped;
}

int32_t typeCodeOfWord(const mzComStringC& word, int32_t current) {
    // These words do not force the string type: they keep the type already in force, which is
    // string for a new attribute and the existing type otherwise.
    if (word == mzComStringC("string") || word == mzComStringC("time")) {
        return current;
    }
    if (word == mzComStringC("boolean")) {
        return kTypeBoolean;
    }
    if (word == mzComStringC("integer")) {
        return kTypeInteger;
    }
    if (word == mzComStringC("double") || word == mzComStringC("number") ||
        word == mzComStringC("float") || word == mzComStringC("real")) {
        return kTypeNumber;
    }
    return kTypeUnknownWord;
}

// Catches its own NX error so that the directives after this one still apply. When the lookup
// fails, state.expression keeps the existing attribute's link, if there was one.
void linkExpression(attributeStateS& state, const mzComStringC& expressionName) {
    try {
        state.expression = state.owner->Expressions()->FindObject(Str2NXStr(expressionName));
    } catch (const NXOpen::NXException& error) {
        warn(KivoCadXchg::warnLevelSubstituted, "Unable to link attribute '" + state.name +
                                                    "' to expression '" + expressionName +
                                                    "': " + nxMessageOf(error));
    }
}

void applyUnits(attributeStateS& state, const mzComStringC& word) {
    // A unit the attribute already carries wins, and the directive is ignored along with its
    // change of type.
    if (state.existing.unit != nullptr) {
        return;
    }
    // The word is looked up in lower case, so keys of the section UnitMap are asked for in lower
    // case too.
    state.unitName = knownUnitName(word.toLower());
    if (!state.unitName.isEmpty()) {
        // A unit makes sense only on a number, so it sets the type. Directives apply in order:
        // "units.mm,type.integer" ends as an integer, and the unit is then not written.
        state.typeCode = kTypeNumber;
        return;
    }
    MZ_LOG_TRACE("Unit name '" + word + "' of attribute '" + state.name + "' in part '" +
                 NXStr2Str(state.owner->FullPath()) + "' not recognized.");
}

// One directive token; a token that starts with no known prefix changes nothing.
void applyDirective(attributeStateS& state, const mzComStringC& token) {
    // Lower case serves just to match the prefix. The argument is cut from the token as given, so
    // "Category.Main" yields the category "Main" with its capital.
    const mzComStringC lower = token.toLower();
    const struct {
        const char* prefix;
        void (*apply)(attributeStateS&, const mzComStringC&);
    } directives[] = {
        {"category.", [](attributeStateS& s,
                         const mzComStringC& a) { s.category = a.left(kNameCut).trimmed(); }},
        {"expression.",
         [](attributeStateS& s, const mzComStringC& a) {
             const mzComStringC expressionName = a.left(kNameCut).trimmed();
             if (!expressionName.isEmpty()) {
                 linkExpression(s, expressionName);
             }
         }},
        {"type.",
         [](attributeStateS& s, const mzComStringC& a) {
             s.typeCode = typeCodeOfWord(a.toLower(), s.typeCode);
         }},
        {"units.", [](attributeStateS& s, const mzComStringC& a) { applyUnits(s, a); }},
    };
    // No prefix is the start of another, so at most one directive applies to a token although the
    // loop runs on.
    for (const auto& directive : directives) {
        const mzComStringC prefix(directive.prefix);
        if (lower.startsWith(prefix)) {
            directive.apply(state, token.mid(prefix.length()));
        }
    }
}

void applyDirectives(attributeStateS& state) {
    // splitFirst takes the first token off the text it is called on, so a copy is used up here and
    // state.custom stays whole.
    mzComStringC rest = state.custom;
    mzComStringC token = rest.splitFirst(mzComStringC(","));
    // An empty token ends the list, even in the middle: in "type.real,,units.mm" the unit is not
    // read.
    while (!token.isEmpty()) {
        applyDirective(state, token);
        token = rest.splitFirst(mzComStringC(",")).trimmed();
    }
}

// Steps that read the target and the directives; an NX error here leaves the start values.
void prepare(attributeStateS& state, NXOpen::AttributePropertiesBuilder& builder) {
    builder.SetTitle(Str2NXStr(state.name));
    state.existing = readExisting(*state.target, state.name);
    // The existing values must be in place before the directives run: a directive overrides them,
    // and what no directive mentions is kept.
    if (state.existing.present) {
        state.typeCode = state.existing.typeCode;
        state.category = state.existing.category;
        state.expression = state.existing.expression;
    }
    applyDirectives(state);
}

// The value is compared as text, so "5" against a stored "5.0" counts as a change. Category, type
// and expression must match as well.
bool isUnchanged(const attributeStateS& state) {
    if (!state.existing.present || state.existing.value != state.value) {
        return false;
    }
    MZ_LOG_TRACE("org value=" + state.existing.value);
    return state.existing.category == state.category && state.existing.typeCode == state.typeCode &&
           state.existing.expression == state.expression;
}

// True for "true" in any case and for the integer 1; other texts such as "yes" or "2" give false.
bool readsAsTrue(const mzComStringC& value) {
    bool isInteger = false;
    const int32_t number = value.toInt(&isInteger);
    return value.toUpper() == mzComStringC("TRUE") || (isInteger && number == 1);
}

void setBuilderValue(const attributeStateS& state, NXOpen::AttributePropertiesBuilder& builder) {
    bool isNumber = false;
    // Parsed ahead of the branches because the number branch needs to know whether the text is a
    // number at all.
    const double number = state.value.toDouble(&isNumber);
    if (state.typeCode == kTypeBoolean) {
        builder.SetDataType(NXOpen::AttributePropertiesBuilder::DataTypeBoolean);
        builder.SetBooleanValue(readsAsTrue(state.value) ? 1 : 0);
    } else if (state.typeCode == kTypeInteger) {
        builder.SetDataType(NXOpen::AttributePropertiesBuilder::DataTypeInteger);
        builder.SetIntegerValue(state.value.toInt(nullptr));
    } else if (state.typeCode == kTypeNumber && isNumber) {
        builder.SetDataType(NXOpen::AttributePropertiesBuilder::DataTypeNumber);
        builder.SetNumberValue(number);
        // The existing attribute's unit is set again, so replacing the value does not drop it; a
        // unit from the directives is used when there was none.
        if (state.existing.unit != nullptr) {
            builder.SetUnits(state.existing.unit->TypeName());
        } else if (!state.unitName.isEmpty()) {
            builder.SetUnits(Str2NXStr(state.unitName));
        }
    } else {
        // Also takes the unknown type word and the attribute types that have no branch above.
        builder.SetDataType(NXOpen::AttributePropertiesBuilder::DataTypeString);
        builder.SetStringValue(Str2NXStr(state.value));
    }
}

// Turns an NX error into a warning and the result Failed, so the caller gets an answer and no
// exception from NX.
attributeWriteE write(const attributeStateS& state, NXOpen::AttributePropertiesBuilder& builder) {
    try {
        setBuilderValue(state, builder);
        builder.SetCategory(Str2NXStr(state.category));
        // Without a link the builder's expression is left alone.
        if (state.expression != nullptr) {
            builder.SetExpression(state.expression);
        }
        (void)builder.CreateAttribute();
        return attributeWriteE::Written;
    } catch (const NXOpen::NXException& error) {
        const int32_t code = error.ErrorCode();
        warn(code == kLockedCode || code == kReservedTitleCode ? KivoCadXchg::warnLevelSubstituted
                                                               : KivoCadXchg::warnLevelLost,
             "Failed to set attribute '" + state.name + "'. Reason: " + nxMessageOf(error));
        return attributeWriteE::Failed;
    }
}

// Called only when the attribute is locked or reserved, so what is not locked must be reserved.
// One that is both is reported as locked.
attributeWriteE refusal(const attributeStateS& state) {
    if (state.existing.locked) {
        warn(KivoCadXchg::warnLevelSubstituted,
             "Attribute '" + state.name + "' is locked (read only) and cannot be set.");
        return attributeWriteE::Refused;
    }
    warn(KivoCadXchg::warnLevelSubstituted,
         "'" + state.name + "' is a reserved system attribute and cannot be set.");
    return attributeWriteE::Refused;
}

void bindTarget(attributeStateS& state, tag_t targetTag) {
    int type = 0;
    int subtype = 0;
    // Unchecked: a failing question leaves type 0, and the object is then taken as a non-part.
    (void)UF_OBJ_ask_type_and_subtype(targetTag, &type, &subtype);
    // The cast gives null for an object that is no NXObject, and the check below turns that into
    // an error before anything is dereferenced.
    state.target = dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(targetTag));
    if (state.target == nullptr) {
        throw errorC("mapAttribute: no NX object of tag " + mzComStringC::number(targetTag));
    }
    // A part is its own owner, while another object is asked for the part that holds it. The owner
    // supplies the expressions and is the part the builder is created for.
    state.owner = type == kPartObjectType ? dynamic_cast<NXOpen::BasePart*>(state.target)
                                          : state.target->OwningPart();
    if (state.owner == nullptr) {
        throw errorC("mapAttribute: the NX object of tag " + mzComStringC::number(targetTag) +
                     " belongs to no part");
    }
}

attributeWriteE writeAttributeBody(const mzComStringC& nameIn, const mzComStringC& valueIn,
                                   const mzComStringC& customIn, tag_t targetTag) {
    attributeStateS state;
    // The cut comes before the trim, so leading blanks count towards the limit.
    state.name = nameIn.left(kNameCut).trimmed();
    state.value = valueIn.left(kValueCut).trimmed();
    state.custom = customIn.left(kCustomCut).trimmed();
    MZ_LOG_TRACE("Name(45)   =" + state.name);
    MZ_LOG_TRACE("value(128) =" + state.value);
    MZ_LOG_TRACE("custom(128)=" + state.custom);
    // Must come before the builder is created, which needs both owner and target. Its errorC is
    // not caught here and reaches the caller.
    bindTarget(state, targetTag);
    const attributeBuilderScopeC builder(
        NXOpen::Session::GetSession()->AttributeManager()->CreateAttributePropertiesBuilder(
            state.owner, {state.target}, -1));
    try {
        // If the read of the existing attribute fails, present stays false, and the write is then
        // tried as for a new attribute.
        prepare(state, *builder);
    } catch (const NXOpen::NXException&) {
        // The start values stand; the write below reports what NX thinks of them.
        builder->SetTitle(Str2NXStr(state.name));
    }
    // Asked before the lock: a locked attribute that already holds the wanted value is no refusal
    // and raises no warning.
    if (isUnchanged(state)) {
        return attributeWriteE::Unchanged;
    }
    if (state.existing.locked || state.existing.reserved) {
        return refusal(state);
    }
    return write(state, *builder);
}

} // namespace

attributeWriteE writeAttribute(const mzComStringC& nameIn, const mzComStringC& valueIn,
                               const mzComStringC& customIn, const tag_t& targetObjectTag) {
    return UG_PUBLIC_FUNCTION("mapAttribute(nameIn,valueIn,customIn, targetObjectTag)",
                              writeAttributeBody(nameIn, valueIn, customIn, targetObjectTag));
}

bool mapAttribute(const mzComStringC& nameIn, const mzComStringC& valueIn,
                  const mzComStringC& customIn, const tag_t& targetObjectTag) {
    return writeAttribute(nameIn, valueIn, customIn, targetObjectTag) == attributeWriteE::Unchanged;
}
