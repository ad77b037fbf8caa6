// Tests of the engine's application framework as the catalogue sees it: the information and
// application object it keeps, the signal connections in order and fired by name, the message
// interfaces forwarded to the held object, the service side's quit, its dispatch object, and
// failures that answer non-zero and write nothing.

#include "catalogueFixture.h"

#include "kivocore/kivoTestControls.h"

namespace {

using namespace catalogueTest;
using kivocat::callS;
using kivocat::variantC;
namespace testctl = kivocat::testctl;

// The message interface's layout, as an application object offers it.
struct messageIfaceI : mzIUnknown {
    // Calls go through the virtual table, so the order of these two methods after those of
    // mzIUnknown is part of the interface. Swapping them would send showWindowMessage calls to
    // showMessageBox.
    virtual uint32_t showMessageBox(const mzComStringC& text, int32_t buttons, int32_t* reply) = 0;
    virtual uint32_t showWindowMessage(const mzComStringC& text) = 0;

protected:
    // Protected, so nobody can delete through this interface; an object's life ends through
    // Release.
    ~messageIfaceI() = default;
};

// A test application object: called by name like any catalogue object, and offering the
// message interface, whose calls it counts.
class applicationC final : public kivocat::scriptObjectC, private messageIfaceI {
public:
    applicationC() : scriptObjectC(u"application") {
        // Registered under a name, which is how a fired signal reaches it. The lambda keeps this,
        // which is valid because the object itself holds the method.
        method(
            u"OnCommandLineInitialized",
            [this](callS&) {
                ++m_commandLine;
                return variantC();
            },
            0);
    }
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        // The whole name has to match, so mzIComAppMessageIfaceExt, which merely starts the same
        // way, falls through to the base class and is refused.
        if (iid.length == 0 && std::string_view(iid.name) == "mzIComAppMessageIface") {
            // The new reference is taken before the old pointer is released. If the cell already
            // held the last reference to this object, the other order would destroy it midway.
            scriptObjectC::AddRef();
            // The object contains mzIUnknown twice, once by each base. The cast picks the message
            // side, so that the caller can cast the cell's pointer back to messageIfaceI.
            mzIUnknown* old = std::exchange(out.pointer, static_cast<messageIfaceI*>(this));
            if (old != nullptr) {
                old->Release();
            }
            return 0;
        }
        return scriptObjectC::QueryInterface(iid, out);
    }
    // Overrides the method of both bases and leads them to one count, so a reference taken through
    // one interface can be released through the other.
    uint32_t AddRef() override { return scriptObjectC::AddRef(); }
    uint32_t Release() override { return scriptObjectC::Release(); }
    uint32_t showMessageBox(const mzComStringC&, int32_t, int32_t*) override { return 0; }
    uint32_t showWindowMessage(const mzComStringC&) override {
        ++m_messages;
        return 0;
    }

    // Number of OnCommandLineInitialized calls; shows that a signal really arrived.
    int m_commandLine = 0;
    int m_messages = 0;
};

// Holds one framework reference per test, taken in SetUp and returned in TearDown. The framework's
// records outlast a single test, so TearDown also resets them; otherwise checks such as initCalls
// being 1 would depend on what ran before.
class frameworkTest : public catalogueFixtureC {
protected:
    void SetUp() override {
        catalogueFixtureC::SetUp();
        m_engine = engine();
        ASSERT_NE(m_engine, nullptr);
        ASSERT_EQ(m_engine->getFramework(&m_cell), 0U);
        // Only a typed view of the pointer in m_cell. It has no reference of its own and must not
        // be released separately.
        m_framework = static_cast<mzIComFramework*>(m_cell.pointer);
    }
    void TearDown() override {
        m_cell.pointer->Release();
        // Comes after the release of the test's reference and before the base class takes down the
        // catalogue.
        kivoCoreTestAccess::symbolAs<kivoTestFrameworkResetFn>("kivoTestFrameworkReset")();
        catalogueFixtureC::TearDown();
    }
    // Makes a string handle from UTF-16 text. The caller owns it and has to give it to destroy of
    // the string service.
    static mzStringHandle textHandle(const std::u16string& units) {
        mzStringHandle handle = 0;
        (void)kivoCoreTestAccess::stringService()->fromUtf16(units.data(), int32_t(units.size()),
                                                             &handle);
        return handle;
    }
    variantC frameworkObject() {
        mzComCellS object;
        EXPECT_EQ(m_framework->getFrameworkObject(&object), 0U);
        // The variant is built while the cell still holds its reference. Releasing first could
        // leave it with a pointer to an object that is gone.
        variantC value(object.pointer);
        object.pointer->Release();
        return value;
    }

