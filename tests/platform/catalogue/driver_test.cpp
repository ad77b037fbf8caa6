// Tests of the driver: the five signals fired through the connections an application made with
// the framework, calls on the held application object, the ConvertFile request dictionary, the
// measuring object with the catalogue's callback handler, the plug-in's root and commands, and
// the dialog callback.

#include "catalogueFixture.h"

#include "kivocat/Driver.h"
#include "kivocat/StoreControl.h"
#include "kivocore/kivoTestControls.h"

namespace {

using namespace catalogueTest;
using kivocat::callS;
using kivocat::variantC;
namespace driver = kivocat::driver;
namespace testctl = kivocat::testctl;

class driverTest : public catalogueFixtureC {
protected:
    void SetUp() override {
        catalogueFixtureC::SetUp();
        m_engine = engine();
        ASSERT_NE(m_engine, nullptr);
        ASSERT_EQ(m_engine->getFramework(&m_cell), 0U);
        m_framework = static_cast<mzIComFramework*>(m_cell.pointer);
    }
    void TearDown() override {
        m_cell.pointer->Release();
        reinterpret_cast<kivoTestFrameworkResetFn>(
            kivoCoreTestAccess::symbol("kivoTestFrameworkReset"))();
        catalogueFixtureC::TearDown();
    }
    // A test application object whose handlers record what reached them, held by the framework
    // with its five signals connected as an application connects them.
    kivocat::objectRefC registerApplication() {
        kivocat::objectRefC app = kivocat::makeObject(u"application");
        for (const char16_t* handler :
             {u"OnCommandLineInitialized", u"OnGuiInitialized", u"OnScriptingInitialized",
              u"OnApplicationInitialized", u"OnApplicationTerminated"}) {
            app->method(
                handler, [](callS&) { return variantC(); }, 0);
        }
        app->getter(
            u"CadName", [](callS&) { return variantC(u"UGNX"); }, 0);
        app->method(
            u"ConvertFile",
            [](callS& c) {
                c.self.stored(u"request") = c.args[0];
                return variantC(int32_t(1));
            },
            1);
        EXPECT_EQ(m_framework->setApplicationObject(app.get(), 0), 0U);
        mzComCellS dispatch;
        EXPECT_EQ(m_framework->getFrameworkObject(&dispatch), 0U);
        const variantC framework(dispatch.pointer);
        dispatch.pointer->Release();
        const char16_t* handlers[] = {u"OncommandLineInitialized", u"OnGuiInitialized",
                                      u"OnScriptingInitialized", u"OnApplicationInitialized",
                                      u"OnApplicationTerminated"};
        for (size_t i = 0; i < std::size(driver::kSignals); ++i) {
            (void)testctl::call(framework, u"connectsignal",
                                {text(driver::kSignals[i]), variantC(app), text(handlers[i])});
        }
        return app;
    }

    mzIComEngine* m_engine = nullptr;
    mzComCellS m_cell;
    mzIComFramework* m_framework = nullptr;
};

TEST_F(driverTest, firesTheFiveSignalsAndCallsTheHeldApplication) {
    EXPECT_EQ(driver::application().object(), nullptr);
    EXPECT_EQ(errorText(driver::appGet(u"CadName")), "1 driver: no application object is held");
    const kivocat::objectRefC app = registerApplication();
    const uint64_t mark = kivocat::journal().mark();
    for (const char16_t* signal : driver::kSignals) {
        uint32_t called = 0;
        EXPECT_EQ(driver::fireSignal(signal, &called), 0U) << kivocat::toUtf8(signal);
        EXPECT_EQ(called, 1U) << kivocat::toUtf8(signal);
    }
    EXPECT_EQ(kivocat::journal().linesOfMember(u"application", u"OnCommandLineInitialized"),
              (std::vector<std::string>{"application.OncommandLineInitialized() -> <empty>"}));
    EXPECT_EQ(kivocat::journal().linesOfMember(u"driver", u"fireSignal").size(), 5U);

    EXPECT_EQ(rendered(driver::appGet(u"CadName").result), "\"UGNX\"");
    const kivocat::objectRefC request =
        driver::convertRequest(u"export", u"/a/in.kv3", u"/b/out.stp", true);
    EXPECT_EQ(rendered(driver::appCall(u"ConvertFile", {variantC(request)}).result), "<i4 1>");
    const variantC passed = app->stored(u"request");
    std::vector<std::string> read;
    for (const char16_t* key : {u"command", u"source", u"target", u"batched"}) {
        read.push_back(rendered(testctl::get(passed, u"Item", {text(key)}).result));
    }
    EXPECT_EQ(read, (std::vector<std::string>{"\"export\"", "\"/a/in.kv3\"", "\"/b/out.stp\"",
                                              "<bool 1>"}));
    const std::vector<std::string> lines = kivocat::journal().linesSince(mark);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "driver.appCall(\"ConvertFile\", <obj scripting.dictionary#1>) -> <i4 1>"),
              lines.end());
    EXPECT_EQ(m_framework->setApplicationObject(app.get(), 128), 0U);
}

