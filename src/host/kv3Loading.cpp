// The application object's KV3 loading and component replacement (see myAppProxy.h): a
// catalogue file picked in the catalogue's file dialog is loaded into NX (a drawing built
// directly, a 3D model handed to the load command the catalogue's export handler names), and
// the export mode switched around the stored selections.

#include "host/myAppProxy.h"

#include "placement/nxPlacementManager.h"
#include "proxy/OnlineScriptingRoot.h"

#include "buildercommon/nxText.h"
#include "geomcore/drawing/build2d.h"

#include "link/creationWarning.h"
#include "link/resourceText.h"

#include "model/m2d/m2dDocumentC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "proxies/cadCommandC.h"
#include "proxies/cadCommandManagerC.h"
#include "proxies/cadSelectionC.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/proxyExecuteExceptionC.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/UI.h"
#include "uf_ui.h"

namespace {

using commandT = ProxyPtrT<KivoCadProxies::cadCommandC>;

// The catalogue's commands through the scripting root's command manager.
class rootCommandsC {
public:
    rootCommandsC() : m_root(KivoCadProxies::UGNX::OnlineScriptingRoot::Instance()) {
        if (m_root) {
            m_manager = m_root->GetCommandManager();
        }
    }

    /// The command of that name; a script error naming it when the catalogue has none.
    commandT command(const mzComStringC& name) const {
        commandT found;
        if (m_manager) {
            found = m_manager->GetCommand(
                ProxyPtrT<KivoCadProxies::cadScriptingRootC>(m_root.get()), name);
        }
        if (!found) {
            throwExecuteError(mzComStringC("The catalogue has no command '") + name + "'",
                              mzComStringC("vormnx"), 1);
        }
        return found;
    }

private:
    ProxyPtrT<KivoCadProxies::UGNX::OnlineScriptingRoot> m_root;
    ProxyPtrT<KivoCadProxies::cadCommandManagerC> m_manager;
};

// A result read strictly as a text ("" for a result of another kind).
mzComStringC textResult(const commandT& command, const char* name) {
    mzComStringC text;
    (void)command->GetResult(mzComStringC(name)).getString(&text);
    return text;
}

mzComStringC runForText(const rootCommandsC& commands, const char* name, const char* result) {
    const commandT command = commands.command(mzComStringC(name));
    (void)command->Execute();
    return textResult(command, result);
}

bool nxCanLoad() {
    if (NXOpen::UI::GetUI()->AskLockStatus() == NXOpen::UI::LockStatusLocked ||
        UF_UI_cancel_uf_dialog(1) == 1) {
        MZ_CREATION_WARNING(
            KivoCadXchg::warnLevelNotMade, "Placement engine",
            KivoCadComm::translateResourceText(mzComStringC("Msg_3dExport_004"))
                    .arg(mzComStringC("NX")) +
                "\n" + KivoCadComm::translateResourceText(mzComStringC("Msg_3dExport_005")));
        return false;
    }
    return true;
}

int32_t build2dDocument(const mzComStringC& fileName) {
    m2dDocumentC document(metaObjectC::loadFromFile(fileName, 0, 1).getNodeHandle(), 1);
    NXOpen::Session::GetSession()->ApplicationSwitchImmediate(NXOpen::NXString("UG_APP_DRAFTING"));
    mzComStringC resultFile;
    nxCreation3dS options = nxCreation3dS::createForLocal();
    return createInternal2D(document, resultFile, options);
}

void load3dModel(const rootCommandsC& commands, const mzComStringC& fileName) {
    const mzComStringC environment = runForText(commands, "GetCadEnvironment", "Environment");
    const mzComStringC mode = runForText(commands, "GetExportMode", "Mode");
    const commandT handler = commands.command(mzComStringC("GetExportHandler"));
    (void)handler->SetParameter(mzComStringC("Format"), mzComVariantC(mzComStringC("META3DV2")));
    (void)handler->SetParameter(mzComStringC("SubFormat"), mzComVariantC(mzComStringC("positive")));
    (void)handler->SetParameter(mzComStringC("Mode"), mzComVariantC(mode));
    (void)handler->SetParameter(mzComStringC("Environment"), mzComVariantC(environment));
    (void)handler->Execute();
    const commandT load = commands.command(textResult(handler, "CommandName"));
    (void)load->SetParameter(mzComStringC("FileName"), mzComVariantC(fileName));
    (void)load->Execute();
}

// Puts NX's display and work parts back as they were, also when the load command fails.
class partsRestoreC {
public:
    partsRestoreC()
        : m_parts(NXOpen::Session::GetSession()->Parts()), m_work(m_parts->BaseWork()),
          m_display(m_parts->BaseDisplay()) {}
    partsRestoreC(const partsRestoreC&) = delete;
    partsRestoreC& operator=(const partsRestoreC&) = delete;
    ~partsRestoreC() {
        try {
            if (m_display != nullptr) {
                delete m_parts->SetDisplay(m_display, true, false);
            }
            if (m_work != nullptr) {
                m_parts->SetWork(m_work);
            }
        } catch (...) {
            MZ_LOG_ERROR("The display and work parts could not be put back after loading");
        }
    }

private:
    NXOpen::PartCollection* m_parts;
    NXOpen::BasePart* m_work;
    NXOpen::BasePart* m_display;
};

bool is2dDocument(const metaObjectC& root) {
    return root.hasTag(mzComStringC("FIGURE")) != 0 || root.hasTag(mzComStringC("DRAWING")) != 0;
}

// Every element of the stored selections taken as a selection and released again: the count of
// those that were selections.
int32_t takeStoredSelections(const commandT& stored) {
    mzComVariantArrayC selections;
    (void)stored->GetResult(mzComStringC("Selections")).getArray(&selections);
    int32_t taken = 0;
    for (int32_t i = 0; i < selections.count(); ++i) {
        const ProxyPtrT<KivoCadProxies::cadSelectionC> selection =
            KivoCadProxies::variantToSelection(selections[i]);
        taken += selection ? 1 : 0;
    }
    return taken;
}

void setExportMode(const rootCommandsC& commands, int32_t mode) {
    const commandT command = commands.command(mzComStringC("SetExportMode"));
    (void)command->SetParameter(mzComStringC("Mode"), mzComVariantC(mode));
    (void)command->Execute();
}

} // namespace