    mzIComEngine* m_engine = nullptr;
    mzComCellS m_cell;
    mzIComFramework* m_framework = nullptr;
};

TEST_F(frameworkTest, keepsTheApplicationInformationAndObject) {
    std::vector<mzStringHandle> texts;
    for (const char16_t* t : {u"vormnx", u"11.0.0 Build 194809", u"kivo", u"ifaces", u"vormnx"}) {
        texts.push_back(textHandle(t));
    }
    // Reads the stored handle in place as the string type the interface expects. The reference
    // points into texts, so the vector must not grow while one is in use.
    const auto& as = [&](size_t i) -> const mzComStringC& {
        return reinterpret_cast<const mzComStringC&>(texts[i]);
    };
    EXPECT_EQ(m_framework->setApplicationInfo(as(0), as(1), as(2), as(3), as(4)), 0U);
    EXPECT_EQ(m_framework->initApplicationDone(0), 0U);
    EXPECT_EQ(m_framework->setParentWindow(0x1234), 0U);
    // A snapshot, not a live view: it has to be fetched again after a later call to see that
    // call's effect.
    kivoFrameworkInfoS info = kivoCoreTestAccess::frameworkInfo();
    EXPECT_EQ(std::u16string(info.name), u"vormnx");
    EXPECT_EQ(std::u16string(info.version), u"11.0.0 Build 194809");
    EXPECT_EQ(std::u16string(info.product), u"kivo");
    EXPECT_EQ(std::u16string(info.group), u"ifaces");
    EXPECT_EQ(std::u16string(info.displayName), u"vormnx");
    EXPECT_EQ(info.initCalls, 1U);
    EXPECT_EQ(info.parentWindow, 0x1234U);
    // The handles were made by the string service and go back to it; the vector would free only
    // their storage.
    for (mzStringHandle& t : texts) {
        (void)kivoCoreTestAccess::stringService()->destroy(&t);
    }

    // The test owns the reference that comes with new and gives it back with Release at the end.
    auto* application = new applicationC;
    // Counted with the application already alive, which is why the last check expects one less.
    const int before = testctl::liveCount();
    EXPECT_EQ(m_framework->setApplicationObject(application, 0), 0U);
    // A plain cast to mzIUnknown would be ambiguous, as the class has two of them. The way through
    // mzIDispatch names the one the framework keeps.
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().application,
              static_cast<mzIUnknown*>(static_cast<mzIDispatch*>(application)));
    // Flag 128 lets go of the object passed, but only if it is the held one. A null pointer
    // answers 0 here and leaves the application in place.
    EXPECT_EQ(m_framework->setApplicationObject(nullptr, 128), 0U) << "not the held one";
    EXPECT_NE(kivoCoreTestAccess::frameworkInfo().application, nullptr);
    EXPECT_EQ(m_framework->setApplicationObject(application, 128), 0U);
    info = kivoCoreTestAccess::frameworkInfo();
    EXPECT_EQ(info.application, nullptr);
    EXPECT_EQ(info.applicationHolds, 1U);
    // One, although flag 128 was passed twice: the call with the null pointer did not count as
    // letting go.
    EXPECT_EQ(info.applicationLetGoes, 1U);
    EXPECT_EQ(m_framework->setApplicationObject(application, 3), 1U) << "flags it does not know";
    application->Release();
    EXPECT_EQ(testctl::liveCount(), before - 1) << "the framework let go of its reference";
}

