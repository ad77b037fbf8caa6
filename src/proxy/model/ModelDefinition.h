// KivoCadProxies::UGNX::ModelDefinition, the NX model definition: one NX part seen as a model
// (an ordinary part or assembly, or a part-family template with its members), with its NX work
// in the strategy NX3dModelDefinitionImplC.
#pragma once

#include "proxies/getActiveScriptingRoot.h"
#include "proxy/model/modelImplT.h"

#include "uf_defs.h"
#include "uf_weight.h"

#include <cstdint>
#include <memory>

namespace KivoCadProxies::UGNX {

class ModelDefinition;

/// The strategy base: the owner (not counted) and the part tag. addFamilyTableRepresentation
/// throws {-1, "ModelDefinitionImpl", "Invalid Operation"}; the other operations have no
/// default.
class ModelDefinitionImplC {
public:
    ModelDefinitionImplC(ModelDefinition& owner, tag_t part) : m_owner(owner), m_pHandle(part) {}
    virtual ~ModelDefinitionImplC() = default;
    ModelDefinitionImplC(const ModelDefinitionImplC&) = delete;
    ModelDefinitionImplC& operator=(const ModelDefinitionImplC&) = delete;

    tag_t partTag() const { return m_pHandle; }

    virtual bool isValid() = 0;
    virtual mzComStringC getName() = 0;
    virtual mzComVariantArrayC getAttributesFilteredByFlags(int32_t requiredFlags,
                                                            int32_t excludedFlags,
                                                            int32_t atLeastOneFlags) = 0;
    virtual mzComVariantArrayC getAttributesFilteredByName(const mzComStringC& name) = 0;
    virtual ProxyPtrT<cadAttributeC> addAttribute(const mzComStringC& name, int32_t attributeClass,
                                                  int32_t attributeType,
                                                  const mzComVariantC& value) = 0;
    virtual ProxyPtrT<cadDocumentC> getDocument() = 0;
    virtual int32_t getModelType() = 0;
    virtual mzComStringC getDefaultRepresentationName() = 0;
    virtual ProxyPtrT<cadModelRepresentationC>
    getRepresentationByName(const mzComStringC& name) = 0;
    virtual mzComVariantArrayC getRepresentations() = 0;
    virtual mzComVariantArrayC getRepresentationsFiltered(const mzComStringC& familyTableMemberName,
                                                          const mzComStringC& levelOfDetailName,
                                                          const mzComStringC& viewName,
                                                          int32_t requiredFlags,
                                                          int32_t excludedFlags) = 0;
    virtual ProxyPtrT<cadModelRepresentationC>
    addFamilyTableRepresentation(const mzComStringC& familyTableMemberName,
                                 const attributeListT& attributes,
                                 const KivoComApi::DictionaryObj& values);

protected:
    ModelDefinition& m_owner;
    tag_t m_pHandle;
};

/// The NX strategy of every model definition (NX3dModelDefinition.cpp,
/// modelRepresentations.cpp). Names: the part's leaf (a non-part object: its journal
/// identifier). Representations by name select the part itself or a member of its family
/// ("member<LOD>|view|": only the level of detail "HI" and no view are known); a member whose
/// part is not loaded is created from the template, saved beside it with its save status
/// checked and left loaded. The list holds the part, or the template and one element per family
/// row (a row whose member is not loaded: the template with its row index); a template opened
/// for it stays loaded. The attribute lists and lookups are those of attributeLists.h (an
/// invalid model definition answers empty ones), their mass properties fetched once per
/// strategy. AddAttribute: addModelDefinitionAttribute (attributeCreation.h). New members from
/// catalogue attributes: addFamilyMember (familyMemberCreation.h).
class NX3dModelDefinitionImplC : public ModelDefinitionImplC {
public:
    using ModelDefinitionImplC::ModelDefinitionImplC;

