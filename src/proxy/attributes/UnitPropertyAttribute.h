// KivoCadProxies::UGNX::UnitPropertyAttribute, the length or mass unit of an NX part for
// scripts ("LengthUnit", "MassUnit"), with its per-owner strategies.
#pragma once

#include "proxy/attributes/attributeImplT.h"

#include "uf_defs.h"

#include <memory>

namespace KivoCadProxies::UGNX {

class Document;
class UnitPropertyAttribute;

/// The strategy base: the attribute (not owned) and the part tag. Valid while the tag is not 0;
/// no attributes of its own; type "DOUBLE". Owned by its attribute.
class UnitPropertyAttributeImplC {
public:
    UnitPropertyAttributeImplC(UnitPropertyAttribute& attribute, tag_t part)
        : m_attribute(attribute), m_pHandle(part) {}
    virtual ~UnitPropertyAttributeImplC() = default;
    UnitPropertyAttributeImplC(const UnitPropertyAttributeImplC&) = delete;
    UnitPropertyAttributeImplC& operator=(const UnitPropertyAttributeImplC&) = delete;

    virtual bool isValid() { return m_pHandle != NULL_TAG; }
    virtual mzComVariantArrayC getAttributes() { return mzComVariantArrayC(); }
    virtual ProxyPtrT<cadObjectC> getOwner() = 0;
    virtual int32_t getAttributeType() { return attributeTypeOf("DOUBLE"); }
    /// Asks NX for the part's units at every call: a metric part answers "LengthUnit" with the
    /// integer 1 and "MassUnit" with the integer 1000 (millimetres, grams), an English part the
    /// doubles 25.4 and 453.59237; any other name or unit system throws "Unknown Unit".
    virtual mzComVariantC getValue(const mzComStringC& name);

protected:
    UnitPropertyAttribute& m_attribute;
    tag_t m_pHandle;
};

/// The document's strategy: the owner is a new document over the part tag.
class DocumentUnitPropertyAttributeImplC : public UnitPropertyAttributeImplC {
public:
    using UnitPropertyAttributeImplC::UnitPropertyAttributeImplC;

    ProxyPtrT<cadObjectC> getOwner() override;
};

/// The unit attribute of a document: read-only, NX asked at every read (the strategy's rules).
/// Reference counted; NX's thread.
class UnitPropertyAttribute : public nxAttributeC {
public:
    UnitPropertyAttribute(const Document& document, const mzComStringC& name,
                          int32_t attributeClass);

    ProxyPtrT<cadObjectC> onGetOwner() override { return m_strategy->getOwner(); }

protected:
    bool onIsValid() override { return m_strategy->isValid(); }
    mzComStringC onGetName() override { return m_name; }
    mzComVariantArrayC onGetAttributes() override { return m_strategy->getAttributes(); }
    int32_t onGetAttributeClass() override { return m_attributeClass; }
    int32_t onGetAttributeType() override { return m_strategy->getAttributeType(); }
    bool onIsReadOnly() override { return true; }
    mzComVariantC onGetValue() override { return m_strategy->getValue(m_name); }
    /// "Cannot modify a readonly attribute.".
    int32_t onSetValue(mzComVariantC value) override;

private:
    std::unique_ptr<UnitPropertyAttributeImplC> m_strategy;
    mzComStringC m_name;
    int32_t m_attributeClass;
};

} // namespace KivoCadProxies::UGNX
