// KivoCadProxies::UGNX::ParameterParameter, one detail ("Units", "Category", "Expression") of a
// ParameterAttribute for scripts: the unit, the category or the linked expression of an NX user
// attribute or expression.
#pragma once

#include "proxy/attributes/ParameterAttribute.h"

namespace KivoCadProxies::UGNX {

/// A detail over its attribute (counted), its name and the attribute's class when it was
/// made. Type "STRING"; read-only for "Units" only; always valid. The value is read from NX on
/// the first successful GetValue and kept (a successful SetValue replaces it): "Units" the
/// unit's type name, "Category" a user attribute's category, "Expression" the value part of the
/// right-hand side of the expression (an expression owner) or of the expression linked to the
/// user attribute (none: "" each time, not kept). SetValue writes through the attribute writer
/// ("category." / "expression." directives) or the expression's right-hand side and answers 1
/// only when NX took the text: 0 when the object is gone, the writer changed nothing or refused,
/// or for another name. Reference counted; NX's thread.
class ParameterParameter : public nxAttributeC {
public:
    ParameterParameter(const ProxyPtrT<ParameterAttribute>& owner, const mzComStringC& name,
                       int32_t attributeClass);
    ~ParameterParameter() override;

    ProxyPtrT<cadObjectC> onGetOwner() override { return m_owner; }

protected:
    bool onIsValid() override { return true; }
    mzComStringC onGetName() override { return m_name; }
    mzComVariantArrayC onGetAttributes() override { return mzComVariantArrayC(); }
    int32_t onGetAttributeClass() override { return m_attributeClass; }
    int32_t onGetAttributeType() override { return attributeTypeOf("STRING"); }
    bool onIsReadOnly() override;
    mzComVariantC onGetValue() override;
    /// "Units" throws "Invalid operation! Cannot change a read only parameter."; an NX error
    /// while linking throws "Failed to link an expression '" + text + "'  to the attribute'" +
    /// name + "'!" + NX's message.
    int32_t onSetValue(mzComVariantC value) override;

private:
    bool readValue(const parameterDataS& data, mzComStringC& value);
    int32_t writeCategory(const parameterDataS& data, const mzComStringC& text);
    int32_t writeExpression(const parameterDataS& data, const mzComStringC& text);
    void keep(const mzComStringC& value);

    ProxyPtrT<ParameterAttribute> m_owner;
    mzComStringC m_name;
    int32_t m_attributeClass;
    bool m_fetched = false;
    mzComStringC m_value;
};

} // namespace KivoCadProxies::UGNX
