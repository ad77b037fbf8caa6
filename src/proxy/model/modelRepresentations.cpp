// The representations a model definition hands out: by name (the part itself or a family
// member, found loaded, through NX's lookup, or created and saved) and the whole list.

#include "proxy/model/ModelDefinition.h"

#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/nxModelObjects.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugfamilies.h"
#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_fam.h"
#include "uf_part.h"

#include <filesystem>
#include <string>
#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

// A representation name split into its member, level-of-detail and view parts.
struct representationNameS {
    std::string m_member;
    std::string m_levelOfDetail;
    std::string m_view;
};

representationNameS splitRepresentationName(const std::string& name) {
    const size_t b1 = name.find('|');
    const size_t b2 = b1 == std::string::npos ? std::string::npos : name.find('|', b1 + 1);
    const size_t lt = name.find('<');
    const size_t gt = lt == std::string::npos ? std::string::npos : name.find('>', lt + 1);
    representationNameS parts;
    if (b2 != std::string::npos) {
        parts.m_view = name.substr(b1 + 1, b2 - b1 - 1);
    }
    if (gt != std::string::npos) {
        parts.m_levelOfDetail = name.substr(lt + 1, gt - lt - 1);
    }
    parts.m_member = name.substr(0, std::min(b1, lt));
    return parts;
}

void checkKnownQualifiers(const representationNameS& parts) {
    if (!parts.m_levelOfDetail.empty() && parts.m_levelOfDetail != "HI") {
        throwProxyError(mzComStringC("Level of detail name '") +
                        utf8ToString(parts.m_levelOfDetail.c_str()) + "' unknown.");
    }
    if (!parts.m_view.empty()) {
        throwProxyError(mzComStringC("View name '") + utf8ToString(parts.m_view.c_str()) +
                        "' unknown.");
    }
}

ProxyPtrT<cadModelRepresentationC> representationOf(tag_t tag, int32_t row = -1) {
    return ProxyPtrT<cadModelRepresentationC>(new ModelRepresentation(tag, row));
}

// The loaded part of that name (NX's lookup, which throws for an unknown name); 0 for none.
tag_t loadedPartNamed(const std::string& name) {
    try {
        NXOpen::BasePart* part = sessionParts()->FindObject(NXOpen::NXString(name));
        return part != nullptr ? part->Tag() : NULL_TAG;
    } catch (const NXOpen::NXException&) {
        return NULL_TAG;
    }
}

// The part name NX's family lookup gives for the row (empty when none).
std::string foundInstanceName(tag_t family, int row) {
    char* part_name = nullptr;
    (void)UF_CALL_CARE(UF_PART_find_family_instance(family, row, 1, 1, &part_name),
                       "UF_PART_find_family_instance(partFamilies[0], i, TRUE, TRUE, &part_name)");
    std::string name = part_name != nullptr ? part_name : "";
    UF_free(part_name);
    return name;
}

// The loaded member part of the row: by its name, else through NX's family lookup; 0 when the
// member is not loaded.
tag_t loadedMemberPart(tag_t family, int row, const std::string& memberName) {
    if (const tag_t part = loadedPartNamed(memberName); part != NULL_TAG) {
        return part;
    }
    const std::string found = foundInstanceName(family, row);
    return found.empty() ? NULL_TAG : UF_PART_ask_part_tag(found.c_str());
}

std::filesystem::path templateFolder(tag_t templatePart) {
    return std::filesystem::path(askedPartName(templatePart).toUtf8()).parent_path();
}

void setSaveFolder(tag_t familyTag, const std::filesystem::path& templateDir) {
    (void)UF_CALL_CARE(UF_PART_set_family_save_dir(familyTag, templateDir.string().c_str()));
}

// Makes the row's member from the template into the template's folder and saves it; throws
// when NX makes no part or cannot write it, with a member part it made closed again and its
// file removed.
tag_t createdMemberPart(tag_t templatePart, tag_t family, int row, const std::string& value) {
    const std::filesystem::path templateDir = templateFolder(templatePart);
    setSaveFolder(family, templateDir);
    const madeMemberUndoC undo(templateDir);
    tag_t instancePartTag = NULL_TAG;
    tag_t familyInstanceTag = NULL_TAG;
    (void)UF_CALL_CARE(
        UF_PART_create_family_instance(family, row, &instancePartTag, &familyInstanceTag));
    NXOpen::BasePart* member = livePart(instancePartTag);
    if (member == nullptr) {
        throwProxyError(mzComStringC("Failed to load or create part family instance '") +
                        utf8ToString(value.c_str()) + "' from template '" +
                        askedPartName(templatePart) + "'.");
    }
    const mzComStringC failure = saveFailureOf([&]() { return member->Save(true, false); });
    if (!failure.isEmpty()) {
        undo.discard(instancePartTag);
        throwProxyError(mzComStringC("Failed to save part family instance '") +
                        utf8ToString(value.c_str()) + "': " + failure);
    }
    return instancePartTag;
}

// Opens the member file of the row beside the template (named by the member, else by the row's
// first cell) when one exists: the list's lookup for members not loaded, outside Teamcenter.
tag_t memberFileBesideTemplate(const std::filesystem::path& templateDir,
                               const std::string& memberName, const std::string& firstCell) {
    for (const std::string& stem : {memberName, firstCell}) {
        const std::string file = (templateDir / (stem + ".prt")).string();
        if (!stem.empty() && ugFileExists(utf8ToString(file.c_str()), 0) == 1) {
            tag_t part = NULL_TAG;
            (void)condOpenPart(utf8ToString(file.c_str()), mzComStringC(), metaTreePtrT{}, part);
            return part;
        }
    }
    return NULL_TAG;
}

