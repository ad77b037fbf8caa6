// The template part behind a family instance: asked of NX for tags NX knows a type of, looked
// for through Teamcenter or next to the instance file for the others, and opened when it is not
// loaded yet.
#include "vormlib/ugfamilies.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugpaths.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "runtime/com/mzComPathC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_fam.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_ugmgr.h"

#include <memory>
#include <optional>
#include <string>

namespace {

// The object types NX reports for the tags it asks directly (parts and model objects).
constexpr int kFirstObjectType = 1;
constexpr int kLastObjectType = 65536;
// The buffer NX writes a template file name into.
constexpr size_t kTemplateNameSize = 3469;

const char* const kFamilyWarningSource = "Creation engine";

struct familyLoadStatusDisposerS {
    void operator()(NXOpen::PartLoadStatus* status) const { status->Dispose(); }
};

// Road A: the tag is a model object NX knows a type of; its family's owning part is the template.
int32_t templateOfTypedTag(tag_t familyInstanceTag, tag_t& familyTemplatePartTag) {
    logical isInstance = false;
    (void)UF_PART_is_family_instance(familyInstanceTag, &isInstance);
    if (!isInstance) {
        return 0;
    }
    logical isTemplate = false;
    (void)UF_PART_is_family_template(familyInstanceTag, &isTemplate);
    if (isTemplate) {
        familyTemplatePartTag = familyInstanceTag;
        return 0;
    }
    tag_t familyTag = NULL_TAG;
    int member_index = -1;
    if (UF_CALL_CARE(UF_FAM_ask_instance_data(familyInstanceTag, &familyTag, &member_index)) != 0) {
        return 0;
    }
    // NX leaves the output alone when it fails, so the caller's tag stays.
    (void)UF_CALL_CARE(UF_OBJ_ask_owning_part(familyTag, &familyTemplatePartTag));
    return 0;
}

mzComStringC leafOf(tag_t part) {
    const auto* basePart = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(part));
    return basePart != nullptr ? NXStr2Str(basePart->Leaf()) : mzComStringC();
}

mzComStringC partFullPath(tag_t part) {
    const auto* basePart = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(part));
    return basePart != nullptr ? NXStr2Str(basePart->FullPath()) : mzComStringC();
}

mzComStringC standaloneTail(tag_t instancePart) {
    return mzComStringC(" The family instance '") + leafOf(instancePart) +
           "' will be handled as a standalone part.";
}

// "@DB//" + NX's display name of the template file name, in NX's file-name form.
mzComStringC teamcenterTemplatePath(const char* template_name) {
    char* template_item = nullptr;
    if (UF_CALL_CARE(UF_PART_file_name_for_display(template_name, &template_item)) != 0) {
        return {};
    }
    const std::string cliName = std::string("@DB//") + template_item;
    UF_free(template_item);
    char* converted = nullptr;
    if (UF_UGMGR_convert_name_from_cli(cliName.c_str(), &converted) != 0 || converted == nullptr) {
        return utf8ToString(cliName.c_str());
    }
    const mzComStringC path = utf8ToString(converted);
    UF_free(converted);
    return path;
}

// The instance file's folder joined with the template file name the instance holds; nothing
// (after a warning) when the name would leave that folder: the name comes from the part file,
// which is outside input.
std::optional<mzComStringC> localTemplatePath(const mzComStringC& instancePath,
                                              const char* template_name, tag_t instancePart) {
    const std::string folder = mzComPathC(instancePath).parentPath().toString().toUtf8();
    std::optional<std::filesystem::path> joined =
        joinInsideFolder(folder, template_name, modelPathDepthE::belowFolder);
    if (!joined) {
        MZ_CREATION_WARNING(
            KivoCadXchg::warnLevelLost, kFamilyWarningSource,
            mzComStringC("Failed to find part family template: ") +
                utf8ToString(leavesFolderMessage("template file name", template_name,
                                                 "family instance", folder)
                                 .c_str()) +
                "." + standaloneTail(instancePart));
        return std::nullopt;
    }
    return utf8ToString(joined->string().c_str());
}

