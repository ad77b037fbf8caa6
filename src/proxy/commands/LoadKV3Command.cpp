// The command "LoadKV3" (see LoadKV3Command.h): the run's guard (NX's lock and the suspended
// "ModelSaved" event), the branch by root keyword, the export-history entry, the results and
// the display put back.

#include "proxy/commands/LoadKV3Command.h"

#include "proxy/commands/internal/commandSupport.h"

#include "proxies/getActiveScriptingRoot.h"
#include "proxy/model/Document.h"
#include "proxy/model/ModelRepresentation.h"

#include "buildercommon/nxText.h"
#include "geomcore/build3d.h"
#include "geomcore/featurelib/featLib.h"
#include "geomcore/parametric/buildnxparam.h"

#include "link/creationWarning.h"
#include "link/messageDisplay.h"
#include "link/metaObjectDispatch.h"
#include "link/resourceText.h"

#include "model/doc/pShellDocBaseC.h"
#include "model/doc/pShellHeaderC.h"
#include "model/m3d/m3dDocumentC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "proxies/cadCommandManagerC.h"
#include "proxies/cadDocumentC.h"
#include "proxies/cadEventC.h"
#include "proxies/cadEventManagerC.h"
#include "proxies/cadModelDefinitionC.h"

#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/proxyExecuteExceptionC.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf_assem.h"
#include "uf_disp.h"
#include "uf_part.h"
#include "uf_ui.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace KivoCadProxies::UGNX {

namespace {

constexpr const char16_t* kModelSaved = u"ModelSaved";
// UF_UI_lock_ug_access's answer when the lock is set.
constexpr int kLockSet = 5;

cadExceptionC loadError(const char* key) {
    return cadExceptionC(-1, mzComStringC(u"NX"),
                         KivoCadComm::translateResourceText(mzComStringC(key)));
}

// NX's lock and the suspended event for one run; both undone when the run leaves.
class loadGuardC {
public:
    loadGuardC() {
        if (UF_UI_lock_ug_access(1) != kLockSet) {
            (void)UF_UI_set_status(zTR("NX kann nicht gesperrt werden").toUtf8().c_str());
            throw cadExceptionC(-1, mzComStringC(u"NX"),
                                KivoCadComm::translateResourceText(mzComStringC("Msg_3dExport_004"))
                                    .arg(mzComStringC(u"NX")));
        }
        try {
            suspendEvent();
        } catch (...) {
            (void)UF_UI_unlock_ug_access(1);
            throw;
        }
    }
    loadGuardC(const loadGuardC&) = delete;
    loadGuardC& operator=(const loadGuardC&) = delete;
    ~loadGuardC() {
        (void)UF_UI_unlock_ug_access(1);
        if (!m_wasEnabled) {
            return;
        }
        try {
            (void)m_events->EnableEvent(mzComStringC(kModelSaved));
        } catch (...) {
            MZ_LOG_ERROR("LoadKV3: the ModelSaved event could not be enabled again");
        }
    }

private:
    // No event manager, or none with the event: nothing to suspend.
    void suspendEvent() {
        const ProxyPtrT<cadScriptingRootC> root = getActiveScriptingRoot();
        m_events = root ? root->GetEventManager() : ProxyPtrT<cadEventManagerC>();
        if (!m_events) {
            return;
        }
        const ProxyPtrT<cadEventC> event = m_events->GetEvent(mzComStringC(kModelSaved));
        const bool enabled = event && event->IsEnabled();
        (void)m_events->DisableEvent(mzComStringC(kModelSaved));
        m_wasEnabled = enabled;
    }

    ProxyPtrT<cadEventManagerC> m_events;
    bool m_wasEnabled = false;
};

// The name the export history shows for the loaded tree.
mzComStringC historyName(const metaObjectC& tree, bool checkout) {
    if (checkout) {
        pShellHeaderC header(tree.getNodeHandle(), 0);
        return header.getDocument().getCadIdent();
    }
    mDocumentC document(tree.getNodeHandle(), 0);
    return document.getName(-1);
}

// The catalogue's "AddExportHistoryEntry" over the tree; a catalogue without the command gets a
// creation warning and the load goes on.
void addExportHistoryEntry(const metaObjectC& tree, bool checkout) {
    const mzComStringC name = historyName(tree, checkout);
    const ProxyPtrT<cadScriptingRootC> root = getActiveScriptingRoot();
    const ProxyPtrT<cadCommandManagerC> manager =
        root ? root->GetCommandManager() : ProxyPtrT<cadCommandManagerC>();
    const ProxyPtrT<cadCommandC> entry =
        manager ? manager->GetCommand(root, mzComStringC(u"AddExportHistoryEntry"))
                : ProxyPtrT<cadCommandC>();
    if (!entry) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Proxy engine",
                            mzComStringC("The catalogue has no command AddExportHistoryEntry; ") +
                                "no export-history entry for '" + name + "'");
        return;
    }
    (void)entry->SetParameter(mzComStringC(u"Name"), mzComVariantC(name));
    (void)entry->SetParameter(mzComStringC(u"DisplayName"), mzComVariantC(name));
    (void)entry->SetParameter(
        mzComStringC(u"MetaDocument"),
        dispatchToVariant(KivoCadXchg::getDispatchFromMetaObject(tree.getNodeHandle(), 0)));
    (void)entry->Execute();
}