// The element of the list for one family row: the member's part when it is loaded (or found
// beside the template), else the template with the row index.
ProxyPtrT<cadModelRepresentationC> rowRepresentation(tag_t familyPartTag, tag_t familyTag, int row,
                                                     int keyColumn,
                                                     const std::filesystem::path& templateDir) {
    UF_FAM_member_data_t memberRowData{};
    (void)UF_CALL_CARE(UF_FAM_ask_member_row_data(familyTag, row, &memberRowData));
    auto cell = [&](int column) {
        return column < memberRowData.value_count && memberRowData.values[column] != nullptr
                   ? std::string(memberRowData.values[column])
                   : std::string();
    };
    const std::string memberName = cell(keyColumn);
    const std::string firstCell = cell(0);
    (void)UF_FAM_free_member_data(&memberRowData);
    tag_t part = loadedMemberPart(familyTag, row, memberName);
    if (part == NULL_TAG && isTCActive() == 0) {
        part = memberFileBesideTemplate(templateDir, memberName, firstCell);
    }
    if (part != NULL_TAG && familyInstanceOf(part) != NULL_TAG) {
        return representationOf(part);
    }
    return representationOf(familyPartTag, row);
}

} // namespace

ProxyPtrT<cadModelRepresentationC>
NX3dModelDefinitionImplC::representationByName(const mzComStringC& name, bool mayCreate) {
    if (!isValid()) {
        return ProxyPtrT<cadModelRepresentationC>();
    }
    const representationNameS parts = splitRepresentationName(name.toUtf8());
    checkKnownQualifiers(parts);
    const mzComStringC modelName = getName();
    if (utf8ToString(parts.m_member.c_str()) == modelName) {
        return representationOf(m_pHandle);
    }
    const tag_t family = firstFamily(m_pHandle);
    if (family == NULL_TAG) {
        return representationOf(m_pHandle);
    }
    auto* templatePart = dynamic_cast<NXOpen::Part*>(liveObject(m_pHandle));
    const std::vector<std::string> members = keyColumnValues(family, templatePart);
    tag_t memberPart = NULL_TAG;
    for (int i = 0; i < static_cast<int>(members.size()); ++i) {
        if (members[i] != parts.m_member) {
            continue;
        }
        memberPart = loadedMemberPart(family, i, parts.m_member);
        if (memberPart == NULL_TAG && mayCreate) {
            memberPart = createdMemberPart(m_pHandle, family, i, members[i]);
        }
        break;
    }
    if (memberPart == NULL_TAG || familyInstanceOf(memberPart) == NULL_TAG) {
        if (!mayCreate) {
            return ProxyPtrT<cadModelRepresentationC>();
        }
        throwProxyError(mzComStringC("Failed to find part family instance '") +
                        utf8ToString(parts.m_member.c_str()) + "' in family '" + modelName + "'.");
    }
    return representationOf(memberPart);
}

ProxyPtrT<cadModelRepresentationC>
NX3dModelDefinitionImplC::getRepresentationByName(const mzComStringC& name) {
    return KV_TRACED_HOOK("getRepresentationByName(name)", representationByName(name, true));
}

ProxyPtrT<cadModelRepresentationC>
NX3dModelDefinitionImplC::findRepresentationByName(const mzComStringC& name) {
    return representationByName(name, false);
}

mzComVariantArrayC NX3dModelDefinitionImplC::getRepresentations() {
    return KV_TRACED_HOOK("getRepresentations()", [&]() {
        mzComVariantArrayC representations;
        if (!isValid()) {
            return representations;
        }
        logical isFamilyTemplate = false;
        (void)UF_CALL_CARE(UF_PART_is_family_template(m_pHandle, &isFamilyTemplate));
        if (!isFamilyTemplate) {
            (void)representations.append(objectToVariant(representationOf(m_pHandle)));
            return representations;
        }
        tag_t familyPartTag = NULL_TAG;
        if (loadPartFamilyTemplate(m_pHandle, familyPartTag) > 1) {
            throwProxyError(mzComStringC(u"Failed To Load Part Template"));
        }
        // A template opened here stays loaded: the representations handed out hold its tags.
        if (familyPartTag == NULL_TAG) {
            return representations;
        }
        fullyLoadPart(familyPartTag);
        const tag_t familyTag = firstFamily(familyPartTag);
        (void)representations.append(objectToVariant(representationOf(familyPartTag)));
        if (familyTag == NULL_TAG) {
            return representations;
        }
        UF_FAM_family_data_t familyData{};
        (void)UF_CALL_CARE(UF_FAM_ask_family_data(familyTag, &familyData));
        const std::filesystem::path templateDir = templateFolder(familyPartTag);
        setSaveFolder(familyTag, templateDir);
        const int keyColumn =
            keyColumnIndex(dynamic_cast<NXOpen::Part*>(liveObject(familyPartTag)));
        for (int i = 0; i < familyData.member_count; ++i) {
            (void)representations.append(objectToVariant(
                rowRepresentation(familyPartTag, familyTag, i, keyColumn, templateDir)));
        }
        return representations;
    }());
}

} // namespace KivoCadProxies::UGNX
