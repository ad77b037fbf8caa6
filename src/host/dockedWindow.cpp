// The docked catalogue window (see dockedWindow.h).

#include "host/dockedWindow.h"

#include "host/hostHolders.h"
#include "host/myAppProxy.h"

#include "buildercommon/nxText.h"

#include "link/cadIfaceUIC.h"
#include "link/creationWarning.h"
#include "link/globalOptionsC.h"
#include "link/linkState.h"
#include "link/typedCalls.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/com/mzComPathC.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/ResourceBarManager.h"
#include "NXOpen/UI.h"
#include "NXOpen/WindowHandle.h"

namespace {

mzComStringC tabTitle() {
    mzComStringC title;
    (void)KivoCadComm::getGlobalOptions(mzComStringC("vormnx"))
        .getOption(mzComStringC("UI"), mzComStringC("ToolbarName"), mzComVariantC(mzComStringC("")))
        .toString(&title);
    return title.compare(mzComStringC("Kivoworks"), 0) == 0 ? mzComStringC("Seamless") : title;
}

// The icon of the toolbar entry showing the title, else the default under QUENTAR_USER.
mzComStringC tabIcon(const mzComStringC& title) {
    const KivoCadComm::cadIfaceUIEntriesC toolbar =
        KivoCadComm::cadIfaceUIC(hostMenuInterface())
            .getMenuListForEnvironment(mzComStringC("toolbar"));
    for (int32_t i = 0; i < KivoCadComm::getMenuListCount(toolbar); ++i) {
        const KivoCadComm::cadIfaceUIEntryC item = KivoCadComm::getMenuListItem(toolbar, i);
        if (KivoCadComm::getMenuItemDisplayText(item).compare(title, 0) == 0) {
            const mzComStringC icon = KivoCadComm::getMenuItemExtraLargeIcon(item);
            if (!icon.isEmpty()) {
                return icon;
            }
            break;
        }
    }
    return KivoCadSystem::resolveEnvironment(mzComStringC("%QUENTAR_USER%")) +
           "/seamless_CAD_32x32.bmp";
}

// Makes the docked window of the catalogue's seamless application; false when there is none.
bool makeDockedWindow(int tab) {
    NXOpen::ResourceBarManager* bar = NXOpen::UI::GetUI()->ResourceBarManager();
    const uint64_t native = bar->GetWindowHandle(tab)->GetNativeHandle();
    mzIDispatchC window;
    if (KivoCadComm::invoke(seamlessApplication(), mzComStringC(u"createSeamlessWindow"),
                            kDispatchMethod, &window, mzComStringC(u"UGNX")) != 0 ||
        !window.isValid()) {
        return false;
    }
    dockedWindow() = window;
    mzComVariantC ignored;
    (void)KivoCadComm::invoke(window, mzComStringC(u"setParentWindowHandle"), kDispatchMethod,
                              &ignored, mzComVariantC(static_cast<int64_t>(native)));
    (void)KivoCadComm::invoke(window, mzComStringC(u"show"), kDispatchMethod, &ignored);
    bar->SetTabVisibility(tab, true);
    return true;
}

} // namespace

int32_t startSeamlessTab(myAppProxy& app) {
    MZ_TRACE_FRAME("startSeamless()");
    NXOpen::ResourceBarManager* bar = NXOpen::UI::GetUI()->ResourceBarManager();
    if (app.m_dockedWindowTab == 0) {
        const mzComStringC title = tabTitle();
        const mzComStringC icon = tabIcon(title);
        if (!mzComPathC(icon).exists()) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, title,
                                mzComStringC("Can't open ") + title + " icon file at " + icon);
        }
        app.m_dockedWindowTab = bar->Create(Str2NXStr(title), Str2NXStr(icon));
        bar->RegisterActivationCallback(
            app.m_dockedWindowTab,
            NXOpen::ResourceBarManager::ActivationCallback(&activateSeamlessTab));
    }
    bar->ActivateTab(app.m_dockedWindowTab);
    (void)activateSeamlessTab(app.m_dockedWindowTab);
    return 1;
}

int activateSeamlessTab(int tab) {
    if (tab == 0) {
        return 0;
    }
    const bool alive = seamlessApplication().isValid() &&
                       mzIDispatchC::isDispatch(mzComPtrT<mzIUnknown>(
                           static_cast<const mzIDispatchC&>(seamlessApplication())));
    if (alive && dockedWindow().isValid()) {
        return 1;
    }
    if (!alive) {
        seamlessApplication() = mzIDispatchC::createObject("seamless.application");
        if (!seamlessApplication().isValid()) {
            return 0;
        }
    }
    return makeDockedWindow(tab) ? 1 : 0;
}

void shutdownDockedWindow() {
    if (!dockedWindow().isValid()) {
        return;
    }
    mzComVariantC ignored;
    (void)KivoCadComm::invoke(dockedWindow(), mzComStringC(u"shutdown"), kDispatchMethod, &ignored);
}
