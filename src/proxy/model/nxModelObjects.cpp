// What the NX model objects share of NX (see nxModelObjects.h).

#include "proxy/model/nxModelObjects.h"

#include "proxies/cadExceptionC.h"
#include "proxies/cadScriptingRootImplT.h"

#include "buildercommon/nxText.h"
#include "link/creationWarning.h"
#include "link/linkState.h"
#include "vormlib/ugfamilies.h"
#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/NXObject.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf.h"
#include "uf_fam.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace KivoCadProxies::UGNX {

NXOpen::PartCollection* sessionParts() {
    return NXOpen::Session::GetSession()->Parts();
}

NXOpen::NXObject* liveObject(tag_t tag) {
    if (tag == NULL_TAG || UF_OBJ_ask_status(tag) != UF_OBJ_ALIVE) {
        return nullptr;
    }
    return dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(tag));
}

NXOpen::BasePart* livePart(tag_t tag) {
    return dynamic_cast<NXOpen::BasePart*>(liveObject(tag));
}

NXOpen::Assemblies::Component* liveComponent(tag_t tag) {
    return dynamic_cast<NXOpen::Assemblies::Component*>(liveObject(tag));
}

tag_t owningPartOf(tag_t object) {
    tag_t part = NULL_TAG;
    (void)UF_OBJ_ask_owning_part(object, &part); // 0 stays for an object without one
    return part;
}

NXOpen::BasePart* partOrOwningPart(tag_t tag) {
    if (NXOpen::BasePart* part = livePart(tag)) {
        return part;
    }
    NXOpen::Assemblies::Component* component = liveComponent(tag);
    return component != nullptr ? component->OwningPart() : nullptr;
}

NXOpen::BasePart* prototypePart(NXOpen::Assemblies::Component* component) {
    return component != nullptr ? dynamic_cast<NXOpen::BasePart*>(component->Prototype()) : nullptr;
}

bool isFamilyInstance(tag_t part) {
    logical instance = false;
    return UF_PART_is_family_instance(part, &instance) == 0 && instance;
}

tag_t familyInstanceOf(tag_t part) {
    tag_t instance = NULL_TAG;
    (void)UF_PART_ask_family_instance(part, &instance);
    return instance;
}

instanceDataS instanceData(tag_t familyInstanceTag) {
    tag_t familyTag = NULL_TAG;
    int member_index = -1;
    (void)UF_CALL_CARE(UF_FAM_ask_instance_data(familyInstanceTag, &familyTag, &member_index));
    return {familyTag, member_index};
}

tag_t firstFamily(tag_t familyPartTag) {
    int family_count = 0;
    tag_t* families = nullptr;
    (void)UF_CALL_CARE(UF_PART_ask_families(familyPartTag, &family_count, &families));
    const tag_t family = family_count > 0 && families != nullptr ? families[0] : NULL_TAG;
    UF_free(families);
    return family;
}

int32_t keyColumnIndex(NXOpen::Part* templatePart) {
    return templatePart != nullptr ? std::max(checkFamilyPartNameKey(templatePart), 0) : 0;
}

std::vector<std::string> keyColumnValues(tag_t familyTag, NXOpen::Part* templatePart) {
    const int keyFamilyAttrInd = keyColumnIndex(templatePart);
    UF_FAM_member_data_t memberData{};
    (void)UF_CALL_CARE(UF_FAM_ask_member_column_data(familyTag, keyFamilyAttrInd, &memberData));
    std::vector<std::string> values;
    for (int i = 0; i < memberData.value_count && memberData.values != nullptr; ++i) {
        values.emplace_back(memberData.values[i] != nullptr ? memberData.values[i] : "");
    }
    (void)UF_FAM_free_member_data(&memberData);
    return values;
}

mzComStringC askedPartName(tag_t part) {
    char part_fspec[kMaxFileSpecSize + 1] = {};
    (void)UF_CALL_CARE(UF_PART_ask_part_name(part, part_fspec));
    return trimRight(utf8ToString(part_fspec));
}

mzComStringC fullPathOf(NXOpen::BasePart* part) {
    return part != nullptr ? NXStr2Str(part->FullPath()) : mzComStringC();
}

mzComStringC journalIdentifierOf(NXOpen::NXObject* object) {
    return object != nullptr ? NXStr2Str(object->JournalIdentifier()) : mzComStringC();
}

mzComStringC nxFailMessage(int32_t code) {
    char message[133] = {};
    (void)UF_get_fail_message(code, message);
    return utf8ToString(message);
}

mzComStringC saveFailureOf(const std::function<NXOpen::PartSaveStatus*()>& save) {
    try {
        NXOpen::PartSaveStatus* status = save();
        const int32_t code =
            status != nullptr && status->NumberUnsavedParts() >= 1 ? status->GetStatus(0) : 0;
        if (status != nullptr) {
            status->Dispose();
        }
        return code != 0 ? nxFailMessage(code) : mzComStringC();
    } catch (const NXOpen::NXException& error) {
        return utf8ToString(error.Message());
    }
}

madeMemberUndoC::madeMemberUndoC(const std::filesystem::path& saveFolder)
    : m_folder(saveFolder.lexically_normal()), m_loadedBefore(loadedPartTags()) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(m_folder, error), end; !error && entry != end;
         entry.increment(error)) {
        m_entriesBefore.insert(entry->path().filename().string());
    }
}

void madeMemberUndoC::discard(tag_t member) const noexcept {
    try {
        if (member == NULL_TAG || m_loadedBefore.count(member) != 0 ||
            livePart(member) == nullptr) {
            return;
        }
        const std::filesystem::path file =
            std::filesystem::path(askedPartName(member).toUtf8()).lexically_normal();
        (void)UF_PART_close(member, 1, 1);
        std::error_code error;
        if (file.parent_path() == m_folder &&
            m_entriesBefore.count(file.filename().string()) == 0) {
            (void)std::filesystem::remove(file, error);
        }
    } catch (...) {
        // Taking back is the last step of a failure already reported: it adds no failure.
        MZ_LOG_ERROR("A family member part made by a failed call could not be taken back");
    }
}

void warnGeometryEngine(NXOpen::BasePart* part, const char* message) {
    (void)MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost,
                              mzComStringC("Geometry engine; part: ") + fullPathOf(part), message);
}

void throwProxyError(const mzComStringC& text) {
    throw cadExceptionC(text);
}

mzComStringC requiredFileName(const mzComStringC& name, const char* operation) {
    if (name.trimmed().isEmpty()) {
        throwProxyError(mzComStringC(operation) + ": the file name '" + name + "' is blank");
    }
    return name;
}

void throwNotBuilt(const char* operation) {
    throwRootOperationNotBuilt(operation);
}

} // namespace KivoCadProxies::UGNX
