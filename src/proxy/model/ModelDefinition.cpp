// The NX model definition's hooks, each a traced entry handing its arguments to the strategy.

#include "proxy/model/ModelDefinition.h"

#include "proxy/model/nxModelObjects.h"

#include "proxies/cadAttributeC.h"

namespace KivoCadProxies::UGNX {

// Reads none of its arguments, which is why they have no names, and returns nothing in any case. A
// ModelDefinition never ends here by virtual dispatch: its strategy is an
// NX3dModelDefinitionImplC, which overrides this method. Only a strategy that leaves the method
// out gets the refusal.
ProxyPtrT<cadModelRepresentationC>
ModelDefinitionImplC::addFamilyTableRepresentation(const mzComStringC&, const attributeListT&,
                                                   const KivoComApi::DictionaryObj&) {
    throw cadExceptionC(-1, mzComStringC(u"ModelDefinitionImpl"),
                        mzComStringC(u"Invalid Operation"));
}

// The strategy receives *this while the object is still being built. That holds only because its
// inherited constructor merely stores the reference and the tag; a strategy constructor that
// called back into the owner would meet a half-made object. The tag is not tested here, so a dead
// or null tag shows only when a later call asks NX about it.
ModelDefinition::ModelDefinition(tag_t part)
    : m_strategy(std::make_unique<NX3dModelDefinitionImplC>(*this, part)) {}

ModelDefinition::~ModelDefinition() = default;

// The class's own id must be compared before the call to the base, which knows the ids of the
// general interface. On a match the return is 0 and out holds this object; otherwise both the code
// and out are left to the base.
uint32_t ModelDefinition::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    static const mzIIDS identity("ModelDefinition");
    if (iid == identity) {
        // The cast names the one base pointer the cell is to hold, so a caller that takes it out
        // has to start from mzIDispatch and cast down from there.
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return cadModelDefinitionC::QueryInterface(iid, out);
}

// Has no traced entry, unlike the hooks. Null is an ordinary answer here, so callers must test the
// result before using it.
ProxyPtrT<cadModelRepresentationC>
ModelDefinition::findRepresentationByName(const mzComStringC& name) {
    return m_strategy->findRepresentationByName(name);
}

bool ModelDefinition::onIsValid() {
    return KV_TRACED_HOOK("onIsValid()", m_strategy->isValid());
}

mzComStringC ModelDefinition::onGetName() {
    return KV_TRACED_HOOK("onGetName()", m_strategy->getName());
}

// The unfiltered list is the filtered one with three empty masks. This needs the strategy to read
// an at-least-one mask of 0 as no condition: tested plainly, flags & 0 is 0 for every attribute
// and the list would come out empty.
mzComVariantArrayC ModelDefinition::onGetAttributes() {
    return KV_TRACED_HOOK("onGetAttributes()", m_strategy->getAttributesFilteredByFlags(0, 0, 0));
}

// The three masks share one type, so a swapped order would still compile; required, excluded, at
// least one is the order the strategy expects.
mzComVariantArrayC ModelDefinition::onGetAttributesFilteredByFlags(int32_t iRequiredFlags,
                                                                   int32_t iExcludedFlags,
                                                                   int32_t iAtLeastOneFlags) {
    return KV_TRACED_HOOK(
        "onGetAttributesFilteredByFlags(iRequiredFlags, iExcludedFlags, iAtLeastOneFlags)",
        m_strategy->getAttributesFilteredByFlags(iRequiredFlags, iExcludedFlags, iAtLeastOneFlags));
}

mzComVariantArrayC ModelDefinition::onGetAttributesFilteredByName(mzComStringC name) {
    return KV_TRACED_HOOK("onGetAttributesFilteredByName(name)",
                          m_strategy->getAttributesFilteredByName(name));
}

// Name and value are the hook's own copies and the strategy gets them by const reference, so it
// may not keep those references past this call.
ProxyPtrT<cadAttributeC> ModelDefinition::onAddAttribute(mzComStringC attributeName,
                                                         int32_t attributeClass,
                                                         int32_t attributeType,
                                                         mzComVariantC attributeValue) {
    return KV_TRACED_HOOK(
        "onAddAttribute(attributeName, attributeClass, attributeType, attributeValue)",
        m_strategy->addAttribute(attributeName, attributeClass, attributeType, attributeValue));
}

ProxyPtrT<cadDocumentC> ModelDefinition::onGetDocument() {
    return KV_TRACED_HOOK("onGetDocument()", m_strategy->getDocument());
}

int32_t ModelDefinition::onGetModelType() {
    return KV_TRACED_HOOK("onGetModelType()", m_strategy->getModelType());
}

mzComStringC ModelDefinition::onGetDefaultRepresentationName() {
    return KV_TRACED_HOOK("onGetDefaultRepresentationName()",
                          m_strategy->getDefaultRepresentationName());
}

// Despite its name this can change the session and the disk, since the strategy may create and
// save a member; use findRepresentationByName for a lookup without that effect.
ProxyPtrT<cadModelRepresentationC> ModelDefinition::onGetRepresentationByName(mzComStringC name) {
    return KV_TRACED_HOOK("onGetRepresentationByName(name)",
                          m_strategy->getRepresentationByName(name));
}

mzComVariantArrayC ModelDefinition::onGetRepresentations() {
    return KV_TRACED_HOOK("onGetRepresentations()", m_strategy->getRepresentations());
}

// Member, level of detail and view are all strings in a fixed order, which the compiler cannot
// check.
mzComVariantArrayC ModelDefinition::onGetRepresentationsFiltered(mzComStringC familyTableMemberName,
                                                                 mzComStringC levelOfDetailName,
                                                                 mzComStringC viewName,
                                                                 int32_t requiredFlags,
                                                                 int32_t excludedFlags) {
    return KV_TRACED_HOOK("onGetRepresentationsFiltered(familyTableMemberName, "
                          "levelOfDetailName, viewName, requiredFlags, excludedFlags)",
                          m_strategy->getRepresentationsFiltered(familyTableMemberName,
                                                                 levelOfDetailName, viewName,
                                                                 requiredFlags, excludedFlags));
}

ProxyPtrT<cadModelRepresentationC>
ModelDefinition::onAddFamilyTableRepresentation(mzComStringC familyTableMemberName,
                                                attributeListT cadAttributes,
                                                KivoComApi::DictionaryObj values) {
    return KV_TRACED_HOOK(
        "onAddFamilyTableRepresentation(familyTableMemberName, cadAttributes, values)",
        m_strategy->addFamilyTableRepresentation(familyTableMemberName, cadAttributes, values));
}

} // namespace KivoCadProxies::UGNX
