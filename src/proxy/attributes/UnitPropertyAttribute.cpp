// The unit attribute of an NX document (see UnitPropertyAttribute.h).

#include "proxy/attributes/UnitPropertyAttribute.h"

#include "proxy/model/Document.h"

#include "uf_part.h"

namespace KivoCadProxies::UGNX {

namespace {

struct unitSizeS {
    const char16_t* m_name;
    int32_t m_metric;
    double m_english;
};

// Millimetres per length unit and grams per mass unit of a metric and an English part.
constexpr unitSizeS kUnitSizes[] = {
    {u"LengthUnit", 1, 25.4},
    {u"MassUnit", 1000, 453.59237},
};

} // namespace

mzComVariantC UnitPropertyAttributeImplC::getValue(const mzComStringC& name) {
    int units = 0;
    if (UF_PART_ask_units(m_pHandle, &units) != 0) {
        units = 0; // a failed query is no unit system
    }
    for (const unitSizeS& size : kUnitSizes) {
        if (name != mzComStringC(size.m_name)) {
            continue;
        }
        if (units == UF_PART_METRIC) {
            return mzComVariantC(size.m_metric);
        }
        if (units == UF_PART_ENGLISH) {
            return mzComVariantC(size.m_english);
        }
    }
    throwAttributeError(mzComStringC(u"Unknown Unit"));
}

ProxyPtrT<cadObjectC> DocumentUnitPropertyAttributeImplC::getOwner() {
    return ProxyPtrT<cadObjectC>(new Document(m_pHandle));
}

UnitPropertyAttribute::UnitPropertyAttribute(const Document& document, const mzComStringC& name,
                                             int32_t attributeClass)
    : readOnlyPartAttributeT(name, attributeClass) {
    m_strategy = std::make_unique<DocumentUnitPropertyAttributeImplC>(*this, document.getTag());
}

} // namespace KivoCadProxies::UGNX
