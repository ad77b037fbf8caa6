// The Teamcenter roads of createPartFromTemplate: the TC_* creation options, the decoded target,
// NX's old template interface, NX Open's new-file builder with its create operation (master or
// alternative representation, item attributes, project, target folder), and the tail that copies
// the item name and saves at once under ApplyAttributeFix.
#include "vormlib/internal/attributeBuilderScopeC.h"
#include "vormlib/internal/geomToolsSupport.h"
#include "vormlib/internal/partTemplates.h"
#include "vormlib/ugattributes.h"
#include "vormlib/ugpart.h"
#include "vormlib/ugteamcenter.h"
#include "vormlib/ugtools.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "link/scriptModules.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/AttributeManager.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/FileNew.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PDM/PartOperationCreateBuilder.h"
#include "NXOpen/PDM/PdmSession.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_ugmgr.h"

#include <array>
#include <optional>

namespace {

// NX's enumeration values of the new-file road (their meaning is NX's).
constexpr int kTemplateType = 1;
constexpr int kCreateOperation = 2;
constexpr int kOperationSubtype = 0;
constexpr int kProjectObjectType = 1;
constexpr int kProjectAssignState = 12;
// FileNew::SetUnits without a design-unit base: NX's own choice.
constexpr int kUnitsOfTemplate = 2;
constexpr int kUnitsInches = 0;
constexpr int kUnitsMillimetres = 1;

// The TC_* options of the document, read once in this order.
struct teamcenterOptionsS {
    mzComStringC itemType;
    mzComStringC targetItemType;
    mzComStringC presentationName;
    mzComStringC applicationName;
    mzComStringC itemName;
    mzComStringC itemDescription;
    int32_t allowAltRep = 0;
    int32_t useAltRep = 0;
    mzComStringC altRepName;
    mzComStringC projectName;
    mzComStringC targetFolder;
    int32_t useOldApi = 0;
};

// The target name as NX decodes it.
struct decodedTargetS {
    std::array<char, UF_UGMGR_PARTNO_BUFSIZE> number{};
    std::array<char, UF_UGMGR_PARTREV_BUFSIZE> revision{};
    std::array<char, UF_UGMGR_FTYPE_BUFSIZE> fileType{};
    std::array<char, UF_UGMGR_FNAME_BUFSIZE> fileName{};
    mzComStringC numberText() const { return utf8ToString(number.data()); }
    mzComStringC revisionText() const { return utf8ToString(revision.data()); }
};

mzComStringC text(partTemplateCallS& call, const char* key, const mzComStringC& fallback) {
    return call.options.getSettings().getSetting(mzComStringC(key), 0).getValueOr(fallback);
}

int32_t number(partTemplateCallS& call, const char* key) {
    return call.options.getSettings().getSetting(mzComStringC(key), 0).getValueInt(0);
}

mzComStringC orItem(const mzComStringC& value) {
    return value.isEmpty() ? mzComStringC("Item") : value;
}

teamcenterOptionsS readOptions(partTemplateCallS& call) {
    teamcenterOptionsS o;
    const mzComStringC none("");
    o.itemType = text(call, "TC_ItemType", mzComStringC("Item"));
    o.targetItemType =
        text(call, "TC_TargetItemType",
             orItem(getCustomerDefault(mzComStringC("ZEB_QUENTAR_SPECIFIED_ITEM_TYPE"), 0)));
    o.presentationName = text(call, "TC_TemplatePresentationName", mzComStringC("Model"));
    o.applicationName = text(call, "TC_TemplateApplicationName", mzComStringC("ModelTemplate"));
    o.itemName = text(call, "TC_ItemName", none);
    o.itemDescription = text(call, "TC_ItemDescription", none);
    o.allowAltRep = number(call, "TC_allowItemAltRep");
    o.useAltRep = number(call, "TC_useItemAltRep");
    o.altRepName = text(call, "TC_ItemAltRepName", none);
    o.projectName = text(call, "TC_ProjectName", none);
    o.targetFolder = text(call, "Tc_TargetFolder", none);
    o.useOldApi = number(call, "TC_useOldAPI");
    return o;
}

void logOptions(const teamcenterOptionsS& o) {
    MZ_LOG_TRACE("Item type = " + o.itemType);
    MZ_LOG_TRACE("Target item type = " + o.targetItemType);
    MZ_LOG_TRACE("Presentation name = " + o.presentationName);
    MZ_LOG_TRACE("Application type = " + o.applicationName);
    MZ_LOG_TRACE("Item name = " + o.itemName);
    MZ_LOG_TRACE("Item decription = " + o.itemDescription);
    MZ_LOG_TRACE("Allow AltRep = " + mzComStringC::number(o.allowAltRep));
    MZ_LOG_TRACE("Use AltRep = " + mzComStringC::number(o.useAltRep));
    MZ_LOG_TRACE("Item AltRep name = " + o.altRepName);
    MZ_LOG_TRACE("Project name = " + o.projectName);
    MZ_LOG_TRACE("Use old API = " + mzComStringC::number(o.useOldApi));
}

// The command-line form of an encoded name; nullopt (with errorText) when NX cannot make it,
// so that no empty name reaches NX.
std::optional<mzComStringC> commandLineName(partTemplateCallS& call, const mzComStringC& name) {
    char* converted = nullptr;
    const int code =
        UF_CALL_CARE(UF_UGMGR_convert_file_name_to_cli(Str2NXStr(name).GetUTF8Text(), &converted));
    mzComStringC result = converted != nullptr ? utf8ToString(converted) : mzComStringC("");
    UF_free(converted);
    if (code != 0 || result.isEmpty()) {
        call.errorText = zTR("Name kann nicht umgewandelt werden") + ": '" + name + "'";
        return std::nullopt;
    }
    return result;
}

int32_t newItemPartUnits(double designUnitBase) {
    if (designUnitBase == 1.0) {
        return kUnitsMillimetres;
    }
    if (designUnitBase == 25.4) {
        return kUnitsInches;
    }
    return kUnitsOfTemplate;
}

// Destroys the new-file builder (and with it the create operation) when the road ends.
class fileNewScopeC {
public:
    fileNewScopeC() : m_builder(NXOpen::Session::GetSession()->Parts()->FileNew()) {}
    fileNewScopeC(const fileNewScopeC&) = delete;
    fileNewScopeC& operator=(const fileNewScopeC&) = delete;
    ~fileNewScopeC() { m_builder->Destroy(); }
    NXOpen::FileNew* operator->() const { return m_builder; }

private:
    NXOpen::FileNew* m_builder;
};

// The state of one NX Open creation.
struct newFileRoadS {
    partTemplateCallS& call;
    const teamcenterOptionsS& options;
    const decodedTargetS& decoded;
    NXOpen::FileNew* fileNew = nullptr;
    NXOpen::PDM::PartOperationCreateBuilder* create = nullptr;
    bool altRep = false;
};

bool configureTemplate(newFileRoadS& road) {
    const std::optional<mzComStringC> seed = commandLineName(road.call, road.call.seed);
    if (!seed) {
        return false;
    }
    road.fileNew->SetTemplateFileName(Str2NXStr(*seed));
    road.fileNew->SetTemplateType(kTemplateType);
    road.fileNew->SetTemplatePresentationName(Str2NXStr(road.options.presentationName));
    road.fileNew->SetApplicationName(Str2NXStr(road.options.applicationName));
    road.fileNew->SetUnits(newItemPartUnits(road.call.designUnitBase));
    road.fileNew->SetUsesMasterModel(NXOpen::NXString("No"));
    road.fileNew->SetItemType(Str2NXStr(road.options.targetItemType));
    road.fileNew->SetMakeDisplayedPart(true);
    road.fileNew->SetRelationType(NXOpen::NXString("master"));
    road.fileNew->SetTemplateType(kTemplateType);
    road.fileNew->SetSpecialization(NXOpen::NXString(""));
    return true;
}

void makeMaster(newFileRoadS& road) {
    road.altRep = false;
    road.fileNew->SetCanCreateAltrep(road.options.allowAltRep == 1);
    road.create->SetModelType(NXOpen::NXString("master"));
}

// The alternative representation of the target's master, or a master when it cannot be set up.
bool makeAltRep(newFileRoadS& road) {
    const std::optional<mzComStringC> master = commandLineName(road.call, road.call.target);
    if (!master) {
        return false;
    }
    try {
        road.create->SetMasterPart(
            NXOpen::Session::GetSession()->Parts()->FindObject(Str2NXStr(*master)));
        road.fileNew->SetCanCreateAltrep(true);
        road.create->SetModelType(NXOpen::NXString("altrep"));
        road.fileNew->SetMasterFileName(Str2NXStr(*master));
        road.altRep = true;
    } catch (const NXOpen::NXException&) {
        makeMaster(road);
    }
    return true;
}

void writeText(NXOpen::AttributePropertiesBuilder& builder, const char* title,
               const mzComStringC& value) {
    builder.SetTitle(NXOpen::NXString(title));
    builder.SetStringValue(Str2NXStr(value));
    (void)builder.CreateAttribute();
}

void writeItemAttributes(newFileRoadS& road,
                         const std::vector<NXOpen::PDM::LogicalObject*>& logical) {
    const std::vector<NXOpen::NXObject*> sources = logical.at(0)->GetUserAttributeSourceObjects();
    const attributeBuilderScopeC builder(
        NXOpen::Session::GetSession()->AttributeManager()->CreateAttributePropertiesBuilder(
            nullptr, sources, 0));
    if (road.altRep) {
        builder->SetTitle(NXOpen::NXString("Item:revision:ItemRevision:*:UGALTREP:object_name"));
        builder->SetCategory(NXOpen::NXString("UGALTREP"));
        if (road.options.altRepName.isEmpty()) {
            road.create->AutoAssignAttributes({logical.at(0)});
            return;
        }
        builder->SetStringValue(Str2NXStr(road.options.altRepName));
        (void)builder->CreateAttribute();
        return;
    }
    const mzComStringC number = road.decoded.numberText();
    writeText(*builder, "DB_PART_NO", number);
    writeText(*builder, "DB_PART_REV", road.decoded.revisionText());
    writeText(*builder, "DB_PART_NAME",
              road.options.itemName.isEmpty() ? number : road.options.itemName);
    if (!road.options.itemDescription.isEmpty()) {
        writeText(*builder, "DB_PART_DESC", road.options.itemDescription);
    }
}

bool assignProject(newFileRoadS& road) {
    if (road.options.projectName.isEmpty()) {
        return true;
    }
    const std::optional<mzComStringC> target = commandLineName(road.call, road.call.target);
    if (!target) {
        return false;
    }
    NXOpen::Session::GetSession()->AssignRemoveProjects({Str2NXStr(*target)}, {kProjectObjectType},
                                                        {Str2NXStr(road.options.projectName)},
                                                        {kProjectAssignState});
    return true;
}

unsigned int commitFailed(newFileRoadS& road, const NXOpen::NXException& error) {
    mzComStringC message = KivoCadComm::translateStaticResourceText(
                               "Dokument kann nicht aus Template erstellt werden:") +
                           " " + nxMessageOf(error);
    const mzComStringC number = road.decoded.numberText();
    if (tcItemExists(number, road.decoded.revisionText(), mzComStringC("")) == kTcRevisionMissing) {
        message += "\n" + zTR("Item ID '%1' existiert bereits. Das Erstellen von neuen "
                              "Revisionen wird bei bestehenden Items derzeit nicht "
                              "unterstützt.")
                              .arg(number);
    }
    road.call.errorText = message;
    warnDocumentNotMade(road.call.target, message);
    return 0;
}

unsigned int createWithNewFile(partTemplateCallS& call, const teamcenterOptionsS& options,
                               const decodedTargetS& decoded) {
    const fileNewScopeC fileNew;
    newFileRoadS road{call, options, decoded, fileNew.operator->()};
    if (!configureTemplate(road)) {
        return 0;
    }
    road.create =
        NXOpen::Session::GetSession()->PdmSession()->CreateCreateOperationBuilder(kCreateOperation);
    road.fileNew->SetPartOperationCreateBuilder(road.create);
    if (options.useAltRep != 0) {
        if (!makeAltRep(road)) {
            return 0;
        }
    } else {
        makeMaster(road);
    }
    road.create->SetOperationSubType(kOperationSubtype);
    road.create->SetItemType(Str2NXStr(options.itemType));
    const std::vector<NXOpen::PDM::LogicalObject*> logical = road.create->CreateLogicalObjects();
    writeItemAttributes(road, logical);
    road.create->CreateSpecificationsForLogicalObjects(logical);
    if (!assignProject(road)) {
        return 0;
    }
    try {
        NXOpen::NXObject* made = road.fileNew->Commit();
        if (made == nullptr) {
            // NX declined without an exception: the caller still needs to know what failed,
            // and for which document.
            call.errorText = documentNotMadeText(call.target);
            warnDocumentNotMade(call.target, call.errorText);
            return 0;
        }
        return made->Tag();
    } catch (const NXOpen::NXException& error) {
        return commitFailed(road, error);
    }
}

unsigned int createWithOldInterface(partTemplateCallS& call, const teamcenterOptionsS& options) {
    tag_t part = NULL_TAG;
    const int code = UF_CALL_CARE(UF_UGMGR_new_part_from_template(
        Str2NXStr(call.target).GetUTF8Text(), Str2NXStr(options.itemType).GetUTF8Text(),
        Str2NXStr(call.seed).GetUTF8Text(), &part));
    if (code == 0) {
        return part;
    }
    call.errorText = zTR("Dokument kann nicht aus Template erstellt werden");
    warnDocumentNotMade(call.target, call.errorText);
    return 0;
}

void saveUnderAttributeFix(partTemplateCallS& call) {
    const int32_t fix = call.options.getSettings()
                            .getSetting(mzComStringC("ApplyAttributeFix"), 0)
                            .getValue()
                            .toInt();
    if (fix == 0) {
        return;
    }
    MZ_LOG_TRACE("Apply Attribute Fix");
    const int32_t status = savePart(call.options);
    if (status == 0) {
        return;
    }
    std::array<char, 133> message{};
    (void)UF_get_fail_message(status, message.data());
    throw errorC(zTR("Fehler beim Speichern der Datei: %1").arg(call.target) + ": " +
                 utf8ToString(message.data()));
}

} // namespace

