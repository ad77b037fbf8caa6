// What the physical-property and the unit attribute share: the strategy base over the part
// tag and the read-only attribute over a name, a class and an owned strategy.
#pragma once

#include "proxy/attributes/attributeImplT.h"

#include "uf_defs.h"

#include <cstdint>
#include <memory>

namespace KivoCadProxies::UGNX {

/// The strategy base of a part's read-only attribute: the attribute (not owned) and
/// m_pHandle, the part tag; no attributes of its own; type "DOUBLE". Owned by its attribute.
template <class Attribute> class partAttributeStrategyT {
public:
    partAttributeStrategyT(Attribute& attribute, tag_t part)
        : m_attribute(attribute), m_pHandle(part) {}
    virtual ~partAttributeStrategyT() = default;
    partAttributeStrategyT(const partAttributeStrategyT&) = delete;
    partAttributeStrategyT& operator=(const partAttributeStrategyT&) = delete;

    virtual bool isValid() = 0;
    virtual mzComVariantArrayC getAttributes() { return mzComVariantArrayC(); }
    virtual ProxyPtrT<cadObjectC> getOwner() = 0;
    virtual int32_t getAttributeType() { return attributeTypeOf("DOUBLE"); }

protected:
    Attribute& m_attribute;
    tag_t m_pHandle;
};

/// A read-only attribute over its name, its class and its strategy (made by the derived
/// class's constructor): validity, attributes, type, owner and the value (of the name) come
/// from the strategy; every SetValue throws "Cannot modify a readonly attribute.".
template <class Strategy> class readOnlyPartAttributeT : public nxAttributeC {
public:
    ProxyPtrT<cadObjectC> onGetOwner() override { return m_strategy->getOwner(); }

protected:
    readOnlyPartAttributeT(const mzComStringC& name, int32_t attributeClass)
        : m_name(name), m_attributeClass(attributeClass) {}

    bool onIsValid() override { return m_strategy->isValid(); }
    mzComStringC onGetName() override { return m_name; }
    mzComVariantArrayC onGetAttributes() override { return m_strategy->getAttributes(); }
    int32_t onGetAttributeClass() override { return m_attributeClass; }
    int32_t onGetAttributeType() override { return m_strategy->getAttributeType(); }
    bool onIsReadOnly() override { return true; }
    mzComVariantC onGetValue() override { return mzComVariantC(m_strategy->getValue(m_name)); }
    int32_t onSetValue(mzComVariantC) override { throwReadOnlyAttribute(); }

    std::unique_ptr<Strategy> m_strategy;
    mzComStringC m_name;
    int32_t m_attributeClass;
};

} // namespace KivoCadProxies::UGNX