// What the branch by keyword left: the part (0 for none) and the answer; ended when the feature
// library finished the run.
struct loadOutcomeS {
    tag_t m_part = NULL_TAG;
    uint32_t m_answer = 0;
    bool m_ended = false;
};

loadOutcomeS insertUserDefinedFeature(const metaObjectC& tree, const mzComStringC& fileName) {
    addExportHistoryEntry(tree, true);
    if (!std::filesystem::exists(std::filesystem::path(fileName.toUtf8()))) {
        return {};
    }
    featLib library{mzComPathC(fileName)};
    const int32_t inserted = library.startFeatLib();
    if (inserted < 2) {
        return {NULL_TAG, static_cast<uint32_t>(inserted), true};
    }
    return {};
}

loadOutcomeS buildPartFamily(metaObjectC& tree) {
    nxCreation3dS state = nxCreation3dS::createForLocal();
    (void)nxParametricDocument::Create(state, tree);
    const tag_t part = UF_PART_ask_part_tag(state.out.lastPartFileName.toUtf8().c_str());
    (void)UF_DISP_set_display(1);
    (void)UF_DISP_regenerate_display();
    return {part, part != NULL_TAG ? 1U : 0U, false};
}

loadOutcomeS loadNegative(m3dDocumentC& document, const metaObjectC& tree) {
    const tag_t work = UF_ASSEM_ask_work_part();
    if (work == NULL_TAG) {
        throw loadError("Msg_3dExport_006");
    }
    if (tree.hasTag(mzComStringC(u"PART")) != 0) {
        (void)document.applyPartItemAlternates();
    }
    return {work, 1, false};
}

loadOutcomeS build3dPart(const metaObjectC& tree) {
    addExportHistoryEntry(tree, false);
    m3dDocumentC document(tree.getNodeHandle(), 0);
    if (document.isNegative()) {
        return loadNegative(document, tree);
    }
    nxCreation3dS state = nxCreation3dS::createForLocal();
    mzComStringC partName;
    // A build that throws passes its error on with its own text (the command's error mapping
    // takes it); one that answers 0 (the catalogue refused to set its options up) is shown.
    const int32_t built = createInternal3D(document, partName, state);
    if (built == 0) {
        (void)KivoCadComm::displayMessage(state.out.errorText);
        return {};
    }
    const tag_t part = UF_PART_ask_part_tag(partName.toUtf8().c_str());
    return {part, part != NULL_TAG ? 1U : 0U, false};
}

loadOutcomeS loadByKeyword(metaObjectC& tree, const mzComStringC& fileName) {
    if (tree.hasTag(mzComStringC(u"CHECKINOUT")) != 0) {
        return insertUserDefinedFeature(tree, fileName);
    }
    if (tree.hasTag(mzComStringC(u"FIGURE")) != 0 || tree.hasTag(mzComStringC(u"DRAWING")) != 0) {
        return {NULL_TAG, 1, false};
    }
    if (tree.hasTag(mzComStringC(u"PDOC")) != 0) {
        return buildPartFamily(tree);
    }
    return build3dPart(tree);
}

// NX's display part and work component when the run began.
struct sessionPartsS {
    NXOpen::Assemblies::Component* m_workComponent = nullptr;
    NXOpen::BasePart* m_display = nullptr;
};

sessionPartsS currentSessionParts() {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    return {parts->WorkComponent(), parts->BaseDisplay()};
}

// Outside the assemblies application the part in force before the run is shown again.
void restoreSession(tag_t part, const sessionPartsS& before) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    auto* built = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(part));
    if (built == nullptr || built == before.m_display) {
        return;
    }
    if (before.m_display != nullptr && assembliesToggleState() == 0) {
        delete parts->SetActiveDisplay(before.m_display, 0, 0);
        built->Undisplay();
        parts->SetWorkComponent(before.m_workComponent, 1, 1);
    }
    NXOpen::Session* session = NXOpen::Session::GetSession();
    if (std::string(session->ApplicationName().GetText()) == "UG_APP_DRAFTING") {
        session->ApplicationSwitchImmediate(NXOpen::NXString("UG_APP_MODELING"));
    }
}

