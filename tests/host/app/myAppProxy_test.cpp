// Tests of the application object as the catalogue reaches it: sub-objects by name in any case,
// the scripting root before and after shut-down, "Foo", the message interface into NX's
// listing window, and "Terminate" with and without modified parts.

#include "hostFixture.h"

#include "placement/nxPlacementManager.h"
#include "proxy/OnlineScriptingRoot.h"

#include "link/mzIComAppMessageIface.h"

#include "runtime/com/mzIIDS.h"

#include "kivocat/Driver.h"
#include "nxstandin/HostHooks.h"
#include "nxstandin/TestControl.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"

namespace {

using namespace hostTest;
namespace driver = kivocat::driver;

// Starts nothing in SetUp: some tests need the running interface and call start() themselves,
// while others work on a proxy they create on their own.
class myAppProxyTest : public hostFixtureC {};

TEST_F(myAppProxyTest, handsOutThePlacementManagerAndTheRootByNameInAnyCase) {
    start();
    mzIDispatchC placement;
    EXPECT_EQ(application()->getObject(mzComStringC("IFACE.PLACEMENT"), placement), 0U);
    ASSERT_TRUE(placement.isValid());
    // Both sides are brought to the common base proxyObjectC before comparing, so equality means
    // the same object was handed out and not an equivalent new one.
    EXPECT_EQ(static_cast<proxyObjectC*>(nxPlacementManager::Instance().get()),
              KivoCadProxies::nativeObject(placement));
    mzIDispatchC root;
    EXPECT_EQ(application()->getObject(mzComStringC("Iface.CadApplication"), root), 0U);
    EXPECT_EQ(
        static_cast<proxyObjectC*>(KivoCadProxies::UGNX::OnlineScriptingRoot::Instance().get()),
        KivoCadProxies::nativeObject(root));
    // As the catalogue asks, through the script methods.
    EXPECT_EQ(driver::appCall(u"GetObject", {kivocat::variantC(u"iface.placement")}).result.kind(),
              kivocat::kindE::Obj);
    const kivocat::testctl::callResultS scripted = driver::appGet(u"GetScriptingRoot");
    EXPECT_EQ(scripted.status, 0U);
    EXPECT_NE(scripted.result.object(), nullptr);
    EXPECT_EQ(driver::appCall(u"Foo").result.i4(), 42);
}

TEST_F(myAppProxyTest, givesAnEmptyRootAfterShutDownAndFooWhateverTheState) {
    start();
    // Takes a pointer of its own before the shut-down, so that the proxy can still be called
    // afterwards.
    const mzComObjPtrT<myAppProxy> app(application());
    m_lifecycle.shutdownInterface();
    mzIDispatchC root;
    // The status does not tell whether an object was found: after the shut-down it is 0 with an
    // empty root. A caller has to test the returned dispatch itself.
    EXPECT_EQ(app->getObject(mzComStringC("iface.cadapplication"), root), 0U) << "0 all the same";
    EXPECT_FALSE(root.isValid());
    EXPECT_FALSE(KivoCadProxies::variantToDispatch(app->GetScriptingRoot()).isValid());
    EXPECT_EQ(app->Foo(), 42);
    const mzComObjPtrT<myAppProxy> fresh(new myAppProxy);
    EXPECT_EQ(fresh->Foo(), 42);
}

TEST_F(myAppProxyTest, itsMessageInterfaceWritesToTheListingWindow) {
    const mzComObjPtrT<myAppProxy> app(new myAppProxy);
    mzComPtrT<mzIUnknown> cell;
    // Shows that the interface is offered under its id. The calls below go through a C++ cast
    // instead, so the pointer in the cell is not used further.
    ASSERT_EQ(app->QueryInterface(mzComIIDs::mzIComAppMessageIface, cell), 0U);
    // Steps through cadApplicationProxyC to reach the interface. The result is a plain pointer,
    // valid as long as app holds the proxy.
    auto* messages = static_cast<KivoCadComm::mzIComAppMessageIface*>(
        static_cast<KivoCadComm::cadApplicationProxyC*>(app.get()));
    EXPECT_EQ(messages->showWindowMessage(mzComStringC("first line")), 0U);
    // Starts at a value of its own, so that an untouched reply can be told from a written one. The
    // call still reports 0, so a caller must not take the reply as an answer from the user.
    int32_t reply = 7;
    EXPECT_EQ(messages->showMessageBox(mzComStringC("second line"), 3, &reply), 0U);
    EXPECT_EQ(reply, 7) << "the reply is not written";
    EXPECT_EQ(listing(), "first line\nsecond line\n");
}

// A newly made part counts as modified, which is enough to refuse. The refusal comes first because
// it must leave no exit request behind; once CloseAll has closed the part, the same call answers 1
// and requests the exit.
TEST_F(myAppProxyTest, terminateRefusesWhileAModifiedPartIsOpen) {
    const mzComObjPtrT<myAppProxy> app(new myAppProxy);
    NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->NewBaseDisplay(
        (m_setup.path() / "open.prt").string(), NXOpen::BasePart::UnitsMillimeters);
    ASSERT_TRUE(part->IsModified());
    EXPECT_EQ(app->Terminate(), 0);
    EXPECT_FALSE(nxstandin::host::exitRequested());
    EXPECT_EQ(listing(), "Terminate refused: modified parts are open\n");

    NXOpen::Session::GetSession()->Parts()->CloseAll(true);
    EXPECT_EQ(app->Terminate(), 1);
    EXPECT_TRUE(nxstandin::host::exitRequested());
}

} // namespace

namespace {

// The catalogue's weight request reaches the calculation with the part's name; a part NX has
// not loaded answers 0.
TEST_F(myAppProxyTest, theWeightRequestAnswersWhetherThePartIsLoaded) {
    start();
    // The full path serves both as the file of the new part and as the name in the request, so the
    // request finds the part NX has loaded. The answer 1 is a yes and not a weight. The name that
    // was never opened gives 0.
    const std::string file = (m_setup.path() / "weighed.prt").string();
    (void)NXOpen::Session::GetSession()->Parts()->NewBaseDisplay(
        file, NXOpen::BasePart::UnitsMillimeters);
    EXPECT_EQ(
        driver::appCall(u"ZQEMassCalc", {kivocat::variantC(kivocat::fromUtf8(file))}).result.i4(),
        1);
    EXPECT_EQ(driver::appCall(u"ZQEMassCalc", {kivocat::variantC(u"missing.prt")}).result.i4(), 0);
}

} // namespace