TEST_F(frameworkTest, recordsConnectionsAndFiresThemByNameInAnyCase) {
    auto* application = new applicationC;
    ASSERT_EQ(m_framework->setApplicationObject(application, 0), 0U);
    const variantC dispatch = frameworkObject();
    const variantC app(static_cast<mzIUnknown*>(static_cast<mzIDispatch*>(application)));
    // The first handler is spelled with a small c, while the object registered
    // OnCommandLineInitialized. The call still has to arrive, which tests the lookup in any case.
    const std::pair<const char16_t*, const char16_t*> signals[] = {
        {u"commandLineInitialized()", u"OncommandLineInitialized"},
        {u"guiInitialized()", u"OnGuiInitialized"},
        {u"scriptingInitialized()", u"OnScriptingInitialized"},
        {u"applicationInitialized()", u"OnApplicationInitialized"},
        {u"applicationTerminated()", u"OnApplicationTerminated"},
    };
    for (const auto& [signal, handler] : signals) {
        const testctl::callResultS r =
            testctl::call(dispatch, u"connectsignal", {text(signal), app, text(handler)});
        EXPECT_EQ(rendered(r.result), "<i4 1>");
    }
    std::vector<std::u16string> recorded;
    // The callback is a plain function pointer, so the lambda can capture nothing and gets the
    // vector through the context argument.
    kivoCoreTestAccess::symbolAs<kivoTestFrameworkConnectionsFn>("kivoTestFrameworkConnections")(
        [](void* context, const kivoSignalConnectionS* c) {
            static_cast<std::vector<std::u16string>*>(context)->push_back(
                std::u16string(c->signal) + u" " + c->handler);
        },
        &recorded);
    // Stops the test on a wrong count, because the loop below uses the same index for signals,
    // which has five rows.
    ASSERT_EQ(recorded.size(), 5U);
    for (size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_EQ(recorded[i], std::u16string(signals[i].first) + u" " + signals[i].second);
    }

    uint32_t called = 0;
    const auto fire =
        kivoCoreTestAccess::symbolAs<kivoTestFrameworkFireSignalFn>("kivoTestFrameworkFireSignal");
    // The return value tells whether the handlers succeeded, and called tells how many there were;
    // a signal without connections could not give 1.
    EXPECT_EQ(fire(u"commandLineInitialized()", &called), 0U);
    EXPECT_EQ(called, 1U);
    EXPECT_EQ(application->m_commandLine, 1) << "reached OnCommandLineInitialized";
    // The connection was accepted although the object lacks the method, so the failure shows only
    // when the signal is fired.
    EXPECT_EQ(fire(u"guiInitialized()", &called), 1U)
        << "the test object has no OnGuiInitialized: the first failure is answered";

    EXPECT_EQ(m_framework->setApplicationObject(application, 128), 0U);
    int left = 0;
    // Counts what is left with the same listing function, this time with an int as the context.
    kivoCoreTestAccess::symbolAs<kivoTestFrameworkConnectionsFn>("kivoTestFrameworkConnections")(
        [](void* context, const kivoSignalConnectionS*) { ++*static_cast<int*>(context); }, &left);
    EXPECT_EQ(left, 0) << "letting go of the object drops its connections";
    application->Release();
}

TEST_F(frameworkTest, messageInterfacesAreThoseOfTheHeldObject) {
    mzComCellS message;
    EXPECT_EQ(m_framework->QueryInterface(mzIIDS("mzIComAppMessageIface"), message), 1U)
        << "no application object held";
    // A refused request leaves the cell null, so a caller has nothing to release.
    EXPECT_EQ(message.pointer, nullptr);
    auto* application = new applicationC;
    ASSERT_EQ(m_framework->setApplicationObject(application, 0), 0U);
    ASSERT_EQ(m_framework->QueryInterface(mzIIDS("mzIComAppMessageIface"), message), 0U);
    mzStringHandle hello = textHandle(u"hello");
    // The cast is valid because QueryInterface of applicationC hands out the messageIfaceI side of
    // the object.
    EXPECT_EQ(static_cast<messageIfaceI*>(message.pointer)
                  ->showWindowMessage(reinterpret_cast<const mzComStringC&>(hello)),
              0U);
    (void)kivoCoreTestAccess::stringService()->destroy(&hello);
    EXPECT_EQ(application->m_messages, 1);
    // This reference came from the application, through the framework, and is separate from the
    // one the framework holds.
    message.pointer->Release();
    mzComCellS extended;
    EXPECT_EQ(m_framework->QueryInterface(mzIIDS("mzIComAppMessageIfaceExt"), extended), 1U)
        << "the object does not offer it";
    EXPECT_EQ(m_framework->setApplicationObject(application, 128), 0U);
    application->Release();
}

