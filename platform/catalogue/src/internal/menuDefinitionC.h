// The catalogue's menu definition ("menu.kv3" in the neutral text): the menu's names and icons
// and its entries with their properties, the lists that hold them, the environments that allow
// them and the properties a test makes fail.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kivocat/Variant.h"

namespace kivocat::internal {

struct menuEntryS {
    int32_t key = 0;
    std::map<std::u16string, variantC> properties; // by folded name, as written
    std::vector<std::u16string> lists;
    std::optional<std::vector<std::u16string>> allow; // none: every environment
    std::set<std::u16string> missing;                 // folded names of failing properties
};

class menuDefinitionC {
public:
    /// Reads the file; on failure *error is "menu.kv3:line: message" and *out is untouched.
    static bool load(const std::filesystem::path& path, menuDefinitionC* out, std::string* error);

    /// A menu property ("Name", "Toolbar", the icons), "" when the file has none.
    std::u16string property(std::u16string_view name) const;
    const std::vector<menuEntryS>& entries() const { return m_entries; }
    std::vector<menuEntryS>& entries() { return m_entries; }
    const menuEntryS* entry(int32_t key) const;
    menuEntryS* entry(int32_t key);

private:
    std::map<std::u16string, std::u16string> m_properties; // by folded name
    std::vector<menuEntryS> m_entries;                     // in file order
};

} // namespace kivocat::internal
