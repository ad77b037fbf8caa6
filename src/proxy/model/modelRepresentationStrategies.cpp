// The representation strategies: validity, names, owner, type flags and regeneration of NX 3D
// parts, ordinary parts and family members; the attribute lists (attributeLists.h) over the
// strategy's tag, row and kept mass properties (AddAttribute of the concrete strategies:
// attributeCreation.cpp).

#include "proxy/model/ModelRepresentation.h"

#include "proxy/model/ModelDefinition.h"
#include "proxy/model/attributeLists.h"
#include "proxy/model/featureMakers.h"
#include "proxy/model/nxModelObjects.h"

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryC.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugfamilies.h"
#include "vormlib/ugtools.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXObject.h"
#include "uf_fam.h"
#include "uf_modl.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <string>
#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

constexpr const char16_t* kHandleNotValid = u"Representation Handle Is Not Valid.";
constexpr const char16_t* kCallFailed = u"Call Failed. Representation Handle Is Not Valid.";
constexpr const char16_t* kNoMemberName = u"Couldn't Retrieve Family Table Member Name";

ProxyPtrT<cadModelDefinitionC> modelDefinitionOver(tag_t part) {
    return ProxyPtrT<cadModelDefinitionC>(new ModelDefinition(part));
}

// Combines the named flags with OR, so their order and repetition do not matter, and an empty list
// gives 0.
int32_t flags(std::initializer_list<const char*> names) {
    int32_t value = 0;
    for (const char* name : names) {
        value |= representationTypeFlag(name);
    }
    return value;
}

// The key-column value of the row in the family of the template part; kNoMemberName for a row
// beyond the table.
mzComStringC keyValueOfRow(tag_t family, tag_t templatePart, int32_t row) {
    const std::vector<std::string> values =
        keyColumnValues(family, dynamic_cast<NXOpen::Part*>(liveObject(templatePart)));
    // Rows count from 0: with three values, rows 0 to 2 pass while -1 and 3 throw. The negative
    // test has to precede the cast to size_t below, which would turn -1 into a huge index.
    if (row < 0 || row >= static_cast<int32_t>(values.size())) {
        throwProxyError(mzComStringC(kNoMemberName));
    }
    return utf8ToString(values[static_cast<size_t>(row)].c_str());
}

} // namespace

// ---- every strategy
// ------------------------------------------------------------------------------

mzComStringC ModelRepresentationImplC::getLevelOfDetailName() {
    // A family table row passes even when its tag is not valid. The answer is an empty name in
    // each case that does not throw.
    if (!isValid() && !m_isFamilyTableMember) {
        throwProxyError(mzComStringC(kHandleNotValid));
    }
    return mzComStringC();
}

mzComStringC ModelRepresentationImplC::getViewName() {
    return getLevelOfDetailName();
}

// ---- NX 3D parts
// ---------------------------------------------------------------------------------

bool NX3dModelRepresentationImplC::isValid() {
    // A live object settles validity at once. Otherwise the tag still counts as valid when NX can
    // name a family for it, so a valid representation need not have a live object, and callers of
    // liveObject must still handle null.
    if (liveObject(m_pHandle) != nullptr) {
        return true;
    }
    if (m_pHandle == NULL_TAG) {
        return false;
    }
    tag_t familyTag = NULL_TAG;
    int instanceIndex = -1;
    (void)UF_CALL_CARE(UF_FAM_ask_instance_data(m_pHandle, &familyTag, &instanceIndex));
    // Only the family tag decides. It starts as NULL_TAG, so a query that writes nothing means not
    // valid; the instance index is received but not used.
    return familyTag != NULL_TAG;
}

mzComVariantArrayC NX3dModelRepresentationImplC::getAttributesFilteredByFlags(
    int32_t iRequiredFlags, int32_t iExcludedFlags, int32_t iAtLeastOneFlags) {
    return KV_TRACED_HOOK(
        "getAttributesFilteredByFlags(iRequiredFlags, iExcludedFlags, iAtLeastOneFlags)", [&]() {
            // An invalid representation lists nothing instead of throwing, unlike regenerate. The
            // return leaves only the lambda, which is called on the spot, so its value still
            // passes through the trace macro.
            if (!isValid()) {
                return mzComVariantArrayC();
            }
            // The mass properties go in by address, so values fetched for one list can be kept in
            // this strategy for the next. The flag and row index tell a table row from a part of
            // its own.
            return representationAttributes(
                m_owner, {m_pHandle, &m_massProperties, m_isFamilyTableMember, m_rowIndex},
                {iRequiredFlags, iExcludedFlags, iAtLeastOneFlags});
        }());
}
mzComVariantArrayC
NX3dModelRepresentationImplC::getAttributesFilteredByName(const mzComStringC& name) {
    return KV_TRACED_HOOK("getAttributesFilteredByName(name)", [&]() {
        if (!isValid()) {
            return mzComVariantArrayC();
        }
        // Takes the same source record as the list by flags, so both lookups share one set of kept
        // mass properties.
        return representationAttributesNamed(
            m_owner, {m_pHandle, &m_massProperties, m_isFamilyTableMember, m_rowIndex}, name);
    }());
}
ProxyPtrT<cadAttributeC> NX3dModelRepresentationImplC::addAttribute(const mzComStringC&, int32_t,
                                                                    int32_t, const mzComVariantC&) {
    // The common strategy refuses every addition and ignores the arguments; a concrete strategy
    // has to override this to support it.
    throwProxyError(mzComStringC(u"Invalid Operation"));
}
void NX3dModelRepresentationImplC::requireValid() {
    if (!isValid()) {
        throwProxyError(mzComStringC(kCallFailed));
    }
}

