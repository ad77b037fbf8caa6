// Teamcenter folders and items: the folder search by name, the folder-path walk that sets NX's
// default folder, and the item, revision and dataset test.
#include "vormlib/ugteamcenter.h"

#include "vormlib/internal/ugTracedCall.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "uf.h"
#include "uf_ugmgr.h"

#include <array>
#include <string>

namespace {

// NX's buffers for an item request, their capacity without the terminator.
constexpr size_t kItemNumberBytes = 2700;
constexpr size_t kItemRevisionBytes = 96;
constexpr size_t kDatasetNameBytes = 384;

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// The UTF-8 text cut to at most limit bytes, never inside a character.
std::string utf8Prefix(const std::string& text, size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    size_t end = limit;
    while (end > 0 && isContinuationByte(text[end])) {
        --end;
    }
    return text.substr(0, end);
}

template <size_t N> void fillBuffer(std::array<char, N>& buffer, const mzComStringC& text) {
    const std::string bytes = utf8Prefix(text.toUtf8(), N - 1);
    buffer.fill('\0');
    bytes.copy(buffer.data(), bytes.size());
}

bool isFolderNamed(tag_t entry, const mzComStringC& folderName) {
    int type = 0;
    int subtype = 0;
    if (UG_TRACED_CALL(UF_UGMGR_ask_object_type(entry, &type, &subtype)) != 0 ||
        type != UF_UGMGR_type_folder) {
        return false;
    }
    char name[UF_UGMGR_NAME_BUFSIZE] = {};
    if (UG_TRACED_CALL(UF_UGMGR_ask_folder_name(entry, name)) != 0) {
        return false;
    }
    const mzComStringC subFolderName = utf8ToString(name);
    MZ_LOG_TRACE(mzComStringC("subFolderName=") + subFolderName);
    return subFolderName.compare(folderName, 1) == 0;
}

tag_t startFolder(const mzComStringC& userName, mzComStringC& errMsg) {
    tag_t folder = NULL_TAG;
    if (!userName.isEmpty()) {
        const std::string user = userName.toUtf8();
        (void)UFMGR_CALL(UF_UGMGR_ask_user_folder(user.c_str(), &folder), errMsg);
        return folder;
    }
    tag_t rootFolder = NULL_TAG;
    (void)UFMGR_CALL(UF_UGMGR_ask_root_folder(&rootFolder), errMsg);
    return rootFolder;
}

int32_t setDefaultFolderBody(const mzComStringC& userName, mzComStringC path,
                             mzComStringC& errMsg) {
    path.replace(mzComStringC("\\"), mzComStringC("/"));
    MZ_LOG_TRACE(mzComStringC("Folder=") + path);
    MZ_LOG_TRACE(mzComStringC("User=") + userName);
    MZ_LOG_TRACE("Ask root folder");
    tag_t folder = startFolder(userName, errMsg);
    if (folder == NULL_TAG) {
        return 0;
    }
    MZ_LOG_TRACE("Step through rootfolder");
    if (path.isEmpty()) {
        return 0;
    }
    while (!path.isEmpty()) {
        const mzComStringC name = path.splitFirst(mzComStringC("/"));
        MZ_LOG_TRACE(mzComStringC("Search Folder: ") + name);
        const tag_t found = findTeamcenterFolderByName(folder, name);
        if (found == NULL_TAG) {
            errMsg = zTR("Der folgende Teamcenter Ordner existiert nicht:") + " " + name + ".";
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Teamcenter integration",
                                errMsg);
            return 0;
        }
        folder = found;
    }
    return UFMGR_CALL(UF_UGMGR_set_default_folder(folder), errMsg) == 0 ? 1 : 0;
}

void freeResult(UF_UGMGR_part_file_info_t* results) {
    UF_UGMGR_part_file_info_t& record = results[0];
    char* texts[] = {record.file_name,    record.part_number, record.part_revision,
                     record.dataset_name, record.type_text,   record.file_type,
                     record.item_type,    record.vault_file};
    for (char* text : texts) {
        UF_free(text);
    }
    UF_free(results);
}

int32_t resolveItem(const mzComStringC& itemNumber, const mzComStringC& itemRevision,
                    const mzComStringC& dataSetName) {
    std::array<char, kItemNumberBytes + 1> number{};
    std::array<char, kItemRevisionBytes + 1> revision{};
    std::array<char, kDatasetNameBytes + 1> dataset{};
    fillBuffer(number, itemNumber);
    fillBuffer(revision, itemRevision);
    fillBuffer(dataset, dataSetName);
    char altrep[] = "altrep";
    char master[] = "master";
    UF_UGMGR_part_file_info_t request{};
    request.part_number = number.data();
    request.part_revision = revision.data();
    request.file_type = dataSetName.isEmpty() ? master : altrep;
    request.dataset_name = dataset.data();
    UF_UGMGR_part_file_info_t* results = nullptr;
    // A failed resolution is not a missing revision: it answers a failure of its own, so that
    // no caller takes the item for one that exists.
    if (UF_CALL_CARE(UF_UGMGR_resolve_part_file_infos(1, &request, &results)) != 0 ||
        results == nullptr) {
        return kTcItemQueryFailed;
    }
    const bool resolved = results[0].status == 0 && results[0].exists != 0;
    freeResult(results);
    return resolved ? kTcItemExists : kTcRevisionMissing;
}

} // namespace

tag_t findTeamcenterFolderByName(const tag_t& baseFolder, const mzComStringC& folderName) {
    MZ_LOG_TRACE("Teamcenter interface findTeamcenterFolderByName");
    MZ_LOG_TRACE(mzComStringC("folderName=") + folderName);
    int count = 0;
    tag_t* contents = nullptr;
    if (UG_TRACED_CALL(UF_UGMGR_list_folder_contents(baseFolder, &count, &contents)) != 0) {
        count = 0;
    }
    tag_t found = NULL_TAG;
    for (int i = 0; i < count && found == NULL_TAG; ++i) {
        if (isFolderNamed(contents[i], folderName)) {
            found = contents[i];
        }
    }
    if (contents != nullptr) {
        UF_free(contents);
    }
    return found;
}

int32_t setTeamcenterDefaultFolder(mzComStringC userName, mzComStringC folderName,
                                   mzComStringC& errMsg) {
    return UG_PUBLIC_FUNCTION("setTeamcenterDefaultFolder(userName,folderName,errMsg)",
                              setDefaultFolderBody(userName, folderName, errMsg));
}

int32_t tcItemExists(const mzComStringC& itemNumber, const mzComStringC& itemRevision,
                     const mzComStringC& dataSetName) {
    MZ_LOG_TRACE(mzComStringC("ItemNumber:") + itemNumber);
    MZ_LOG_TRACE(mzComStringC("ItemRevision:") + itemRevision);
    MZ_LOG_TRACE(mzComStringC("dataSet:") + dataSetName);
    const std::string number = itemNumber.toUtf8();
    tag_t item = NULL_TAG;
    if (UF_CALL_CARE(UF_UGMGR_ask_part_tag(number.c_str(), &item)) != 0 || item == NULL_TAG) {
        return kTcItemMissing;
    }
    MZ_LOG_TRACE("Item found");
    return resolveItem(itemNumber, itemRevision, dataSetName);
}
