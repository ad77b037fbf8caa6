// myAppProxy, the application object the plug-in registers with the catalogue as its CAD
// application "vormnx": its script methods, the sub-objects it hands out by name, its message
// interface (NX's listing window), the hand-over of the NX scripting root after registration
// and the withdrawal of everything at shut-down, and the conversion of catalogue files.
#pragma once

#include "vormlib/UGNXBaseProxyC.h"

#include "runtime/com/mzComApiPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace NXOpen::MenuBar {
class ContextMenu;
class ContextMenuProperties;
} // namespace NXOpen::MenuBar

/// One per start-up attempt; heap only, reference counted; calls come on NX's user-interface
/// thread (the object's creator thread).
///
/// Script methods, in table order: "Foo" (42), "ReplaceAsmPart", "loadKV3", "nativeCheckIn",
/// "startSeamless", "ZQEMassCalc"(1), "ConvertFile"(1), the property "GetScriptingRoot" and
/// "Terminate"; those of the parent classes ("GetObject", "CadName", ...) stay reachable.
class myAppProxy : public UGNXBaseProxyC {
public:
    myAppProxy();
    ~myAppProxy() override;
    myAppProxy(const myAppProxy&) = delete;
    myAppProxy& operator=(const myAppProxy&) = delete;

    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    /// Names compared without case: "iface.placement" the NX placement manager,
    /// "iface.cadapplication" the NX scripting root (out empty when there is none) and
    /// "iface.measure" a new measuring object per request (myMeasureProxyC); 0 for these. Any
    /// other name goes to UGNXBaseProxyC.
    uint32_t getObject(const mzComStringC& name, mzIDispatchC& out) override;
    /// Traced; 0.
    int32_t OnApplicationInitialized() override;

    /// NX's listing window through the C interface: the text and a line feed when the window
    /// opens. 0; the buttons are ignored and the reply is not written.
    uint32_t showMessageBox(const mzComStringC& text, int32_t buttons, int32_t* reply) override;
    /// NX Open's listing window, opened when needed: the text as one full line. 0.
    uint32_t showWindowMessage(const mzComStringC& text) override;

    /// After registration, in a catalogue context: the scripting root made (it registers as
    /// "iface.ugnx"), the catalogue's "RegisterCadInstance" run through its command manager, the
    /// root adapter handed to "iface.cadinstanceref", the placement manager started. 1.
    int32_t AfterSetUserApp();
    /// The context-menu callback removed when registered; then, when the scripting root exists,
    /// in a catalogue context: "UnregisterCadInstance", the placement manager torn down, the root
    /// adapter withdrawn, the root torn down.
    void shutdownCadConnection();

    int32_t Foo();
    /// Ends NX (UF_sys_exit) and answers 1 if that returns; refuses with 0, and writes
    /// "Terminate refused: modified parts are open" to the listing window, while NX holds a
    /// modified part.
    int32_t Terminate();
    /// The scripting root as an object value; an object value holding nothing when there is
    /// none.
    mzComVariantC GetScriptingRoot();

    /// The conversion the catalogue asks for with a request dictionary ("command", "source",
    /// "target", "batched", "watchdog", "newwindow"): 1 when it succeeded; 0 with the reason
    /// added to the request as "errors".
    int32_t ConvertFile(mzComVariantC request);
    /// The neutral model of "source" built into NX parts (in "target" when given).
    int32_t ConvertMeta(const mzComVariantC& request, mzComStringC& errorText);
    /// The NX part "source" checked in through the catalogue's native check-in.
    int32_t ConvertNative(const mzComVariantC& request, mzComStringC& errorText);
    /// Checks the session in through the native check-in and takes every NX change back: 1, or
    /// 0 when the check-in failed or reported errors (logged as one creation warning). An
    /// exception of the check-in is passed on after the changes are taken back (traced as
    /// "Exception in nativeCheckIn()").
    int32_t nativeCheckIn();

    /// NX's context-menu configuration callback: on the component menu of an assembly (in the
    /// modelling or assembly application) the catalogue's "context" entries are added between
    /// two separators before NX's last entry; any other menu is left alone. 0.
    int onConfigureContextMenu(NXOpen::MenuBar::ContextMenu* menu,
                               NXOpen::MenuBar::ContextMenuProperties* properties);

    /// The catalogue's entry list of the environment "context" (released when the component
    /// server stops), and NX's number of the context-menu registration (0: none).
    KivoCadComm::mzComApiPtrT<mzIDispatchC> m_contextEntries;
    int32_t m_contextMenuRegistration = 0;
    /// NX's resource-bar tab of the docked catalogue window; 0 until it was made.
    int32_t m_dockedWindowTab = 0;

private:
    /// The export mode 1 around fetching the stored selections, each taken as a selection and
    /// released again, then 0 (kv3Loading.cpp).
    int32_t ReplaceAsmPart();
    /// A KV3 file picked in the catalogue's file dialog loaded into NX: a drawing built on a
    /// sheet (the 2D build's result), a 3D model handed to the catalogue's load command with
    /// the display and work parts put back (0). 0 without a file, for a file that cannot be
    /// read (a creation warning) and while NX is locked (kv3Loading.cpp). The 3D road runs the
    /// root's "GetCadEnvironment" and "GetExportMode" commands, the export handler and the load
    /// command it names ("LoadKV3").
    int32_t loadKV3();
    /// The docked catalogue window's tab made once, activated, its window made (dockedWindow.h).
    int32_t startSeamless();
    /// The weight calculation of the part named by the text (massCalculation.h).
    int32_t ZQEMassCalc(mzComStringC partName);
};

/// The application object behind a dispatch of one (null for anything else).
myAppProxy* asAppProxy(const mzIDispatchC& object);
