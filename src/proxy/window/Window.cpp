// The NX window (see Window.h): NX's main window, the displayed and work parts, closing and
// activating the window's part.

#include "proxy/window/Window.h"

#include "proxy/model/Document.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/nxModelObjects.h"

#include "runtime/com/windowUtilities.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/proxyAutoRegisterT.h"
#include "runtime/com/proxyMethodStubT.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "os/osWindow.h"
#include "uf_ui.h"

#include <memory>

namespace KivoCadProxies::UGNX {

namespace {

// The representation of the work part: whatever part its tag leads to.
constexpr int32_t kWholePart = -1;

// NX's session; cadExceptionC with text when there is none.
NXOpen::Session* sessionOrFail(const char16_t* text) {
    NXOpen::Session* session = NXOpen::Session::GetSession();
    // The test lets callers use the result without a null check of their own; the text is theirs,
    // so the error names the operation that failed.
    if (session == nullptr) {
        throw cadExceptionC(mzComStringC(text));
    }
    return session;
}

// The rectangle of NX's main window; cadExceptionC when NX gives none.
osRectS mainWindowRect() {
    const auto window = reinterpret_cast<osWindowHandle>(UF_UI_get_default_parent());
    osRectS rect;
    // The handle is tested first, so no rectangle is asked for without a window, and rect is read
    // only after the call has filled it.
    if (window == 0 || !osGetWindowRect(window, &rect)) {
        throw cadExceptionC(mzComStringC(u"Retrieval of window placement FAILED. NX shows no "
                                         u"main window"));
    }
    return rect;
}

// The part Close closes: the window's own part when its tag is one, else the displayed part.
NXOpen::BasePart* windowPartToClose(NXOpen::Session& session, tag_t tag) {
    // The window's own part wins even while another part is displayed. The fallback can be null
    // when nothing is displayed, which onClose tests for.
    if (NXOpen::BasePart* own = livePart(tag)) {
        return own;
    }
    return session.Parts()->BaseDisplay();
}

} // namespace

const proxyClassInfo* Window::staticClassInfo() {
    // The table holds only its end entry, so the class lists no methods of its own. Being static,
    // it stays in place as long as the record built from it.
    static const proxyMethodEntry kMethods[] = {
        proxyMethodEnd(),
    };
    static const proxyClassInfo record =
        proxyClassRecord("Window", proxyParents<cadDocumentWindowC>(), kMethods);
    return &record;
}

uint32_t Window::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    // Only the class's own identity is answered here, with 0 for success; any other identity goes
    // on to the base, whose status is returned unchanged.
    if (iid == proxyClassIdentity<Window>()) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return activeRootHookT::QueryInterface(iid, out);
}

// Looks at the tag alone and does not ask NX, so true does not mean that the part is still open;
// onClose and onActivate look the part up themselves.
bool Window::onIsValid() {
    return KV_TRACED_HOOK("onIsValid()", m_tag != NULL_TAG);
}

int32_t Window::onClose() {
    return tracedHookT(MZ_TRACE_SITE, "onClose()", [this] {
        NXOpen::Session* session = sessionOrFail(
            u"Closing of window FAILED. Window proxy is invalid or CAD-System is blocked");
        NXOpen::BasePart* part = windowPartToClose(*session, m_tag);
        // With no part to close the call still answers 1; only a missing session is reported as a
        // failure here.
        if (part != nullptr) {
            // The path is read before the close, because the part object must not be used once the
            // part is closed.
            MZ_LOG_INFO(mzComStringC("Closing the window's part without saving its changes: ") +
                        fullPathOf(part));
            part->Close(true, true);
        }
        return int32_t{1};
    });
}

// Raises NX's main window whatever part this proxy stands for, and leaves the displayed part as it
// is. A failure is the answer 0, not an exception as in the position and size getters.
int32_t Window::onRaise() {
    const auto window = reinterpret_cast<osWindowHandle>(UF_UI_get_default_parent());
    return KivoCadWin::setApplicationForegroundWindow(window) ? 1 : 0;
}

int32_t Window::onGetX() {
    return mainWindowRect().left;
}

int32_t Window::onGetY() {
    return mainWindowRect().top;
}

int32_t Window::onGetWidth() {
    // One read serves both edges, so they belong to the same moment: left 100 and right 1380 give
    // 1280. A position asked for separately is a new read and may differ if the window moved.
    const osRectS rect = mainWindowRect();
    return rect.right - rect.left;
}

int32_t Window::onGetHeight() {
    const osRectS rect = mainWindowRect();
    return rect.bottom - rect.top;
}

ProxyPtrT<cadDocumentC> Window::onGetDocument() {
    return tracedHookT(MZ_TRACE_SITE, "onGetDocument()", [] {
        NXOpen::Part* display = NXOpen::Session::GetSession()->Parts()->Display();
        if (display == nullptr) {
            return ProxyPtrT<cadDocumentC>();
        }
        // A part without components has no root component, so its own tag is used; for an assembly
        // the document is made over the root occurrence instead. The displayed part decides, not
        // m_tag.
        NXOpen::Assemblies::Component* root = display->ComponentAssembly()->RootComponent();
        return newDocument(root != nullptr ? root->Tag() : display->Tag());
    });
}

ProxyPtrT<cadModelRepresentationC> Window::onGetActiveRepresentation() {
    return tracedHookT(MZ_TRACE_SITE, "onGetActiveRepresentation()", [] {
        NXOpen::Session* session = sessionOrFail(
            u"Activation of window FAILED. Window proxy is invalid or CAD-System is blocked");
        // The work part can differ from the displayed part that onGetDocument uses, as when a
        // component is edited within its assembly.
        NXOpen::BasePart* work = session->Parts()->BaseWork();
        if (work == nullptr) {
            return ProxyPtrT<cadModelRepresentationC>();
        }
        return ProxyPtrT<cadModelRepresentationC>(new ModelRepresentation(work->Tag(), kWholePart));
    });
}

// Only a live part is displayed: the session's tag, a closed part or any other object is
// refused before NX is asked.
int32_t Window::onActivate() {
    return tracedHookT(MZ_TRACE_SITE, "onActivate()", [this] {
        NXOpen::Session* session = sessionOrFail(
            u"Activation of window FAILED. Window proxy is invalid or CAD-System is blocked");
        NXOpen::BasePart* part = livePart(m_tag);
        if (part == nullptr) {
            throw cadExceptionC(mzComStringC(
                u"Activation of window FAILED. No parts available in the current session"));
        }
        // The load status belongs to the caller and is freed when the lambda ends. Its content is
        // not read, so load problems it lists do not change the answer 1.
        const std::unique_ptr<NXOpen::PartLoadStatus> status(
            session->Parts()->SetDisplay(part, true, false));
        return int32_t{1};
    });
}

ProxyPtrT<cadWindowC> newWindow(tag_t tag) {
    return ProxyPtrT<cadWindowC>(new Window(tag));
}

void makeWindowLoadObjects() {
    // The registrar is constructed on the first call and stays until the program ends; further
    // calls register nothing again.
    static const proxyAutoRegisterT<Window> registrar;
    (void)registrar;
}

} // namespace KivoCadProxies::UGNX
