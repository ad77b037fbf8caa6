// Tests of the NX window: its type and wrap, NX's main window as its place and size, the
// displayed and work parts as its document and representation, and the tables of Close and
// Activate over a live part, a closed part's tag, the session's tag and another object.

#include "proxy/model/Document.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/window/Window.h"

#include "proxies/cadWindowC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "os/osWindow.h"
#include "uf_ui.h"

#include <algorithm>
#include <string>
#include <vector>

#include "rootFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::cadDocumentWindowC;
using KivoCadProxies::cadWindowC;
using KivoCadProxies::UGNX::Window;

// A tag that is not 0 and yet names no part; the tests use it for a window that has no part of its
// own.
tag_t sessionTag() {
    return NXOpen::Session::GetSession()->Tag();
}

ProxyPtrT<cadDocumentWindowC> windowOn(tag_t tag) {
    return ProxyPtrT<cadDocumentWindowC>(new Window(tag));
}

tag_t displayedPart() {
    // With nothing displayed the answer is NULL_TAG, so a test can compare tags without a null
    // check.
    NXOpen::BasePart* display = sessionParts()->BaseDisplay();
    return display != nullptr ? display->Tag() : NULL_TAG;
}

bool isLoaded(tag_t part) {
    const std::vector<tag_t> loaded = loadedParts();
    return std::find(loaded.begin(), loaded.end(), part) != loaded.end();
}

// saved and closedPart are public because the case tables call them through a windowTest reference
// from lambdas, where protected members would be out of reach.
class windowTest : public rootFixtureC {
public:
    // A new saved part of that name (loaded).
    tag_t saved(const std::string& name) { return savedPart(name); }
    // The tag of a part that was saved and closed again.
    tag_t closedPart(const std::string& name) {
        // The tag is kept from before the close, since the part object may not be used afterwards.
        // The result is a stale tag on purpose: not 0, but no longer a loaded part.
        const tag_t part = savedPart(name);
        dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(part))->Close(true, true);
        return part;
    }

protected:
    // A saved part of that name, displayed.
    tag_t displayed(const std::string& name) {
        const tag_t part = savedPart(name);
        displayPart(part);
        return part;
    }
    static void displayPart(tag_t part) {
        // SetDisplay answers a load status that the caller owns, so it is deleted here.
        delete sessionParts()->SetDisplay(
            dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(part)), false, false);
    }
};

TEST_F(windowTest, isADocumentWindowThatScriptsGetBackAsItself) {
    const ProxyPtrT<cadDocumentWindowC> window = windowOn(sessionTag());
    EXPECT_EQ(window->GetWindowType(), KivoCadProxies::kDocumentWindowType);
    // The window goes into a variant and back, as it does on its way through a script. The pointer
    // comparison below then shows that no second wrapper was made.
    const ProxyPtrT<cadWindowC> wrapped =
        KivoCadProxies::variantToWindow(KivoCadProxies::objectToVariant(window));
    EXPECT_EQ(wrapped.get(), static_cast<cadWindowC*>(window.get())) << "the native window itself";
    EXPECT_STREQ(window->classInfo()->m_className, "Window");
    EXPECT_TRUE(window->IsValid());
    EXPECT_FALSE(windowOn(NULL_TAG)->IsValid()) << "only tag 0 is invalid";
    // thrownBy gives the exception as one text with its parts divided by bars, or "nothing" if
    // none was thrown, as the table of the Activate test shows.
    EXPECT_EQ(thrownBy([&] { (void)window->SetActiveRepresentation({}); }),
              "Proxies|Not Implemented|-1");
}

TEST_F(windowTest, placeAndSizeFollowNxsMainWindow) {
    const auto main = reinterpret_cast<osWindowHandle>(UF_UI_get_default_parent());
    // The record holds left, top, right and bottom, so the width is 810 - 10 = 800 and the height
    // 620 - 20 = 600.
    ASSERT_TRUE(osMoveWindowRecord(main, {10, 20, 810, 620}));
    const ProxyPtrT<cadDocumentWindowC> window = windowOn(sessionTag());
    EXPECT_EQ(window->GetX(), 10);
    EXPECT_EQ(window->GetY(), 20);
    EXPECT_EQ(window->GetWidth(), 800);
    EXPECT_EQ(window->GetHeight(), 600);
    // The same window object is asked again after the move, so values remembered from the first
    // reading would fail. The width is 95 - (-5) = 100, and a negative left edge is passed on as
    // it is.
    ASSERT_TRUE(osMoveWindowRecord(main, {-5, 0, 95, 50}));
    EXPECT_EQ(window->GetX(), -5) << "moved by the user";
    EXPECT_EQ(window->GetWidth(), 100);

    EXPECT_EQ(window->Raise(), 1);
    EXPECT_EQ(osGetForegroundWindow(), main);
    osRefuseForeground(true);
    EXPECT_EQ(window->Raise(), 0) << "the system refused";
    // The refusal is a switch outside the window object, so it is turned off again before the test
    // ends.
    osRefuseForeground(false);
}

