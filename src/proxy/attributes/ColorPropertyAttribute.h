// KivoCadProxies::UGNX::ColorPropertyAttribute, one colour component ("Color_R", "Color_G",
// "Color_B") of a part's first body, a component or a body feature for scripts, with its
// per-owner strategies and the colour reader they share.
#pragma once

#include "proxy/attributes/attributeImplT.h"

#include "uf_defs.h"

#include <memory>

namespace KivoCadProxies::UGNX {

class ColorPropertyAttribute;
class FeatureDefinition;
class ModelDefinition;
class ModelRepresentation;

/// The strategy base: the attribute (not owned), the component name and m_pModel, the NX tag
/// of the owner (a feature, or a part). Class "PROPERTY" | "KIVO" | "CAD", type "DOUBLE", never
/// read-only, no attributes of its own; valid while the colour can be read (getColorValues).
/// Every failure throws cadExceptionC {-1, "Proxies", text}; a name other than the three
/// component names (compared with case) throws "Unknown Color Component". Owned by its
/// attribute.
class ColorPropertyAttributeImplC {
public:
    ColorPropertyAttributeImplC(ColorPropertyAttribute& attribute, const mzComStringC& name,
                                tag_t model)
        : m_attribute(attribute), m_name(name), m_pModel(model) {}
    virtual ~ColorPropertyAttributeImplC() = default;
    ColorPropertyAttributeImplC(const ColorPropertyAttributeImplC&) = delete;
    ColorPropertyAttributeImplC& operator=(const ColorPropertyAttributeImplC&) = delete;

    virtual bool isValid();
    virtual mzComStringC getName() { return m_name; }
    virtual mzComVariantArrayC getAttributes() { return mzComVariantArrayC(); }
    virtual ProxyPtrT<cadObjectC> getOwner() = 0;
    virtual int32_t getAttributeClass();
    virtual int32_t getAttributeType();
    virtual bool isReadOnly() { return false; }
    virtual double getValue() = 0;
    /// Reads the three values, replaces the named one with value and hands them to the NX
    /// colour setter (nearest palette entry): 1 when NX took it.
    virtual int32_t setValue(double value) = 0;

protected:
    /// The named component of rgb.
    double& component(double rgb[3]) const;
    /// The shared write: false for "not readable" in readFailed, for "not taken" otherwise.
    bool writeComponent(double value, bool& readFailed);
    /// writeComponent: 1, or "Couldn't Retrieve Color Information" for either failure.
    int32_t writeComponentOrFailRetrieving(double value);

    ColorPropertyAttribute& m_attribute;
    mzComStringC m_name;
    tag_t m_pModel;
};

/// A feature definition's colour: a feature's colour (a body feature's, also when NX calls it
/// no body feature), else the colour of the object the tag names ("Component Feature not
/// found" without one). Owner: the feature proxy the factory makes for the tag in its part.
/// A failed write: "Couldn't Retrieve Color Information".
class FeatureDefinitionColorPropertyAttributeImplC : public ColorPropertyAttributeImplC {
public:
    using ColorPropertyAttributeImplC::ColorPropertyAttributeImplC;

    ProxyPtrT<cadObjectC> getOwner() override;
    double getValue() override;
    int32_t setValue(double value) override;
};

/// A model definition's colour: the part's first body. Reads fail "Couldn't Retrieve Color
/// Information"; writes "Couldn't Access Color Information" (not readable) or "Couldn't Change
/// Color Information" (NX did not take it). Owner: a new model definition over the part.
class ModelDefinitionColorPropertyAttributeImplC : public ColorPropertyAttributeImplC {
public:
    using ColorPropertyAttributeImplC::ColorPropertyAttributeImplC;

    ProxyPtrT<cadObjectC> getOwner() override;
    double getValue() override;
    int32_t setValue(double value) override;
};

/// A model representation's colour: the part's first body; for a family-instance object the
/// first body of its template with the member's row applied. Reads fail "Component Feature not
/// found" (not readable), "Failed To Load Part Template", "Couldn't Retrieve Color Information";
/// a failed write "Couldn't Retrieve Color Information". Owner: a new representation over the
/// part (member index -1).
class ModelRepresentationColorPropertyAttributeImplC : public ColorPropertyAttributeImplC {
public:
    using ColorPropertyAttributeImplC::ColorPropertyAttributeImplC;

    ProxyPtrT<cadObjectC> getOwner() override;
    double getValue() override;
    int32_t setValue(double value) override;
};

/// One colour component of an owner, read from NX at every call and written through NX's
/// colour setter (the strategies' rules). Reference counted; NX's thread.
class ColorPropertyAttribute : public nxAttributeC {
public:
    ColorPropertyAttribute(FeatureDefinition& feature, const mzComStringC& name);
    ColorPropertyAttribute(ModelDefinition& model, const mzComStringC& name);
    ColorPropertyAttribute(ModelRepresentation& representation, const mzComStringC& name);

    /// The colour (red, green, blue in NX's RGB model) of the tag into rgb: a body feature's
    /// colour; a component's; the first body of a solid's or part's part; for a family-instance
    /// object the first body of its template with the member's row applied (a template loaded
    /// for it is closed again on every path). False when nothing displayable was found or NX
    /// could not tell the colour. Throws "Unknown Color Component" for an instance without
    /// family or an NX error while reading the palette, "Failed To Load Part Template".
    static bool getColorValues(tag_t tag, double rgb[3]);

    ProxyPtrT<cadObjectC> onGetOwner() override { return m_strategy->getOwner(); }

protected:
    bool onIsValid() override { return m_strategy->isValid(); }
    mzComStringC onGetName() override { return m_strategy->getName(); }
    mzComVariantArrayC onGetAttributes() override { return m_strategy->getAttributes(); }
    int32_t onGetAttributeClass() override { return m_strategy->getAttributeClass(); }
    int32_t onGetAttributeType() override { return m_strategy->getAttributeType(); }
    bool onIsReadOnly() override { return m_strategy->isReadOnly(); }
    mzComVariantC onGetValue() override { return mzComVariantC(m_strategy->getValue()); }
    /// The variant as a double handed to the strategy's setValue.
    int32_t onSetValue(mzComVariantC value) override;

private:
    std::unique_ptr<ColorPropertyAttributeImplC> m_strategy;
};

/// The double of a variant (0 when it holds none).
double colorValueOf(const mzComVariantC& value);
/// Whether getColorValues succeeds for the tag (the values are dropped).
bool hasReadableColor(tag_t tag);
/// The NX colour setter of the built part (nearest palette entry) for the tag.
bool applyObjectColor(tag_t tag, const double rgb[3]);

} // namespace KivoCadProxies::UGNX
