// A context menu while NX lets plug-ins configure it, and what it was opened on.
#pragma once

#include "../NXString.h"

#include <string>
#include <utility>
#include <vector>

namespace NXOpen::MenuBar {

class MenuButton;

// Made by NX for one opening of a context menu; valid during the configure callback.
class ContextMenu {
public:
    struct entryC {
        bool separator = false;
        std::string button;
    };

    explicit ContextMenu(std::vector<entryC> entries) : m_entries(std::move(entries)) {}

    int NumberOfEntries() const;
    /* Inserts before entry position (0 .. NumberOfEntries); another position throws
       NXException (NX_ERR_INVALID_ARGUMENT). */
    void AddSeparator(int position);
    void AddMenuButton(MenuButton* button, int position);

    const std::vector<entryC>& entries() const { return m_entries; }

private:
    std::vector<entryC> m_entries;
};

class ContextMenuProperties {
public:
    explicit ContextMenuProperties(const NXString& context) : m_context(context) {}

    /* What the menu was opened on ("Assemblies.Component" ...). */
    NXString Context() const { return m_context; }

private:
    NXString m_context;
};

} // namespace NXOpen::MenuBar