unsigned int createPartFromTeamcenter(partTemplateCallS& call) {
    MZ_TRACE_FRAME(mzComStringC("Create part from Teamcenter"));
    const teamcenterOptionsS options = readOptions(call);
    logOptions(options);
    if (options.useAltRep == 0 && !options.targetFolder.isEmpty()) {
        MZ_LOG_TRACE("Setting the teamcenter target folder to " + options.targetFolder);
        NXOpen::Session::GetSession()->PdmSession()->SetDefaultFolder(
            Str2NXStr(options.targetFolder));
    }
    decodedTargetS decoded;
    if (UF_CALL_CARE(UF_UGMGR_decode_part_file_name(
            Str2NXStr(call.target).GetUTF8Text(), decoded.number.data(), decoded.revision.data(),
            decoded.fileType.data(), decoded.fileName.data())) != 0) {
        call.errorText = zTR("Zielname kann nicht dekodiert werden") + ": '" + call.target + "'";
        return 0;
    }
    const int32_t exists = ugFileExists(call.target, 1);
    const bool oldInterface = exists == -1 || options.useOldApi == 1;
    const unsigned int part = oldInterface ? createWithOldInterface(call, options)
                                           : createWithNewFile(call, options, decoded);
    if (part == 0) {
        return 0;
    }
    if (options.useOldApi == 1) {
        (void)setTeamcenterItemNameAndDescription(call.target, call.options);
    }
    saveUnderAttributeFix(call);
    return part;
}
