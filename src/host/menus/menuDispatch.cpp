// The menu dispatch (see menuDispatch.h).

#include "host/menus/menuDispatch.h"

#include "host/hostHolders.h"
#include "host/menus/processMenuC.h"
#include "vormlib/nxDialogs.h"

#include "buildercommon/nxText.h"

#include "link/cadIfaceUIC.h"
#include "link/catalogueDialogs.h"
#include "link/messageDisplay.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/MenuBar/MenuBarManager.h"
#include "NXOpen/MenuBar/MenuButton.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/UI.h"
#include "uf.h"
#include "uf_text.h"
#include "uf_ui.h"

namespace {

// Turns a button name into a catalogue entry number and has the catalogue run that entry. A button
// press goes through onMenuButton, which parses the name, asks the catalogue whether the entry
// fits the current environment and only then runs it; runMenuEntry parses and runs without asking.
// The question and the run each pass NX's default window to the catalogue as UI parent first.
const char16_t* const kButtonPrefix = u"QTR_BTN";

// Whether NX's assemblies application toggle reads 1 (the application is off).
bool assembliesToggleIsSet() {
    NXOpen::MenuBar::MenuButton* button = NXOpen::UI::GetUI()->MenuBarManager()->GetButtonFromName(
        NXOpen::NXString("UG_APP_ASSEMBLIES"));
    // A toggle button NX does not find counts as not set, so with a work part the environment is
    // then "asm".
    return button != nullptr && button->ToggleStatus() == 1;
}

const char* environmentName() {
    if (NXOpen::Session::GetSession()->Parts()->Work() == nullptr) {
        return "app";
    }
    return assembliesToggleIsSet() ? "part" : "asm";
}

void passParentWindow() {
    (void)KivoCadComm::setUIParentWindow(reinterpret_cast<uint64_t>(UF_UI_get_default_parent()));
}

} // namespace

std::optional<int32_t> menuEntryNumber(const mzComStringC& name) {
    std::u16string rest = name.toStdWString();
    const std::u16string prefix = kButtonPrefix;
    // The search restarts at the beginning after each removal, so a prefix that only forms through
    // a removal goes too: "QTR_QTR_BTNBTN5" becomes "QTR_BTN5", then "5".
    for (size_t at = rest.find(prefix); at != std::u16string::npos; at = rest.find(prefix)) {
        rest.erase(at, prefix.size());
    }
    // At most nine digits: 999999999 still fits int32_t, so neither std::stol nor the cast below
    // can overflow. Leading zeros count as digits, so "007" gives 7.
    const bool digits = !rest.empty() && rest.size() <= 9 &&
                        rest.find_first_not_of(u"0123456789") == std::u16string::npos;
    if (!digits) {
        MZ_LOG_ERROR(mzComStringC("'") + name + "' names no catalogue menu entry: nothing runs");
        return std::nullopt;
    }
    return static_cast<int32_t>(std::stol(std::string(rest.begin(), rest.end())));
}

void executeMenuEntry(int32_t entry) {
    MZ_TRACE_FRAME("executeMenuEntry(entry)");
    passParentWindow();
    (void)UF_initialize();
    // The mode found here is put back after the run, while the C interface is still open.
    int mode = 0;
    (void)UF_TEXT_ask_text_mode(&mode);
    (void)UF_TEXT_set_text_mode(2);
    if (!KivoCadComm::cadIfaceUIC(hostMenuInterface()).executeMenuItem(entry)) {
        (void)KivoCadComm::displayMessage(zTR("Fehler in der Ausführung"));
    }
    (void)UF_TEXT_set_text_mode(mode);
    (void)UF_terminate();
}

bool isMenuEntryAllowed(int32_t entry) {
    passParentWindow();
    return KivoCadComm::cadIfaceUIC(hostMenuInterface())
        .testMenuItem(entry, mzComStringC(environmentName()));
}

int onMenuButton(NXOpen::MenuBar::MenuButtonEvent* event) {
    MZ_TRACE_FRAME("onMenuButton(event)");
    NXOpen::MenuBar::MenuButton* button = event != nullptr ? event->ActiveButton() : nullptr;
    const std::optional<int32_t> entry =
        button != nullptr ? menuEntryNumber(NXStr2Str(button->ButtonName())) : std::nullopt;
    if (!entry) {
        return 1;
    }
    if (!isMenuEntryAllowed(*entry)) {
        showInfoMessage(zTR("Falsche CAD-Umgebung für die ausgewählte Funktion!"));
        return 1;
    }
    // Only a button found insensitive is switched on for the run and off again; one that was
    // already sensitive is left alone.
    const bool insensitive = button->ButtonSensitivity() == 0;
    if (insensitive) {
        button->SetButtonSensitivity(1);
    }
    executeMenuEntry(*entry);
    if (insensitive) {
        button->SetButtonSensitivity(0);
    }
    return 0;
}

void runMenuEntry(const char* parameter) {
    // A null parameter becomes the empty text, which holds no digits and therefore ends in the log
    // line of menuEntryNumber.
    const mzComStringC text(parameter != nullptr ? parameter : "");
    MZ_LOG_TRACE(mzComStringC("execute menu for param :") + text);
    if (const std::optional<int32_t> entry = menuEntryNumber(text)) {
        executeMenuEntry(*entry);
    }
}
