// A button of NX's menu bar and the event of pressing one.
#pragma once

#include "../NXString.h"

namespace NXOpen::MenuBar {

// Owned by the session; the buttons are "UG_APP_ASSEMBLIES" and those a menu file declared.
class MenuButton {
public:
    explicit MenuButton(const NXString& name) : m_name(name) {}

    NXString ButtonName() const { return m_name; }
    /* For UG_APP_ASSEMBLIES 1 while the assemblies application is not active, 0 while it is;
       other buttons answer their stored state. */
    int ToggleStatus();
    /* The sensitivity number as last set (0 for a new button); the stand-in gives it no
       meaning. */
    int ButtonSensitivity();
    void SetButtonSensitivity(int sensitivity);

private:
    NXString m_name;
};

// Given to a menu action while it runs.
class MenuButtonEvent {
public:
    explicit MenuButtonEvent(MenuButton* button) : m_button(button) {}

    MenuButton* ActiveButton() const { return m_button; }

private:
    MenuButton* m_button;
};

} // namespace NXOpen::MenuBar