int32_t NX3dModelRepresentationImplC::regenerate() {
    requireValid();
    // The reset comes before the update, so the old values are gone even if the update fails. It
    // also clears an earlier "unavailable" mark, which allows a new fetch.
    m_massProperties = {}; // the next list weighs the regenerated part
    // UF reports success as 0, while this method answers 1 for success and 0 for any error code.
    // Only an invalid handle throws.
    return UF_MODL_update() == 0 ? 1 : 0;
}

ProxyPtrT<cadModelRepresentationGeometryC> NX3dModelRepresentationImplC::getGeometry() {
    // Validity is not checked here, and the result is null when the geometry row of the makers'
    // table is empty.
    return makeRepresentationGeometry(m_pHandle);
}

// ---- ordinary parts
// ------------------------------------------------------------------------------

ProxyPtrT<cadModelDefinitionC> GenericModelRepresentationImplC::getOwner() {
    if (!isValid()) {
        throwProxyError(mzComStringC(kHandleNotValid));
    }
    // The model definition is made over the representation's own tag: for an ordinary part both
    // stand for the same NX part.
    return modelDefinitionOver(m_pHandle);
}

mzComStringC GenericModelRepresentationImplC::getFamilyTableMemberName() {
    NXOpen::NXObject* object = liveObject(m_pHandle);
    mzComStringC name;
    // The component test comes first, giving its display name; a part gives its leaf name.
    // Anything else, including a null object, goes to the journal identifier. Validity is not
    // tested beforehand, so an empty name is what leads to the exception.
    if (auto* component = dynamic_cast<NXOpen::Assemblies::Component*>(object)) {
        name = NXStr2Str(component->DisplayName());
    } else if (auto* part = dynamic_cast<NXOpen::BasePart*>(object)) {
        name = NXStr2Str(part->Leaf());
    } else {
        name = journalIdentifierOf(object);
    }
    if (name.isEmpty()) {
        throwProxyError(mzComStringC(kNoMemberName));
    }
    return name;
}

int32_t GenericModelRepresentationImplC::getRepresentationType() {
    if (!isValid()) {
        throwProxyError(mzComStringC(kHandleNotValid));
    }
    return flags({"STATIC", "SOLID", "GENERIC"});
}

// ---- family members and rows
// ---------------------------------------------------------------------

FamilyModelRepresentationImplC::FamilyModelRepresentationImplC(ModelRepresentation& owner,
                                                               tag_t tag, int32_t row)
    : NX3dModelRepresentationImplC(owner, tag) {
    // Row 0 is a real row, so only a negative value means a strategy over a part. For a row, the
    // tag passed in is that of the template, and the methods below must not take it for the
    // member's own part.
    if (row >= 0) {
        m_isFamilyTableMember = true;
        m_rowIndex = row;
    }
}

mzComStringC FamilyModelRepresentationImplC::rowMemberName() {
    // The handle of a row is the template part, so the family is looked up on it and the stored
    // index picks the member's key value.
    const tag_t familyTag = firstFamily(m_pHandle);
    if (familyTag == NULL_TAG) {
        throwProxyError(mzComStringC(kCallFailed));
    }
    return keyValueOfRow(familyTag, m_pHandle, m_rowIndex);
}

mzComStringC FamilyModelRepresentationImplC::instanceMemberName(NXOpen::NXObject* object) {
    logical is_family_instance = false;
    (void)UF_CALL_CARE(UF_PART_is_family_instance(object->Tag(), &is_family_instance));
    const tag_t instanceTag = familyInstanceOf(object->Tag());
    // Both answers are needed: a part that is not an instance, or one without an instance tag, has
    // no table row to read and is named by its journal identifier.
    if (!is_family_instance || instanceTag == NULL_TAG) {
        return journalIdentifierOf(object);
    }
    tag_t mainPartTag = NULL_TAG;
    const int32_t loaded = loadPartFamilyTemplate(object->Tag(), mainPartTag);
    // As used here, a result above 1 is a failure, and 1 means the template was opened for this
    // call.
    if (loaded > 1) {
        throwProxyError(mzComStringC(u"Failed To Load Part Template"));
    }
    const instanceDataS data = instanceData(instanceTag);
    if (data.m_family == NULL_TAG || data.m_row < 0) {
        return journalIdentifierOf(object);
    }
    // The key value must be read while the template is loaded, since keyValueOfRow looks up its
    // live part. The text is held in name before the close below.
    const mzComStringC name = keyValueOfRow(data.m_family, mainPartTag, data.m_row);
    if (loaded == 1) {
        // Nothing handed out holds a tag of the template opened for this question.
        (void)UF_PART_close(mainPartTag, 1, 1);
    }
    return name;
}

