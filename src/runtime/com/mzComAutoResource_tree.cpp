// Compiled resource trees in memory: the three big-endian tables of the resource format, and
// the trees of the module's translation catalogues.

#include "runtime/com/mzComAutoResource.h"

#include <algorithm>
#include <string>

namespace {

void putU16(std::vector<uint8_t>& table, uint32_t value) {
    table.push_back(static_cast<uint8_t>(value >> 8));
    table.push_back(static_cast<uint8_t>(value));
}

void putU32(std::vector<uint8_t>& table, uint32_t value) {
    putU16(table, value >> 16);
    putU16(table, value & 0xFFFF);
}

// Appends a name entry and answers its offset.
uint32_t putName(std::vector<uint8_t>& names, const std::u16string& name) {
    const auto offset = static_cast<uint32_t>(names.size());
    putU16(names, static_cast<uint32_t>(name.size()));
    putU32(names, mzComResourceTreeC::nameHash(name));
    for (const char16_t unit : name) {
        putU16(names, unit);
    }
    return offset;
}

constexpr uint16_t kFolderFlag = 2;

void putFolder(std::vector<uint8_t>& tree, uint32_t nameOffset, uint32_t childCount,
               uint32_t firstChild) {
    putU32(tree, nameOffset);
    putU16(tree, kFolderFlag);
    putU32(tree, childCount);
    putU32(tree, firstChild);
}

void putFile(std::vector<uint8_t>& tree, uint32_t nameOffset, uint32_t dataOffset) {
    putU32(tree, nameOffset);
    putU16(tree, 0);
    putU16(tree, 0); // country
    putU16(tree, 1); // language
    putU32(tree, dataOffset);
}

// The languages of the catalogues, in the order of their file names.
const char* const kLanguages[] = {"cz", "de", "en", "es", "fr", "it", "ja",
                                  "ko", "pl", "pt", "ru", "tr", "zh", "zh_CHT"};

// A catalogue without translations: the format's magic number and no sections (constant data,
// so that nothing of this file runs while the module loads).
constexpr char kEmptyCatalogue[] =
    "\x3C\xB8\x64\x18\xCA\xEF\x9C\x95\xCD\x21\x1C\xBF\x60\xA1\xBD\xDD";

} // namespace

uint32_t mzComResourceTreeC::nameHash(const std::u16string& name) {
    uint32_t hash = 0;
    for (const char16_t unit : name) {
        hash = (hash << 4) + unit;
        hash ^= (hash & 0xF0000000) >> 23;
        hash &= 0x0FFFFFFF;
    }
    return hash;
}

mzComResourceTreeC::mzComResourceTreeC(const std::u16string& folder, std::vector<fileS> files) {
    // A folder's children are looked up by binary search over their name hashes.
    std::stable_sort(files.begin(), files.end(), [](const fileS& a, const fileS& b) {
        return nameHash(a.name) < nameHash(b.name);
    });
    const uint32_t folderName = putName(m_names, folder);
    putFolder(m_tree, 0, 1, 1);                                            // the root
    putFolder(m_tree, folderName, static_cast<uint32_t>(files.size()), 2); // the folder
    for (const fileS& file : files) {
        const uint32_t name = putName(m_names, file.name);
        putFile(m_tree, name, static_cast<uint32_t>(m_data.size()));
        putU32(m_data, static_cast<uint32_t>(file.bytes.size()));
        m_data.insert(m_data.end(), file.bytes.begin(), file.bytes.end());
    }
    m_record = {m_tree.data(), m_names.data(), m_data.data(), nullptr};
}

std::unique_ptr<mzComResourceTreeC> makeTranslationTree(const char* domain) {
    const std::string prefix = std::string(domain) + "_";
    std::vector<mzComResourceTreeC::fileS> catalogues;
    for (const char* language : kLanguages) {
        const std::string name = prefix + language + ".qm";
        catalogues.push_back({std::u16string(name.begin(), name.end()),
                              std::string(kEmptyCatalogue, sizeof(kEmptyCatalogue) - 1)});
    }
    return std::make_unique<mzComResourceTreeC>(u"translations", std::move(catalogues));
}