// Where the template of the instance part is: its own path for a part that is no instance.
std::optional<mzComStringC> templatePathOf(tag_t instancePart) {
    mzComStringC path = trimRight(partFullPath(instancePart));
    logical isInstance = false;
    (void)UF_PART_is_family_instance(instancePart, &isInstance);
    if (!isInstance) {
        return path;
    }
    char template_name[kTemplateNameSize] = {};
    (void)UF_CALL_CARE(UF_PART_ask_template_filename(instancePart, template_name));
    if (isTCActive() != 0) {
        return teamcenterTemplatePath(template_name);
    }
    return localTemplatePath(path, template_name, instancePart);
}

int32_t openTemplate(const mzComStringC& templatePath, tag_t instancePart,
                     tag_t& familyTemplatePartTag) {
    try {
        NXOpen::PartLoadStatus* loadStatus = nullptr;
        NXOpen::BasePart* opened =
            NXOpen::Session::GetSession()->Parts()->OpenBase(Str2NXStr(templatePath), &loadStatus);
        std::unique_ptr<NXOpen::PartLoadStatus, familyLoadStatusDisposerS> status(loadStatus);
        familyTemplatePartTag = opened != nullptr ? opened->Tag() : NULL_TAG;
        if (!status || status->NumberUnloadedParts() < 1) {
            return 1;
        }
        const int32_t result = status->GetStatus(0);
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, kFamilyWarningSource,
                            mzComStringC("Failed to open part family template file '") +
                                templatePath +
                                "'. Reason: " + NXStr2Str(status->GetStatusDescription(0)) +
                                standaloneTail(instancePart));
        return result;
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, kFamilyWarningSource,
                            mzComStringC("Failed to open part family template file '") +
                                templatePath + "'. Reason: " + utf8ToString(error.Message()) +
                                standaloneTail(instancePart));
        return 0;
    }
}

// Road B: a part, or an object NX knows no type of (a family-instance object); its owning part
// is the instance.
int32_t templateOfUntypedTag(tag_t familyInstanceTag, tag_t& familyTemplatePartTag) {
    tag_t instancePart = NULL_TAG;
    (void)UF_CALL_CARE(UF_OBJ_ask_owning_part(familyInstanceTag, &instancePart));
    logical isTemplate = false;
    (void)UF_PART_is_family_template(instancePart, &isTemplate);
    if (isTemplate) {
        familyTemplatePartTag = instancePart;
        return 0;
    }
    std::optional<mzComStringC> templatePath = templatePathOf(instancePart);
    if (!templatePath) {
        return 0;
    }
    if (templatePath->isEmpty()) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, kFamilyWarningSource,
                            mzComStringC("Failed to find part family template '") + *templatePath +
                                standaloneTail(instancePart));
        return 0;
    }
    const std::string path = templatePath->toUtf8();
    if (UF_PART_is_loaded(path.c_str()) != 0) {
        familyTemplatePartTag = UF_PART_ask_part_tag(path.c_str());
        return 0;
    }
    return openTemplate(*templatePath, instancePart, familyTemplatePartTag);
}

int32_t loadPartFamilyTemplateBody(tag_t familyInstanceTag, tag_t& familyTemplatePartTag) {
    if (familyInstanceTag == NULL_TAG) {
        return 0;
    }
    int type = -1;
    int subtype = 0;
    (void)UF_OBJ_ask_type_and_subtype(familyInstanceTag, &type, &subtype);
    if (type >= kFirstObjectType && type <= kLastObjectType) {
        return templateOfTypedTag(familyInstanceTag, familyTemplatePartTag);
    }
    return templateOfUntypedTag(familyInstanceTag, familyTemplatePartTag);
}

} // namespace

int32_t loadPartFamilyTemplate(tag_t familyInstanceTag, tag_t& familyTemplatePartTag) {
    return UG_PUBLIC_FUNCTION("loadPartFamilyTemplate(familyInstanceTag, familyTemplatePartTag)",
                              loadPartFamilyTemplateBody(familyInstanceTag, familyTemplatePartTag));
}