mzComStringC FamilyModelRepresentationImplC::getFamilyTableMemberName() {
    if (!isValid()) {
        throwProxyError(mzComStringC(kCallFailed));
    }
    // Rows are answered first because the live object behind their tag is the template, whose name
    // is not the member's.
    if (m_isFamilyTableMember) {
        return rowMemberName();
    }
    NXOpen::NXObject* object = liveObject(m_pHandle);
    mzComStringC name;
    if (auto* component = dynamic_cast<NXOpen::Assemblies::Component*>(object)) {
        name = NXStr2Str(component->DisplayName());
    } else if (object != nullptr) {
        name = instanceMemberName(object);
    }
    // A null object leaves the name empty, so it ends in the same exception as an object without a
    // name.
    if (name.isEmpty()) {
        throwProxyError(mzComStringC(kNoMemberName));
    }
    return name;
}

ProxyPtrT<cadModelDefinitionC> FamilyModelRepresentationImplC::getOwner() {
    if (!isValid() && !m_isFamilyTableMember) {
        throwProxyError(mzComStringC(kCallFailed));
    }
    tag_t owner = NULL_TAG;
    // A tag that is no family instance, such as the template behind a table row, belongs to the
    // model of its owning part.
    if (!isFamilyInstance(m_pHandle)) {
        (void)UF_CALL_CARE(UF_OBJ_ask_owning_part(m_pHandle, &owner));
        return modelDefinitionOver(owner);
    }
    const instanceDataS data = instanceData(familyInstanceOf(m_pHandle));
    if (data.m_family == NULL_TAG) {
        throwProxyError(mzComStringC(kCallFailed));
    }
    // With a known row, the part that owns the family object is the owner, so no template has to
    // be loaded. A negative row means the family gives no usable entry, and the template is then
    // sought from the instance itself.
    if (data.m_row >= 0) {
        (void)UF_CALL_CARE(UF_OBJ_ask_owning_part(data.m_family, &owner));
        return modelDefinitionOver(owner);
    }
    // The load status is not needed, because a tag still at NULL_TAG already shows that no
    // template was found.
    tag_t templatePart = NULL_TAG;
    (void)loadPartFamilyTemplate(m_pHandle, templatePart);
    if (templatePart != NULL_TAG) {
        return modelDefinitionOver(templatePart);
    }
    // Last resort: the instance is treated as a part of its own, with a warning, so the caller
    // gets an owner instead of an exception.
    warnGeometryEngine(livePart(m_pHandle),
                       "Part family not found, treating available family instance as a stand "
                       "alone part.");
    (void)UF_CALL_CARE(UF_OBJ_ask_owning_part(m_pHandle, &owner));
    return modelDefinitionOver(owner);
}

int32_t FamilyModelRepresentationImplC::exportToFile(const mzComStringC& fileName,
                                                     const mzComStringC& format,
                                                     const mzIDispatchC& parameters) {
    // Without a row the handle is the part to export, so the common export applies unchanged.
    if (!m_isFamilyTableMember) {
        return NX3dModelRepresentationImplC::exportToFile(fileName, format, parameters);
    }
    if (!isValid()) {
        throwProxyError(mzComStringC(u"Representation is not valid."));
    }
    // The row's tag is the template: its geometry is not the member's.
    const mzComStringC member = rowMemberName();
    const ProxyPtrT<cadModelDefinitionC> model = modelDefinitionOver(m_pHandle);
    // The cast to a reference cannot fail, as modelDefinitionOver creates a ModelDefinition. The
    // request goes by member name because the row itself has no part tag to offer.
    const ProxyPtrT<cadModelRepresentationC> made =
        dynamic_cast<ModelDefinition&>(*model).madeRepresentationByName(member);
    auto* native = dynamic_cast<ModelRepresentation*>(made.get());
    // The export goes on only with a representation that has its own part. One still marked as a
    // row, say row 2, would come back to this branch, and one with the template's tag would export
    // the template's geometry under the member's name.
    if (native == nullptr || native->strategy().rowIndex() >= 0 ||
        native->strategy().tag() == m_pHandle) {
        throwProxyError("Cannot export the family member '" + member + "': NX has no part of it");
    }
    return native->strategy().exportToFile(fileName, format, parameters);
}

int32_t FamilyModelRepresentationImplC::getRepresentationType() {
    if (!isValid()) {
        throwProxyError(mzComStringC(kHandleNotValid));
    }
    // This test must come before the template query: a row's tag is the template, so the query
    // would report GENERIC for a member.
    if (m_isFamilyTableMember) {
        return flags({"PENDING", "SOLID", "FAMILYINSTANCE"});
    }
    // Starting from false, a query that writes nothing makes the part count as FAMILYINSTANCE.
    logical is_family_template = false;
    (void)UF_CALL_CARE(UF_PART_is_family_template(m_pHandle, &is_family_template));
    return flags({is_family_template ? "GENERIC" : "FAMILYINSTANCE", "STATIC", "SOLID"});
}

} // namespace KivoCadProxies::UGNX
