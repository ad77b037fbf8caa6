// The NX model definition strategy: validity, name, document, model type, the default
// representation name and the filtered list of representations.

#include "proxy/model/ModelDefinition.h"

#include "proxy/ScriptingRoot.h"
#include "proxy/model/Document.h"
#include "proxy/model/attributeCreation.h"
#include "proxy/model/attributeLists.h"
#include "proxy/model/familyMemberCreation.h"
#include "proxy/model/nxModelObjects.h"

#include "proxies/cadAttributeC.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugpart.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXObject.h"

#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

// The part's leaf name, a non-part object's journal identifier.
mzComStringC modelNameOf(tag_t tag) {
    // dynamic_cast of a null pointer yields null, so a tag with no live object skips the part
    // branch and reaches journalIdentifierOf with null. getName rules this out with isValid first;
    // getDefaultRepresentationName calls in without that check.
    NXOpen::NXObject* object = liveObject(tag);
    if (auto* part = dynamic_cast<NXOpen::BasePart*>(object)) {
        return NXStr2Str(part->Leaf());
    }
    return journalIdentifierOf(object);
}

// Whether the representation passes every filter of GetRepresentationsFiltered.
bool representationPassesFilter(cadModelRepresentationC& representation,
                                const mzComStringC& memberName,
                                const mzComStringC& levelOfDetailName, const mzComStringC& viewName,
                                int32_t requiredFlags, int32_t excludedFlags) {
    // An empty filter string matches everything, and the short-circuit then skips the getter too,
    // so a representation whose name lookup would throw does no harm unless the caller filters on
    // that name.
    if (!memberName.isEmpty() && representation.GetFamilyTableMemberName() != memberName) {
        return false;
    }
    if (!levelOfDetailName.isEmpty() &&
        representation.GetLevelOfDetailName() != levelOfDetailName) {
        return false;
    }
    if (!viewName.isEmpty() && representation.GetViewName() != viewName) {
        return false;
    }
    const int32_t type = representation.GetRepresentationType();
    // Each required bit must be set and no excluded bit may be. With required 3 and excluded 4,
    // type 3 passes, type 1 fails for its missing bit and type 7 fails for the excluded one. Two
    // zero masks let any type through, while a bit present in both masks rejects all types.
    return (type & requiredFlags) == requiredFlags && (type & excludedFlags) == 0;
}

} // namespace

bool NX3dModelDefinitionImplC::isValid() {
    // Looked up again on each call, so an object deleted in NX turns the definition invalid
    // without any notification.
    return liveObject(m_pHandle) != nullptr;
}

mzComStringC NX3dModelDefinitionImplC::getName() {
    return KV_TRACED_HOOK("getName()", [&]() -> mzComStringC {
        // A dead tag quietly gives an empty name, whereas a live object without a name is an error
        // below. Callers can therefore read an empty result as "not valid".
        if (!isValid()) {
            return mzComStringC();
        }
        const mzComStringC name = modelNameOf(m_pHandle);
        if (name.isEmpty()) {
            throwProxyError(mzComStringC(u"Couldn't Retrieve Model Name"));
        }
        return name;
    }());
}

mzComVariantArrayC NX3dModelDefinitionImplC::getAttributesFilteredByFlags(
    int32_t iRequiredFlags, int32_t iExcludedFlags, int32_t iAtLeastOneFlags) {
    return KV_TRACED_HOOK(
        "getAttributesFilteredByFlags(iRequiredFlags, iExcludedFlags, iAtLeastOneFlags)", [&]() {
            if (!isValid()) {
                return mzComVariantArrayC();
            }
            // The strategy's own mass-properties struct goes in by address, so values stored there
            // outlast this call and are shared with the lookup by name.
            return modelDefinitionAttributes(m_owner, {m_pHandle, &m_massProperties},
                                             {iRequiredFlags, iExcludedFlags, iAtLeastOneFlags});
        }());
}