    bool isValid() override;
    mzComStringC getName() override;
    mzComVariantArrayC getAttributesFilteredByFlags(int32_t requiredFlags, int32_t excludedFlags,
                                                    int32_t atLeastOneFlags) override;
    mzComVariantArrayC getAttributesFilteredByName(const mzComStringC& name) override;
    ProxyPtrT<cadAttributeC> addAttribute(const mzComStringC& name, int32_t attributeClass,
                                          int32_t attributeType,
                                          const mzComVariantC& value) override;
    ProxyPtrT<cadDocumentC> getDocument() override;
    int32_t getModelType() override;
    mzComStringC getDefaultRepresentationName() override;
    ProxyPtrT<cadModelRepresentationC> getRepresentationByName(const mzComStringC& name) override;
    mzComVariantArrayC getRepresentations() override;
    mzComVariantArrayC getRepresentationsFiltered(const mzComStringC& familyTableMemberName,
                                                  const mzComStringC& levelOfDetailName,
                                                  const mzComStringC& viewName,
                                                  int32_t requiredFlags,
                                                  int32_t excludedFlags) override;
    ProxyPtrT<cadModelRepresentationC>
    addFamilyTableRepresentation(const mzComStringC& familyTableMemberName,
                                 const attributeListT& attributes,
                                 const KivoComApi::DictionaryObj& values) override;

    /// The representation of the name as getRepresentationByName finds it, but never creating
    /// a member and never throwing for one it cannot find (null then): the lookup of searches.
    ProxyPtrT<cadModelRepresentationC> findRepresentationByName(const mzComStringC& name);

private:
    ProxyPtrT<cadModelRepresentationC> representationByName(const mzComStringC& name,
                                                            bool mayCreate);

    UF_WEIGHT_properties_t m_massProperties{}; // the attribute lists' mass properties, kept
};

/// The model definition over one part tag, kept unchanged; nothing is cached and two over one
/// tag are separate objects. Reference counted; NX's thread.
class ModelDefinition : public activeRootHookT<cadModelDefinitionImplT<cadModelDefinitionC>> {
public:
    explicit ModelDefinition(tag_t part);
    ~ModelDefinition() override;

    /// "ModelDefinition" gives the object itself; other ids go to cadModelDefinitionC's.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;

    tag_t getPartTag() const { return m_strategy->partTag(); }
    /// The strategy's lookup that never creates (see NX3dModelDefinitionImplC).
    ProxyPtrT<cadModelRepresentationC> findRepresentationByName(const mzComStringC& name);
    /// The strategy's getRepresentationByName (a member not loaded is made and saved), its
    /// errors as the strategy throws them.
    ProxyPtrT<cadModelRepresentationC> madeRepresentationByName(const mzComStringC& name) {
        return m_strategy->getRepresentationByName(name);
    }

protected:
    bool onIsValid() override;
    mzComStringC onGetName() override;
    mzComVariantArrayC onGetAttributes() override;
    mzComVariantArrayC onGetAttributesFilteredByFlags(int32_t requiredFlags, int32_t excludedFlags,
                                                      int32_t atLeastOneFlags) override;
    mzComVariantArrayC onGetAttributesFilteredByName(mzComStringC name) override;
    ProxyPtrT<cadAttributeC> onAddAttribute(mzComStringC attributeName, int32_t attributeClass,
                                            int32_t attributeType,
                                            mzComVariantC attributeValue) override;
    using cadObjectImplT<cadModelDefinitionC>::onAddAttribute;
    ProxyPtrT<cadDocumentC> onGetDocument() override;
    int32_t onGetModelType() override;
    mzComStringC onGetDefaultRepresentationName() override;
    ProxyPtrT<cadModelRepresentationC> onGetRepresentationByName(mzComStringC name) override;
    mzComVariantArrayC onGetRepresentations() override;
    mzComVariantArrayC onGetRepresentationsFiltered(mzComStringC familyTableMemberName,
                                                    mzComStringC levelOfDetailName,
                                                    mzComStringC viewName, int32_t requiredFlags,
                                                    int32_t excludedFlags) override;
    ProxyPtrT<cadModelRepresentationC>
    onAddFamilyTableRepresentation(mzComStringC familyTableMemberName, attributeListT cadAttributes,
                                   KivoComApi::DictionaryObj values) override;

private:
    std::unique_ptr<NX3dModelDefinitionImplC> m_strategy;
};

} // namespace KivoCadProxies::UGNX