TEST_F(windowTest, documentIsTheDisplayedPartOrItsRootComponent) {
    // One window serves the whole test. Its tag is the session's, so the document has to follow
    // what is displayed at the time of the call.
    const ProxyPtrT<cadDocumentWindowC> window = windowOn(sessionTag());
    EXPECT_FALSE(window->GetDocument()) << "nothing displayed";
    EXPECT_FALSE(window->GetActiveRepresentation()) << "no work part";

    // A part without components has no root component, so the document carries the tag of the part
    // itself.
    const tag_t piece = displayed("piece.prt");
    EXPECT_EQ(KivoCadProxies::UGNX::documentTag(window->GetDocument()), piece);
    const ProxyPtrT<KivoCadProxies::cadModelRepresentationC> representation =
        window->GetActiveRepresentation();
    ASSERT_TRUE(representation);
    EXPECT_NE(dynamic_cast<KivoCadProxies::UGNX::ModelRepresentation*>(representation.get()),
              nullptr);
    EXPECT_EQ(utf8(representation->GetObjectType()), "cadModelRepresentationC");

    const tag_t assembly = displayed("assembly.prt");
    NXOpen::PartLoadStatus* status = nullptr;
    (void)dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(assembly))
        ->ComponentAssembly()
        ->AddComponent(file("piece.prt"), "", "P", {0, 0, 0}, {}, -1, &status);
    delete status;
    // The root is read after the component has been added, because it is the added component that
    // gives the assembly a root.
    const NXOpen::Assemblies::Component* root =
        dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(assembly))
            ->ComponentAssembly()
            ->RootComponent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(KivoCadProxies::UGNX::documentTag(window->GetDocument()), root->Tag())
        << "an assembly's document is made on its root component";
}

TEST_F(windowTest, closeClosesTheWindowsOwnPartElseTheDisplayedOne) {
    struct caseS {
        const char* label;
        // A function and not a tag, because the session is reset at the start of each case and the
        // object has to be made after that.
        tag_t (*tagOf)(windowTest& test);
        bool ownPartClosed;
    };
    const caseS cases[] = {
        {"a live part", [](windowTest& test) { return test.saved("own.prt"); }, true},
        {"a closed part", [](windowTest& test) { return test.closedPart("gone.prt"); }, false},
        {"the session", [](windowTest&) { return sessionTag(); }, false},
    };
    for (const caseS& c : cases) {
        nxstandin::testctl::resetSession();
        // The displayed part is made first and stays displayed while tagOf makes its own, which is
        // saved but not shown. The label in the name keeps the files of the cases apart.
        const tag_t shown = displayed(std::string(c.label) + " shown.prt");
        const tag_t tag = c.tagOf(*this);
        EXPECT_EQ(windowOn(tag)->Close(), 1) << c.label;
        // Just one of the two parts is closed: the displayed part survives exactly when the
        // window's own part was the one to go.
        EXPECT_EQ(isLoaded(shown), c.ownPartClosed) << c.label;
        if (c.ownPartClosed) {
            EXPECT_FALSE(isLoaded(tag)) << c.label;
        }
        EXPECT_TRUE(loggedAt(10000, "without saving its changes")) << c.label;
    }
    nxstandin::testctl::resetSession();
    // Close answers 1 here as well, so its result does not tell whether a part was closed.
    EXPECT_EQ(windowOn(sessionTag())->Close(), 1) << "nothing displayed: nothing closed";
}

TEST_F(windowTest, activateDisplaysOnlyALivePart) {
    const char* const kNoPart =
        "Proxies|Activation of window FAILED. No parts available in the current session|-1";
    struct caseS {
        const char* label;
        tag_t (*tagOf)(windowTest& test);
        const char* thrown;
    };
    const caseS cases[] = {
        {"a live part", [](windowTest& test) { return test.saved("target.prt"); }, "nothing"},
        {"a closed part", [](windowTest& test) { return test.closedPart("gone.prt"); }, kNoPart},
        {"the session", [](windowTest&) { return sessionTag(); }, kNoPart},
        {"a body",
         [](windowTest& test) {
             // A live object that is not a part. It shows that a valid tag is not enough for
             // Activate: the object behind it has to be a part.
             return nxstandin::testctl::makeObject(test.saved("holder.prt"), 70, 0, "B");
         },
         kNoPart},
    };
    for (const caseS& c : cases) {
        nxstandin::testctl::resetSession();
        const tag_t shown = displayed(std::string(c.label) + " shown.prt");
        const tag_t tag = c.tagOf(*this);
        const ProxyPtrT<cadDocumentWindowC> window = windowOn(tag);
        const mzIDispatchC script = window->getScriptObject();
        // Recording covers Activate alone. displayed() above calls SetDisplay too, and that call
        // would make the journal check below pass or fail wrongly.
        nxstandin::testctl::recordCalls(true);
        const std::string thrown = thrownBy([&] { EXPECT_EQ(window->Activate(), 1) << c.label; });
        nxstandin::testctl::recordCalls(false);
        EXPECT_EQ(thrown, c.thrown) << c.label;
        const std::vector<std::string> calls = nxstandin::inspect::callJournal();
        const bool displayCalled =
            std::any_of(calls.begin(), calls.end(), [](const std::string& call) {
                return call.find("SetDisplay") != std::string::npos;
            });
        EXPECT_EQ(displayCalled, thrown == "nothing") << c.label << ": no non-part is displayed";
        // After a success the window's part is displayed; after a throw the part shown before is
        // still there, so a failed activation changes nothing on display.
        EXPECT_EQ(displayedPart(), thrown == "nothing" ? tag : shown) << c.label;
    }
}

} // namespace
} // namespace proxyTest