mzComVariantArrayC NX3dModelDefinitionImplC::getAttributesFilteredByName(const mzComStringC& name) {
    return KV_TRACED_HOOK("getAttributesFilteredByName(name)", [&]() {
        if (!isValid()) {
            return mzComVariantArrayC();
        }
        return modelDefinitionAttributesNamed(m_owner, {m_pHandle, &m_massProperties}, name);
    }());
}

ProxyPtrT<cadAttributeC> NX3dModelDefinitionImplC::addAttribute(const mzComStringC& name,
                                                                int32_t attributeClass,
                                                                int32_t attributeType,
                                                                const mzComVariantC& value) {
    // No validity test here: addToModelDefinition makes it and throws, so adding to a dead tag
    // fails loudly while the attribute reads above return empty arrays.
    return addModelDefinitionAttribute(m_owner, m_pHandle,
                                       {name, attributeClass, attributeType, value});
}

ProxyPtrT<cadModelRepresentationC>
NX3dModelDefinitionImplC::addFamilyTableRepresentation(const mzComStringC& familyTableMemberName,
                                                       const attributeListT& attributes,
                                                       const KivoComApi::DictionaryObj& values) {
    // getName runs before addFamilyMember is entered, so a live part whose name cannot be read
    // throws before any member is made.
    return addFamilyMember(m_pHandle, getName(), familyTableMemberName, attributes, values);
}

ProxyPtrT<cadDocumentC> NX3dModelDefinitionImplC::getDocument() {
    return newDocument(m_pHandle);
}

int32_t NX3dModelDefinitionImplC::getModelType() {
    // Casts to Part, narrower than the BasePart used for names, so a dead tag and a live object
    // that is no Part both end in the error below.
    auto* part = dynamic_cast<NXOpen::Part*>(liveObject(m_pHandle));
    if (part == nullptr) {
        throwProxyError(mzComStringC(u"Couldn't Retrieve Model Type"));
    }
    return ScriptingRoot::constant(rootConstantTableE::ModelType,
                                   isPiecePart(part) ? "PART" : "ASSEMBLY");
}

mzComStringC NX3dModelDefinitionImplC::getDefaultRepresentationName() {
    mzComStringC name = modelNameOf(m_pHandle);
    // The first key-column value of the first family wins over the part's own name. A template
    // "bolt" with rows M6 and M8 answers "M6"; without a family, or with one that has no rows, it
    // stays "bolt".
    if (const tag_t family = firstFamily(m_pHandle); family != NULL_TAG) {
        const std::vector<std::string> members =
            keyColumnValues(family, dynamic_cast<NXOpen::Part*>(liveObject(m_pHandle)));
        if (!members.empty()) {
            name = utf8ToString(members.front().c_str());
        }
    }
    return name.isEmpty() ? mzComStringC(u"<default>") : name;
}

mzComVariantArrayC NX3dModelDefinitionImplC::getRepresentationsFiltered(
    const mzComStringC& familyTableMemberName, const mzComStringC& levelOfDetailName,
    const mzComStringC& viewName, int32_t requiredFlags, int32_t excludedFlags) {
    return KV_TRACED_HOOK("getRepresentationsFiltered(familyTableMemberName, levelOfDetailName, "
                          "viewName, requiredFlags, excludedFlags)",
                          [&]() {
                              // Filtering works on the complete list, so all representations are
                              // obtained before the first one is tested, and the survivors keep
                              // their order.
                              const mzComVariantArrayC all = getRepresentations();
                              mzComVariantArrayC kept;
                              for (int32_t i = 0; i < all.count(); ++i) {
                                  const ProxyPtrT<cadModelRepresentationC> representation =
                                      variantToModelRepresentation(all[i]);
                                  // Elements that do not convert to a model representation are
                                  // dropped rather than reported, and the test must come first
                                  // because the filter dereferences the pointer.
                                  if (representation &&
                                      representationPassesFilter(
                                          *representation, familyTableMemberName, levelOfDetailName,
                                          viewName, requiredFlags, excludedFlags)) {
                                      (void)kept.append(all[i]);
                                  }
                              }
                              return kept;
                          }());
}

} // namespace KivoCadProxies::UGNX
