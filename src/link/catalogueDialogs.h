// The catalogue's own windows shown for the plug-in (about box, help, message boxes, the file
// dialog, the confirmation dialog, the working dialog) and the native window that owns them.
#pragma once

#include "runtime/com/mzComApiPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadComm {

/// Hands the window to the framework as the owner of the catalogue's windows (unchecked); true
/// when the engine and its framework were reached.
bool setUIParentWindow(uint64_t window);

/// "iface.commservice"."openFileDialog"(a, b, c), read strictly as a text; empty on failure
/// (shown; without the service only logged).
mzComStringC openFileDialog(const mzComStringC& a, const mzComStringC& b, const mzComStringC& c);
/// "ShowAbout"() and "ShowHelp"(topic): true when the call succeeded.
bool showAbout();
bool showHelp(const mzComStringC& topic);
/// "ShowMessageBox"(a, b, c, d); the outcome is not looked at. Logs b.
void showMessageBox(const mzComStringC& a, const mzComStringC& b, const mzComStringC& c,
                    const mzComStringC& d);
/// The dialog "ConfirmUI" of "iface.cadassistdlgmgr" with its six properties set, shown modally:
/// its answer as text. "HasDialog" must answer an integer other than 0 or the boolean true.
/// Every failure is only logged and gives the empty text.
mzComStringC showQTRMessageBox(const mzComStringC& title, const mzComStringC& text,
                               const mzComStringC& dialogType, const mzComStringC& iconType,
                               const mzComStringC& informativeText,
                               const mzComStringC& detailedText);

/// The catalogue's working dialog for the extent of a scope: made by "GetWorkingDialog"(),
/// hidden by the destructor; dropped when the component server stops. Failures are shown.
class workingDialogC : public mzComApiPtrT<mzIDispatchC> {
public:
    workingDialogC();
    ~workingDialogC() override;
    workingDialogC(const workingDialogC&) = delete;
    workingDialogC& operator=(const workingDialogC&) = delete;

    void show(const mzComStringC& text);
    void hide();
};

} // namespace KivoCadComm