TEST_F(frameworkTest, serviceSideAndDispatchObjectAnswerTheirCalls) {
    mzComCellS service;
    ASSERT_EQ(m_framework->QueryInterface(mzIIDS("mzIComServiceFramework"), service), 0U);
    // quit is recorded in quitCalls and returns; the test process carries on.
    EXPECT_EQ(static_cast<mzIComServiceFramework*>(service.pointer)->quit(), 0U);
    service.pointer->Release();
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().quitCalls, 1U);

    const variantC dispatch = frameworkObject();
    // Both loops come back with 0 here instead of waiting for events; quit was called before them
    // in this test.
    EXPECT_EQ(rendered(testctl::call(dispatch, u"EventLoop").result), "<i4 0>");
    EXPECT_EQ(rendered(testctl::call(dispatch, u"ServiceLoop").result), "<i4 0>");
    EXPECT_EQ(rendered(testctl::get(dispatch, u"externalConnectionCount").result), "<i4 0>");
    kivoCoreTestAccess::symbolAs<kivoTestFrameworkSetConnectionCountFn>(
        "kivoTestFrameworkSetConnectionCount")(3);
    EXPECT_EQ(rendered(testctl::get(dispatch, u"externalConnectionCount").result), "<i4 3>");
    // One argument instead of three: the call fails and does not record half a connection.
    EXPECT_NE(testctl::call(dispatch, u"connectsignal", {text(u"x()")}).status, 0U)
        << "a connection needs signal, object and handler";
}

TEST_F(frameworkTest, failedOperationsAnswerNonZeroAndWriteNothing) {
    // Takes the name of an operation and the number of its coming calls that are to fail. 1 is
    // enough where a single call follows; initApplicationDone is called twice and gets 0xFFFFFFFF.
    const auto fail =
        kivoCoreTestAccess::symbolAs<kivoTestFrameworkFailFn>("kivoTestFrameworkFail");
    EXPECT_EQ(m_engine->getFramework(nullptr), 1U) << "a null out cell";
    EXPECT_EQ(m_framework->getFrameworkObject(nullptr), 1U);

    ASSERT_TRUE(fail("getFramework", 1));
    // Shared by the next two failures, as neither may write to it. A pointer left here would also
    // be a reference nobody releases.
    mzComCellS untouched;
    EXPECT_EQ(m_engine->getFramework(&untouched), 1U);
    EXPECT_EQ(untouched.pointer, nullptr);
    ASSERT_TRUE(fail("getFrameworkObject", 1));
    EXPECT_EQ(m_framework->getFrameworkObject(&untouched), 1U);
    EXPECT_EQ(untouched.pointer, nullptr);

    mzStringHandle name = textHandle(u"changed");
    const auto& n = reinterpret_cast<const mzComStringC&>(name);
    ASSERT_TRUE(fail("setApplicationInfo", 1));
    EXPECT_EQ(m_framework->setApplicationInfo(n, n, n, n, n), 1U);
    // The counter stays at 0, so a failing call is refused before it is recorded, not undone
    // afterwards.
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().infoCalls, 0U);
    (void)kivoCoreTestAccess::stringService()->destroy(&name);
    ASSERT_TRUE(fail("initApplicationDone", 0xFFFFFFFF));
    EXPECT_EQ(m_framework->initApplicationDone(0), 1U);
    EXPECT_EQ(m_framework->initApplicationDone(0), 1U);
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().initCalls, 0U);
    ASSERT_TRUE(fail("setParentWindow", 1));
    EXPECT_EQ(m_framework->setParentWindow(7), 1U);
    // Still 0 and not 7: the refused window was not kept.
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().parentWindow, 0U);
    auto* application = new applicationC;
    ASSERT_TRUE(fail("setApplicationObject", 1));
    EXPECT_EQ(m_framework->setApplicationObject(application, 0), 1U);
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().application, nullptr);
    // The armed failure was used up by the call before, so this 1 comes from the null pointer
    // itself.
    EXPECT_EQ(m_framework->setApplicationObject(nullptr, 0), 1U) << "nothing to hold";
    application->Release();
    // An unknown name gives false. That is why the calls above are asserted: a misspelled
    // operation would otherwise arm nothing.
    EXPECT_FALSE(fail("noSuchOperation", 1));
}

} // namespace
