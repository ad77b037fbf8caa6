// The section marker attribute of a part and the Teamcenter item name and description that the
// creation options give a new part.
#include "vormlib/ugattributes.h"

#include "vormlib/internal/attributeBuilderScopeC.h"
#include "vormlib/internal/geomToolsSupport.h"
#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "NXOpen/AttributeManager.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PDM/PdmPart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"

namespace {

// Writes attributes to NX parts by two routes: the section marker goes through an NX attribute
// builder, the Teamcenter values through the database attribute manager of the part's PdmPart. The
// Teamcenter functions first look for that PdmPart and write nothing when there is none. For item
// name and description, text from the creation options wins over the part number and revision read
// from the database. NX exceptions in that last step become creation warnings and an answer of 0.
constexpr const char* kPartEngine = "Attribute creation";

// The option's text, or the fallback when the option is missing or empty.
mzComStringC optionOr(mDocumentCreationOptionsC& options, const char* key,
                      const NXOpen::NXString& fallback) {
    const mzComStringC value = options.getSettings().getSetting(mzComStringC(key), 0).getValue();
    // With "TC_ItemName" unset and a DB_PART_NO of "000123", the answer is "000123"; an option
    // text of "Bracket" would win.
    return value.isEmpty() ? NXStr2Str(fallback) : value;
}

// NX Open calls have no code to trace: their call text alone marks them in the trace.
int32_t applyTeamcenterAttributesBody(tag_t ugPart) {
    // NULL_TAG stands for the current work part, and it stays NULL_TAG when NX has no work part.
    if (ugPart == NULL_TAG) {
        NXOpen::BasePart* work = NXOpen::Session::GetSession()->Parts()->BaseWork();
        ugPart = work != nullptr ? work->Tag() : NULL_TAG;
    }
    // 0 means nothing was tried: Teamcenter is not active, or there is no part to work on.
    if (isTCActive() == 0 || ugPart == NULL_TAG) {
        return 0;
    }
    traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, false,
              "NXOpen::NXObjectManager::Get(ugPart)", kLogLevelTrace);
    NXOpen::BasePart* part = ugBasePartOfTag(ugPart);
    NXOpen::PDM::PdmPart* pdmPart = part != nullptr ? part->PDMPart() : nullptr;
    // A part without a PdmPart also answers 1, with nothing loaded or stored.
    if (pdmPart == nullptr) {
        return 1;
    }
    traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, false,
              "pdmPart->NewDatabaseAttributeManager()->LoadAttributes(true)", kLogLevelTrace);
    pdmPart->NewDatabaseAttributeManager()->LoadAttributes(true);
    traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, false,
              "pdmPart->NewDatabaseAttributeManager()->StoreAttributes()", kLogLevelTrace);
    pdmPart->NewDatabaseAttributeManager()->StoreAttributes();
    return 1;
}

} // namespace

int32_t applyTeamcenterAttributes(tag_t ugPart) {
    return UG_PUBLIC_FUNCTION("applyTeamcenterAttributes(ugPart)",
                              applyTeamcenterAttributesBody(ugPart));
}

void setSectionComponentAttr(bool enabled, const tag_t& part) {
    // Disabled writes nothing and removes nothing: a marker already on the part stays as it is.
    if (!enabled) {
        return;
    }
    NXOpen::BasePart* basePart = ugBasePartOfTag(part);
    const attributeBuilderScopeC builder(
        NXOpen::Session::GetSession()->AttributeManager()->CreateAttributePropertiesBuilder(
            basePart, {basePart}, -1));
    // These setters only fill the builder; the attribute comes into being at CreateAttribute.
    builder->SetDataType(NXOpen::AttributePropertiesBuilder::DataTypeString);
    builder->SetTitle(NXOpen::NXString("SECTION-COMPONENT"));
    builder->SetStringValue(NXOpen::NXString("NO"));
    (void)builder->CreateAttribute();
}

int32_t setTeamcenterItemNameAndDescription(mzComStringC partName,
                                            mDocumentCreationOptionsC options) {
    // Built before the try block so that both failure paths, the absent PdmPart and the NX
    // exception, start their warning with the same words.
    const mzComStringC failure(
        "Failed to set TC attributes 'Item Name' and 'Item Revision'. Reason: ");
    try {
        // FindObject throws for a name it cannot find, so an unknown part ends in the catch below,
        // not in the null check.
        NXOpen::BasePart* part =
            NXOpen::Session::GetSession()->Parts()->FindObject(Str2NXStr(partName));
        NXOpen::PDM::PdmPart* pdmPart = part != nullptr ? part->PDMPart() : nullptr;
        if (pdmPart == nullptr) {
            // A part outside the vault (or NX without Teamcenter) has no data-management side.
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, kPartEngine,
                                failure + "part '" + partName +
                                    "' has no Teamcenter data-management part");
            return 0;
        }
        // Both fallbacks are read even when the options give both texts, so an exception while
        // reading either one ends the call before anything is set.
        const NXOpen::NXString number =
            pdmPart->NewDatabaseAttributeManager()->GetAttribute(NXOpen::NXString("DB_PART_NO"));
        const NXOpen::NXString revision =
            pdmPart->NewDatabaseAttributeManager()->GetAttribute(NXOpen::NXString("DB_PART_REV"));
        const mzComStringC itemName = optionOr(options, "TC_ItemName", number);
        const mzComStringC description = optionOr(options, "TC_ItemDescription", revision);
        // One manager is kept for both SetAttribute calls and the store, so the values set are the
        // ones StoreAttributes sends.
        NXOpen::PDM::DatabaseAttributeManager* manager = pdmPart->NewDatabaseAttributeManager();
        manager->SetAttribute(NXOpen::NXString("DB_PART_NAME"), Str2NXStr(itemName));
        manager->SetAttribute(NXOpen::NXString("DB_PART_DESC"), Str2NXStr(description));
        manager->StoreAttributes();
        return 1;
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, kPartEngine,
                            failure + mzComStringC::fromUtf8(error.Message()));
        return 0;
    }
}
