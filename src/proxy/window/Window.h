// KivoCadProxies::UGNX::Window, the NX main window as the catalogue's scripts see it: a
// document window over one NX tag (a part, or the session's own tag for the active window).
#pragma once

#include "proxies/getActiveScriptingRoot.h"
#include "proxy/window/cadWindowImplT.h"

#include "uf_defs.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

/// Holds its tag, never changed, and nothing else. Its place, size and raising are NX's main
/// window (the default parent NX gives); its document is the displayed part, its active
/// representation the work part. Close closes the window's own part when its tag is a live
/// part, else the displayed part (whole tree, unsaved changes discarded: the catalogue asks
/// for it; a line at 10000 names the part). Activate displays the window's part; a window whose
/// tag names no live part (the session's tag, a closed part) fails. Errors are cadExceptionC
/// {-1, "Proxies", text}. Scripts see the class "Window" (parent "cadDocumentWindowC", no rows
/// of its own). Reference counted; NX's thread.
class Window : public activeRootHookT<cadDocumentWindowImplT<cadDocumentWindowC>> {
public:
    explicit Window(tag_t tag) : m_tag(tag) {}

    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }
    /// "Window" gives the window itself; "cadDocumentWindowC", "cadWindowC" and the rest go to
    /// the interfaces.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;

    tag_t getTag() const { return m_tag; }

protected:
    bool onIsValid() override;
    int32_t onClose() override;
    int32_t onRaise() override;
    int32_t onGetX() override;
    int32_t onGetY() override;
    int32_t onGetWidth() override;
    int32_t onGetHeight() override;
    ProxyPtrT<cadDocumentC> onGetDocument() override;
    ProxyPtrT<cadModelRepresentationC> onGetActiveRepresentation() override;
    int32_t onActivate() override;

private:
    tag_t m_tag;
};

/// A new window over the tag, with one reference.
ProxyPtrT<cadWindowC> newWindow(tag_t tag);

/// Makes the registrar of the "Window" class (priority 80, once; it lives until unload).
/// Called by the module's load-time initialisation.
void makeWindowLoadObjects();

} // namespace KivoCadProxies::UGNX
