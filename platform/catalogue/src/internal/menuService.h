// The state behind "iface.menuservice": the loaded menu definition and text table, the one
// menu object, the test handlers of ExecuteMenu and what was executed and tested.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "internal/iniFileC.h"
#include "internal/menuDefinitionC.h"
#include "internal/services.h"

namespace kivocat::internal {

struct menuStateS {
    menuDefinitionC m_menu;
    iniFileC m_texts;
    objectRefC m_object; // made at the first GetMenu
    std::map<int32_t, handlerT> m_handlers;
    std::vector<int32_t> m_executed;
    std::vector<std::pair<int32_t, std::u16string>> m_tested;
};
menuStateS& menuState();

/// Loads "menu.kv3" and "texts.ini" of the folder (an absent file gives an empty one); "" or
/// "file:line: message", and then nothing changed.
std::string loadMenuFiles(const std::filesystem::path& folder);

} // namespace kivocat::internal