metaObjectC loadTree(const mzComStringC& fileName) {
    metaObjectC tree = metaObjectC::loadFromFile(fileName, 1, 1);
    if (tree.hasNode() == 0) {
        const metaTreeLastErrorC error = metaApi::lastError();
        throw cadExceptionC(
            -1, mzComStringC(u"NX"),
            KivoCadComm::translateResourceText(mzComStringC("Msg_3dExport_001")) + " '" + fileName +
                "' (" + mzComStringC::number(static_cast<int32_t>(error.line)) + ":" +
                mzComStringC::number(static_cast<int32_t>(error.column)) + "): " + error.message);
    }
    return tree;
}

using resultSetterT = std::function<void(const char16_t*, const mzComVariantC&)>;

void setPartResults(const resultSetterT& setResult, const metaObjectC& tree, tag_t part) {
    setResult(u"MetaDocument",
              dispatchToVariant(KivoCadXchg::getDispatchFromMetaObject(tree.getNodeHandle(), 1)));
    if (part == NULL_TAG) {
        for (const char16_t* name : {u"CadDocument", u"CadDocumentFileName", u"CadModelDefinition",
                                     u"CadModelDefinitionName", u"CadModelRepresentation",
                                     u"CadModelRepresentationName"}) {
            const bool isName = std::u16string_view(name).ends_with(u"Name");
            setResult(name, isName ? mzComVariantC(mzComStringC()) : mzComVariantC());
        }
        return;
    }
    const ProxyPtrT<cadModelRepresentationC> representation(new ModelRepresentation(part, -1));
    const ProxyPtrT<cadModelDefinitionC> owner = representation->GetOwner();
    const ProxyPtrT<cadDocumentC> document = newDocument(part);
    setResult(u"CadDocument", objectToVariant(document));
    setResult(u"CadDocumentFileName", mzComVariantC(document->GetFileName()));
    setResult(u"CadModelDefinition", objectToVariant(owner));
    setResult(u"CadModelDefinitionName", mzComVariantC(owner ? owner->GetName() : mzComStringC()));
    setResult(u"CadModelRepresentation", objectToVariant(representation));
    setResult(u"CadModelRepresentationName", mzComVariantC(representation->GetName()));
}

// Steps from loading to the results: NX's errors carry NX's code, other errors but the model's
// and the scripts' own become "Msg_3dExport_001".
loadOutcomeS loadAndReport(const resultSetterT& setResult, const mzComStringC& fileName) {
    try {
        metaObjectC tree = loadTree(fileName);
        const loadOutcomeS outcome = loadByKeyword(tree, fileName);
        if (!outcome.m_ended) {
            setPartResults(setResult, tree, outcome.m_part);
        }
        return outcome;
    } catch (const cadExceptionC&) {
        throw;
    } catch (const NXOpen::NXException& error) {
        throw cadExceptionC(error.ErrorCode(), mzComStringC(u"NXOpen"),
                            mzComStringC::fromUtf8(error.Message()));
    } catch (const mzComPtrT<mzIException>&) {
        throw;
    } catch (const proxyExceptionBaseC&) {
        throw;
    } catch (...) {
        throw loadError("Msg_3dExport_001");
    }
}

} // namespace

LoadKV3Command::LoadKV3Command()
    : Command(u"LoadKV3", {u"FileName"},
              {u"MetaDocument", u"CadDocument", u"CadDocumentFileName", u"CadModelDefinition",
               u"CadModelDefinitionName", u"CadModelRepresentation",
               u"CadModelRepresentationName"}) {}

ProxyPtrT<cadCommandC> LoadKV3Command::onClone() {
    return newCommand<LoadKV3Command>();
}

uint32_t LoadKV3Command::onExecute() {
    return KV_TRACED_HOOK("onExecute()", runLoad());
}

uint32_t LoadKV3Command::runLoad() {
    const loadGuardC guard;
    const mzComStringC fileName = textParameter(u"FileName");
    const resultSetterT setResult = [this](const char16_t* name, const mzComVariantC& value) {
        this->setResult(name, value);
    };
    // NX's errors of asking for and putting back the session's parts are NX's, as those of the
    // load itself.
    try {
        const sessionPartsS before = currentSessionParts();
        const loadOutcomeS outcome = loadAndReport(setResult, fileName);
        if (!outcome.m_ended) {
            restoreSession(outcome.m_part, before);
        }
        return outcome.m_answer;
    } catch (const NXOpen::NXException& error) {
        throw cadExceptionC(error.ErrorCode(), mzComStringC(u"NXOpen"),
                            mzComStringC::fromUtf8(error.Message()));
    }
}

} // namespace KivoCadProxies::UGNX
