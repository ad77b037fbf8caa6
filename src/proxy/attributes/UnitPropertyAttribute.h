// KivoCadProxies::UGNX::UnitPropertyAttribute, the length or mass unit of an NX part for
// scripts ("LengthUnit", "MassUnit"), with its per-owner strategies.
#pragma once

#include "proxy/attributes/partAttributeT.h"

#include "uf_defs.h"

namespace KivoCadProxies::UGNX {

class Document;
class UnitPropertyAttribute;

/// The strategy base: valid while the part tag is not 0.
class UnitPropertyAttributeImplC : public partAttributeStrategyT<UnitPropertyAttribute> {
public:
    using partAttributeStrategyT::partAttributeStrategyT;

    bool isValid() override { return m_pHandle != NULL_TAG; }
    /// Asks NX for the part's units at every call: a metric part answers "LengthUnit" with the
    /// integer 1 and "MassUnit" with the integer 1000 (millimetres, grams), an English part the
    /// doubles 25.4 and 453.59237; any other name or unit system throws "Unknown Unit".
    virtual mzComVariantC getValue(const mzComStringC& name);
};

/// The document's strategy: the owner is a new document over the part tag.
class DocumentUnitPropertyAttributeImplC : public UnitPropertyAttributeImplC {
public:
    using UnitPropertyAttributeImplC::UnitPropertyAttributeImplC;

    ProxyPtrT<cadObjectC> getOwner() override;
};

/// The unit attribute of a document: read-only, NX asked at every read (the strategy's rules).
/// Reference counted; NX's thread.
class UnitPropertyAttribute : public readOnlyPartAttributeT<UnitPropertyAttributeImplC> {
public:
    UnitPropertyAttribute(const Document& document, const mzComStringC& name,
                          int32_t attributeClass);
};

} // namespace KivoCadProxies::UGNX