int32_t myAppProxy::loadKV3() {
    MZ_TRACE_FRAME("loadKV3()");
    const rootCommandsC commands;
    const commandT dialog = commands.command(mzComStringC("DisplayOpenFileDialog"));
    (void)dialog->SetParameter(mzComStringC("Title"), mzComVariantC(zTR("KV3 Datei laden")));
    (void)dialog->SetParameter(mzComStringC("Folder"), mzComVariantC(mzComStringC("")));
    (void)dialog->Execute();
    const mzComStringC fileName = textResult(dialog, "FileName");
    if (fileName.isEmpty()) {
        return 0;
    }
    const metaObjectC root = metaObjectC::loadFromFile(fileName, 1, 1);
    if (root.hasNode() == 0) {
        // Never handed on as a model: the file is said with the reason it could not be read.
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, "Creation engine",
                            mzComStringC("Failed to load '") + fileName +
                                "'. Reason: " + metaApi::lastError().message);
        return 0;
    }
    if (!nxCanLoad()) {
        return 0;
    }
    const mzComObjPtrT<nxPlacementManager> placement = nxPlacementManager::Instance();
    if (placement) {
        (void)placement->endPlaceIfOpen();
    }
    if (is2dDocument(root)) {
        return build2dDocument(fileName); // the drawing's parts stay as the build left them
    }
    const partsRestoreC restore;
    load3dModel(commands, fileName);
    return 0;
}

int32_t myAppProxy::ReplaceAsmPart() {
    MZ_TRACE_FRAME("ReplaceAsmPart()");
    const rootCommandsC commands;
    setExportMode(commands, 1);
    const commandT stored = commands.command(mzComStringC("GetStoredSelections"));
    (void)stored->Execute();
    // The catalogue keeps the selections while the mode is on; nothing more is done with them.
    const int32_t taken = takeStoredSelections(stored);
    MZ_LOG_TRACE(mzComStringC("Stored selections taken: ") + mzComStringC::number(taken));
    setExportMode(commands, 0);
    return 0;
}
