// The details of a parameter attribute (see ParameterParameter.h): their one read of NX and
// their writes through the attribute writer or the expression.

#include "proxy/attributes/ParameterParameter.h"

#include "proxy/model/nxModelObjects.h"

#include "buildercommon/nxText.h"
#include "link/creationWarning.h"
#include "link/linkState.h"
#include "vormlib/ugattributes.h"

#include "NXOpen/Expression.h"
#include "NXOpen/NXException.h"
#include "NXOpen/Unit.h"

#include <optional>

namespace KivoCadProxies::UGNX {

namespace {

using NXOpen::NXObject;

// An empty result stands for a missing object as well as a missing attribute. NX errors are not
// caught here and reach the caller.
std::optional<NXObject::AttributeInformation> userAttributeOf(NXObject* object,
                                                              const mzComStringC& name) {
    const NXOpen::NXString title = Str2NXStr(name);
    if (object == nullptr || !object->HasUserAttribute(title, NXObject::AttributeTypeAny, -1)) {
        return std::nullopt;
    }
    return object->GetUserAttribute(title, NXObject::AttributeTypeAny, -1);
}

// Warns rather than throws, so a script reading a detail gets an empty text instead of a failure.
// The text in what ends with an opening quote, which is closed here after the name.
void warnUnreadable(const char16_t* what, const mzComStringC& name,
                    const NXOpen::NXException& error) {
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, u"Attribute creation",
                        mzComStringC(what) + name + u"': " +
                            mzComStringC::fromUtf8(error.Message()));
}

} // namespace

ParameterParameter::ParameterParameter(const ProxyPtrT<ParameterAttribute>& owner,
                                       const mzComStringC& name, int32_t attributeClass)
    : m_owner(owner), m_name(name), m_attributeClass(attributeClass) {}

// The body runs before m_owner is released, so the attribute still exists during this call. The
// first detail to end empties the attribute's whole list; its siblings then find themselves
// missing from it and change nothing.
ParameterParameter::~ParameterParameter() {
    m_owner->forgetDetail(this);
}

bool ParameterParameter::onIsReadOnly() {
    return m_name == mzComStringC(u"Units");
}

// The flag is separate from the text so that an empty value also counts as read and is not fetched
// again.
void ParameterParameter::keep(const mzComStringC& value) {
    m_value = value;
    m_fetched = true;
}

// The detail's text from NX into value; false when it must be asked again next time.
bool ParameterParameter::readValue(const parameterDataS& data, mzComStringC& value) {
    NXObject* object = liveObject(data.owner);
    // For an expression the lookup is skipped, so a user attribute with the same title cannot
    // supply its details.
    const std::optional<NXObject::AttributeInformation> attribute =
        data.isExpression ? std::nullopt : userAttributeOf(object, data.name);
    if (m_name == mzComStringC(u"Units")) {
        try {
            // The lookup belongs inside the try, because NX raises an error for an expression it
            // cannot find.
            NXOpen::Expression* expression =
                data.isExpression ? expressionOfOwner(object, data.name) : nullptr;
            NXOpen::Unit* unit = expression != nullptr ? expression->Units()
                                 : attribute           ? attribute->Unit
                                                       : nullptr;
            // Without a unit the value stays empty but still counts as read, so onGetValue keeps
            // the empty text.
            if (unit != nullptr) {
                value = NXStr2Str(unit->TypeName());
            }
        } catch (const NXOpen::NXException& error) {
            warnUnreadable(u"Unable to get the units of Expression '", data.name, error);
            return false;
        }
        return true;
    }
    if (m_name == mzComStringC(u"Category")) {
        // An expression has no attribute here, so its category is an empty text, which is kept as
        // well.
        if (attribute) {
            value = NXStr2Str(attribute->Category);
        }
        return true;
    }
    // A name other than the three known ones reads as an empty text and is not asked again.
    if (m_name != mzComStringC(u"Expression")) {
        return true;
    }
    try {
        // For an expression this is the expression itself; for a user attribute it is the one
        // linked to it, which may be null.
        NXOpen::Expression* expression = data.isExpression ? expressionOfOwner(object, data.name)
                                         : attribute       ? attribute->Expression
                                                           : nullptr;
        if (expression == nullptr) {
            return false; // no linked expression: asked again next time
        }
        value = expressionValueText(NXStr2Str(expression->RightHandSide()));
    } catch (const NXOpen::NXException& error) {
        warnUnreadable(u"Unable to get the value of Expression '", data.name, error);
        return false;
    }
    return true;
}

mzComVariantC ParameterParameter::onGetValue() {
    // After the first successful read NX is not asked again; only a successful write changes the
    // text from then on.
    if (m_fetched) {
        return mzComVariantC(m_value);
    }
    mzComStringC value;
    // The flag stays unset on this path, so a later call tries again, for instance once an
    // expression has been linked.
    if (!readValue(m_owner->native(), value)) {
        return mzComVariantC(mzComStringC());
    }
    keep(value);
    return mzComVariantC(m_value);
}

// The prefix tells writeAttribute which part of the attribute to change: "Geometry" is passed as
// "category.Geometry". The kept text has no prefix, just as readValue would deliver it.
int32_t ParameterParameter::writeCategory(const parameterDataS& data, const mzComStringC& text) {
    const attributeWriteE written =
        writeAttribute(data.name, data.value, mzComStringC(u"category.") + text, data.owner);
    if (written != attributeWriteE::Written) {
        return 0; // unchanged, refused or not made: nothing new to keep
    }
    keep(text);
    return 1;
}

int32_t ParameterParameter::writeExpression(const parameterDataS& data, const mzComStringC& text) {
    try {
        // An expression takes the new formula directly, while a user attribute is given a link to
        // an expression through the attribute writer.
        if (data.isExpression) {
            NXOpen::Expression* expression = expressionOfOwner(liveObject(data.owner), data.name);
            if (expression == nullptr) {
                return 0;
            }
            expression->SetRightHandSide(Str2NXStr(text));
        } else if (writeAttribute(data.name, data.value, mzComStringC(u"expression.") + text,
                                  data.owner) != attributeWriteE::Written) {
            return 0;
        }
        // Runs for both ways of writing, but only after a successful write; the returns above
        // leave the model without an update.
        updateModelToAttributeMark();
    } catch (const NXOpen::NXException& error) {
        throwAttributeError(mzComStringC(u"Failed to link an expression '") + text +
                            u"'  to the attribute'" + data.name + u"'!" +
                            mzComStringC::fromUtf8(error.Message()));
    }
    keep(text);
    return 1;
}

int32_t ParameterParameter::onSetValue(mzComVariantC value) {
    // A copy of the record, so the whole write works on one state of the attribute.
    const parameterDataS data = m_owner->native();
    // Checked before the name, so even "Units" answers 0 rather than throwing when the object is
    // gone.
    if (liveObject(data.owner) == nullptr) {
        return 0;
    }
    // Throws although IsReadOnly already reports this detail as read-only, so a script that did
    // not ask first gets an error and not a silent 0.
    if (m_name == mzComStringC(u"Units")) {
        throwAttributeError(
            mzComStringC(u"Invalid operation! Cannot change a read only parameter."));
    }
    const mzComStringC text = attributeValueText(value);
    if (m_name == mzComStringC(u"Category")) {
        return writeCategory(data, text);
    }
    if (m_name == mzComStringC(u"Expression")) {
        return writeExpression(data, text);
    }
    // A detail name that is none of the three is not written.
    return 0;
}

} // namespace KivoCadProxies::UGNX
