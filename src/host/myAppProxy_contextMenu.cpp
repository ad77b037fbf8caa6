// The application object's configure callback of NX's context menus: the catalogue's
// "context" entries put into the context menu of an assembly component (see myAppProxy.h).

#include "host/myAppProxy.h"

#include "link/cadIfaceUIC.h"

#include "runtime/com/traceFrameC.h"

#include "NXOpen/MenuBar/ContextMenu.h"
#include "NXOpen/MenuBar/MenuBarManager.h"
#include "NXOpen/UI.h"
#include "uf.h"

#include <algorithm>
#include <string>

namespace {

// In front of the last entry NX's own menu has (at the start of an empty menu).
int insertPosition(const NXOpen::MenuBar::ContextMenu& menu) {
    return std::max(0, menu.NumberOfEntries() - 1);
}

bool isAssemblyComponentMenu(NXOpen::MenuBar::ContextMenuProperties* properties) {
    int module = 0;
    (void)UF_ask_application_module(&module);
    return (module == UF_APP_MODELING || module == UF_APP_ASSEMBLIES) && properties != nullptr &&
           properties->Context().GetText() == std::string("Assemblies.Component");
}

} // namespace

int myAppProxy::onConfigureContextMenu(NXOpen::MenuBar::ContextMenu* menu,
                                       NXOpen::MenuBar::ContextMenuProperties* properties) {
    MZ_TRACE_FRAME("onConfigureContextMenu(menu, properties)");
    if (menu == nullptr || !isAssemblyComponentMenu(properties)) {
        return 0;
    }
    NXOpen::MenuBar::MenuBarManager* menuBar = NXOpen::UI::GetUI()->MenuBarManager();
    menu->AddSeparator(insertPosition(*menu));
    const KivoCadComm::cadIfaceUIEntriesC entries(m_contextEntries);
    for (int32_t i = 0; i < KivoCadComm::getMenuListCount(entries); ++i) {
        const int32_t key = KivoCadComm::getMenuItemKey(KivoCadComm::getMenuListItem(entries, i));
        NXOpen::MenuBar::MenuButton* button =
            menuBar->GetButtonFromName(NXOpen::NXString("QTR_BTN" + std::to_string(key)));
        if (button != nullptr) {
            menu->AddMenuButton(button, insertPosition(*menu));
        }
    }
    menu->AddSeparator(insertPosition(*menu));
    return 0;
}
