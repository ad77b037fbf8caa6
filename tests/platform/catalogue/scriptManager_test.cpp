// Tests of the script manager, the attribute utilities, the remote CAD connection and the data
// manager: modules loaded through one manager found through another, package loads through the
// native interface, and the recording answers of the others with the driver's deliveries.

#include "catalogueFixture.h"

#include "internal/coreBridge.h"
#include "internal/scriptManager.h"
#include "kivocat/Driver.h"
#include "kivocat/StoreControl.h"

namespace {

using namespace catalogueTest;
using kivocat::callS;
using kivocat::variantC;
namespace driver = kivocat::driver;
namespace testctl = kivocat::testctl;

using scriptManagerTest = catalogueFixtureC;

// Fetches the module collection of one manager, so that the test can compare what two managers
// see.
variantC modulesOf(const variantC& manager) {
    return testctl::get(manager, u"Modules").result;
}

TEST_F(scriptManagerTest, aModuleLoadedThroughOneManagerIsFoundThroughAnother) {
    const variantC modules = modulesOf(created("qtrtools.scriptmanager"));
    EXPECT_EQ(
        rendered(testctl::call(modules, u"Load", {text(u"/setup/place.vbs"), text(u"Placement")})
                     .result),
        "<i4 1>");
    // A second manager, created separately, sees the module that the first one loaded. It is
    // loaded as "Placement" and found as "placement", so names match without case here too.
    const variantC other = modulesOf(created("qtrtools.scriptmanager"));
    const variantC module = testctl::get(other, u"Item", {text(u"placement")}).result;
    // A missing module comes back as an empty value, so the kind is checked before the result is
    // used as an object.
    ASSERT_EQ(module.kind(), kivocat::kindE::Obj);
    EXPECT_EQ(rendered(testctl::get(module, u"Name").result), "\"Placement\"");
    EXPECT_EQ(rendered(testctl::call(other, u"Item", {text(u"Other")}).result), "<empty>");
    EXPECT_EQ(testctl::scriptModules(), (std::vector<std::u16string>{u"Placement"}));
    // Replaces the answer of Load for the collection class. The scripted 0 stands in for the load
    // itself, so "Failing" never joins the list and one module remains.
    testctl::answer(u"scriptmodules", u"Load", variantC(int32_t(0)));
    EXPECT_EQ(rendered(testctl::call(other, u"Load", {text(u"x"), text(u"Failing")}).result),
              "<i4 0>");
    EXPECT_EQ(testctl::scriptModules().size(), 1U) << "a scripted failure loads nothing";
}

TEST_F(scriptManagerTest, packagesLoadThroughTheNativeInterface) {
    const variantC manager = created("qtrtools.scriptmanager");
    mzComCellS native;
    // Asks the script object for its native interface. The reference received here belongs to the
    // test and is given back by the Release below.
    ASSERT_EQ(manager.object()->QueryInterface(mzIIDS("mzScriptMgrExtI"), native), 0U);
    // The test owns both texts. They have to stay alive during the load and are freed afterwards.
    mzStringHandle package = kivocat::internal::makeText(u"package.cadproxy.core");
    mzStringHandle options = kivocat::internal::makeText(u"");
    mzComCellS first;
    mzComCellS second;
    // The raw text handles are viewed as the string class the interface expects. They are passed
    // by const reference, so no ownership changes hands in the cast.
    EXPECT_EQ(static_cast<mzScriptMgrExtI*>(native.pointer)
                  ->loadPackage(0, *reinterpret_cast<const mzComStringC*>(&package),
                                *reinterpret_cast<const mzComStringC*>(&options), first, second),
              0U);
    // The call succeeds without handing out an object in the first cell, so there is nothing to
    // release for it.
    EXPECT_EQ(first.pointer, nullptr);
    native.pointer->Release();
    kivocat::internal::freeText(&package);
    kivocat::internal::freeText(&options);
    const std::vector<testctl::packageLoadS> loads = testctl::packageLoads();
    // Two elements of this one record are read below, so the test ends here if the load was not
    // recorded.
    ASSERT_EQ(loads.size(), 1U);
    EXPECT_EQ(loads[0].package, u"package.cadproxy.core");
    EXPECT_EQ(loads[0].options, u"");
}

TEST_F(scriptManagerTest, attributeListsAreEmptyUnlessScripted) {
    const variantC utils = running("iface.cadattributeutils");
    // The model argument just has to be some object, so a matrix will do.
    const variantC model = created("qtrtools.matrix4x4");
    // GetAttributesFiltered appears twice because it accepts three as well as four arguments, and
    // both forms have to answer.
    const std::pair<const char16_t*, std::vector<variantC>> calls[] = {
        {u"GetAttributes", {model}},
        {u"GetAttributesFiltered", {model, variantC(int32_t(1)), variantC(int32_t(2))}},
        {u"GetAttributesFiltered",
         {model, variantC(int32_t(1)), variantC(int32_t(2)), variantC(int32_t(3))}},
        {u"GetAttributesByNameFilteredRecursive",
         {model, text(u"Mass"), variantC(int32_t(1)), variantC(int32_t(2))}},
        {u"GetModelRepresentationAttributesCombined",
         {model, variantC(int32_t(1)), variantC(int32_t(2))}},
    };
    // The argument count is part of the failure text, since the member name alone would not tell
    // the two filtered forms apart.
    for (const auto& [member, args] : calls) {
        EXPECT_EQ(rendered(testctl::call(utils, member, args).result), "<arr 0>")
            << kivocat::toUtf8(member) << " with " << args.size();
    }
    // The empty list is the answer to a well-formed call. Without the model argument the call
    // fails.
    EXPECT_NE(testctl::call(utils, u"GetAttributes", {}).status, 0U);
}

TEST_F(scriptManagerTest, theRemoteConnectionDeliversItemsToItsOwnersHandlers) {
    const variantC connection = created("qtrtools.remotecadconn");
    const kivocat::objectRefC owner = kivocat::makeObject(u"owner");
    std::vector<std::u16string> handled;
    // One recording handler is registered under three names, each taking the delivered item. The
    // called name is what gets logged, so the log shows which delivery reached which method.
    for (const char16_t* handler : {u"InsertHandler", u"CancelHandler", u"UpdateHandler"}) {
        owner->method(
            handler,
            [&handled](callS& c) {
                handled.emplace_back(c.member);
                return variantC(int32_t(1));
            },
            1);
    }
    (void)testctl::put(connection, u"insertHandler", text(u"InsertHandler"));
    (void)testctl::put(connection, u"cancelHandler", text(u"CancelHandler"));
    (void)testctl::put(connection, u"Owner", variantC(owner));
    // Registering answers 1, while the count of servers stays at 0 unless a test scripts it
    // otherwise.
    EXPECT_EQ(rendered(testctl::call(connection, u"Register", {variantC(int32_t(4))}).result),
              "<i4 1>");
    EXPECT_EQ(rendered(testctl::call(connection, u"ServerCount").result), "<i4 0>");
    // The options are kept as a collection object, so an entry added through this reference is
    // counted through it as well.
    const variantC options = testctl::get(connection, u"Options").result;
    (void)testctl::call(options, u"add", {text(u"units"), text(u"mm")});
    EXPECT_EQ(rendered(testctl::get(options, u"Count").result), "<i4 1>");

    const kivocat::objectRefC item = driver::makeRemoteItem();
    // The driver plays the remote side. The insert and cancel handler names were put on the
    // connection above, whereas the update is delivered to "UpdateHandler" without a put in this
    // test.
    EXPECT_EQ(driver::remoteInsert(connection, variantC(item)).status, 0U);
    EXPECT_EQ(driver::remoteCancel(connection, variantC(item)).status, 0U);
    EXPECT_EQ(driver::remoteUpdate(connection, variantC(item)).status, 0U);
    EXPECT_EQ(handled,
              (std::vector<std::u16string>{u"InsertHandler", u"CancelHandler", u"UpdateHandler"}));
    EXPECT_EQ(rendered(testctl::call(variantC(item), u"Export",
                                     {text(u"/tmp/x.stp"), text(u"a"), text(u"b")})
                           .result),
              "<i4 1>");
    // A fresh connection does not share the owner set on the first one, and the delivery fails
    // instead of being dropped silently.
    EXPECT_NE(driver::remoteInsert(created("qtrtools.remotecadconn"), variantC(item)).status, 0U)
        << "a connection without owner delivers nothing";
}

TEST_F(scriptManagerTest, theDataManagerAnswersOneEverywhere) {
    // The same checks run on the object found as running and on one newly created, so both ways of
    // reaching the application offer the same members.
    for (const variantC& ledgerion :
         {running("Ledgerion.application"), created("Ledgerion.application")}) {
        const variantC window = testctl::get(ledgerion, u"MainWindow").result;
        EXPECT_EQ(rendered(testctl::call(window, u"RaiseWindow").result), "<i4 1>");
        const variantC document = testctl::get(ledgerion, u"ActiveDocument").result;
        EXPECT_EQ(
            rendered(
                testctl::call(document, u"Export", {text(u"a"), text(u"b"), text(u"c")}).result),
            "<i4 1>");
        // The identifier is passed as text and no such project exists in the test. The call still
        // answers 1, as a recorded call with a fixed answer.
        EXPECT_EQ(
            rendered(testctl::call(ledgerion, u"OpenProjectFileByMident", {text(u"4711")}).result),
            "<i4 1>");
    }
}

} // namespace
