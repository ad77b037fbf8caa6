// The details of a parameter attribute (see ParameterAttribute.h): which of "Units",
// "Category" and "Expression" a user attribute or an expression has, made once and kept.

#include "proxy/attributes/ParameterAttribute.h"

#include "proxy/attributes/ParameterParameter.h"
#include "proxy/model/nxModelObjects.h"

#include "buildercommon/nxText.h"

#include "NXOpen/Expression.h"
#include "NXOpen/NXException.h"

#include <algorithm>

namespace KivoCadProxies::UGNX {

namespace {

using NXOpen::NXObject;

// The detail names of the NX object's user attribute or, without one, of the expression of
// that name in its part; an NX error ends the list where it happened.
std::vector<const char16_t*> detailNamesOf(NXObject* object, const mzComStringC& name) {
    std::vector<const char16_t*> names;
    const NXOpen::NXString title = Str2NXStr(name);
    if (object != nullptr && object->HasUserAttribute(title, NXObject::AttributeTypeAny, -1)) {
        if (object->GetUserAttribute(title, NXObject::AttributeTypeAny, -1).Unit != nullptr) {
            names.push_back(u"Units");
        }
        names.push_back(u"Category");
        names.push_back(u"Expression");
        return names;
    }
    try {
        NXOpen::Expression* expression = expressionOfOwner(object, name);
        if (expression == nullptr) {
            return names;
        }
        if (expression->Units() != nullptr) {
            names.push_back(u"Units");
        }
        names.push_back(u"Expression");
    } catch (const NXOpen::NXException&) {
        // no expression of that name: the details so far stay
    }
    return names;
}

} // namespace

void ParameterAttribute::buildDetails() {
    m_detailsBuilt = true;
    if (m_data.name == mzComStringC(u"MIdent")) {
        return;
    }
    for (const char16_t* name : detailNamesOf(liveObject(m_data.owner), m_data.name)) {
        m_details.push_back(new ParameterParameter(ProxyPtrT<ParameterAttribute>(this),
                                                   mzComStringC(name), m_attributeClass));
    }
}

mzComVariantArrayC ParameterAttribute::onGetAttributes() {
    // The details are new here and owned by no one yet: the array's references keep them.
    std::vector<ProxyPtrT<ParameterParameter>> made;
    if (!m_detailsBuilt) {
        buildDetails();
        for (ParameterParameter* detail : m_details) {
            made.emplace_back(detail);
        }
    }
    mzComVariantArrayC details;
    for (ParameterParameter* detail : m_details) {
        details.append(mzComVariantC(static_cast<proxyObjectC*>(detail)));
    }
    return details;
}

void ParameterAttribute::forgetDetail(const ParameterParameter* detail) {
    if (std::find(m_details.begin(), m_details.end(), detail) == m_details.end()) {
        return;
    }
    m_details.clear();
    m_detailsBuilt = false;
}

} // namespace KivoCadProxies::UGNX