TEST_F(driverTest, measuresThroughTheApplicationsMeasuringObjectWithAHandler) {
    const kivocat::objectRefC app = registerApplication();
    const kivocat::objectRefC measuring = kivocat::makeObject(u"measure");
    measuring->method(
        u"MeasureCallbackHandlerSet",
        [](callS& c) {
            // The plug-in's measuring object talks back to the handler.
            (void)testctl::call(c.args[0], u"LockUI");
            (void)testctl::call(c.args[0], u"MeasureCallbackUpdate",
                                {text(u"Distance"), text(u"12 mm")});
            (void)testctl::call(c.args[0], u"SetProperty", {text(u"unit"), text(u"mm")});
            return variantC(int32_t(1));
        },
        1);
    app->method(
        u"GetObject",
        [&measuring](callS& c) {
            return c.textArg(0) == u"iface.measure" ? variantC(measuring) : variantC();
        },
        1);
    const variantC found = driver::measureObject();
    ASSERT_TRUE(found == variantC(measuring));
    const kivocat::objectRefC handler = driver::makeMeasureHandler();
    EXPECT_EQ(
        rendered(driver::measure(found, u"MeasureCallbackHandlerSet", {variantC(handler)}).result),
        "<i4 1>");
    EXPECT_EQ(handler->stored(u"Updates").elements().size(), 2U);
    EXPECT_EQ(rendered(testctl::call(variantC(handler), u"GetProperty", {text(u"unit")}).result),
              "\"mm\"");
    EXPECT_EQ(kivocat::journal().linesOfMember(u"driver", u"measure").size(), 1U);
    EXPECT_NE(driver::measure(variantC(), u"MeasureEnd").status, 0U);
    EXPECT_EQ(m_framework->setApplicationObject(app.get(), 128), 0U);
}

// A command of the plug-in as the catalogue sees it: parameters and results by name; Execute
// copies "FileName" into the result "Environment".
kivocat::objectRefC makeTestCommand() {
    kivocat::objectRefC command = kivocat::makeObject(u"command");
    command->method(
        u"SetParameter",
        [](callS& c) {
            c.self.stored(u"parameter:" + c.textArg(0)) = c.args[1];
            return variantC(int32_t(1));
        },
        2);
    command->method(
        u"Execute",
        [](callS& c) {
            c.self.stored(u"result") = c.self.stored(u"parameter:FileName");
            return variantC(int32_t(1));
        },
        0);
    command->method(
        u"GetResultNames",
        [](callS&) { return variantC(std::vector<variantC>{text(u"Environment")}); }, 0);
    command->method(
        u"GetResult", [](callS& c) { return c.self.stored(u"result"); }, 1);
    return command;
}

TEST_F(driverTest, runsCommandsOfTheRootTheInstanceReferenceWasGiven) {
    EXPECT_EQ(driver::root().object(), nullptr);
    EXPECT_TRUE(driver::runCommand(u"GetCadEnvironment", {}).error.has_value())
        << "no root, no command";
    const kivocat::objectRefC adapter = kivocat::makeObject(u"adapter");
    const variantC ref = created("iface.cadinstanceref");
    (void)testctl::call(ref, u"SetRef", {variantC(adapter)});
    EXPECT_TRUE(driver::root() == variantC(adapter));

    const kivocat::objectRefC command = makeTestCommand();
    const driver::commandRunS run =
        driver::runCommandOn(variantC(command), {{u"FileName", text(u"part")}});
    EXPECT_FALSE(run.error.has_value());
    EXPECT_EQ(rendered(run.execute.result), "<i4 1>");
    ASSERT_EQ(run.results.size(), 1U);
    EXPECT_EQ(run.results[0].first, u"Environment");
    EXPECT_EQ(rendered(run.results[0].second), "\"part\"");
    (void)testctl::call(ref, u"SetRef", {variantC()});
    EXPECT_EQ(testctl::instanceRef().object(), nullptr);
}

TEST_F(driverTest, notifiesADialogCallback) {
    const kivocat::objectRefC callback = kivocat::makeObject(u"dialogcallback");
    callback->method(
        u"OnNotify", [](callS&) { return variantC(int32_t(1)); }, 2);
    const variantC dialog =
        testctl::call(running("iface.cadassistdlgmgr"), u"CreateDialog", {text(u"ConfirmUI")})
            .result;
    EXPECT_EQ(rendered(driver::notifyDialog(variantC(callback), dialog, variantC()).result),
              "<i4 1>");
    EXPECT_EQ(kivocat::journal().linesOfMember(u"driver", u"notifyDialog").size(), 1U);
}

} // namespace
