// Tests of the application object base as the catalogue calls it: its script methods by name
// (handlers, CAD name and version, engine objects by name), its message interface, its part
// among the server-state observers and its registration with the proxy factory.

#include "link/cadApplicationProxyC.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzIIDS.h"
#include "runtime/com/proxyAutoRegisterT.h"
#include "runtime/com/proxyFactoryC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"

namespace {

using KivoCadComm::cadApplicationProxyC;
using KivoCadComm::mzIComAppMessageIface;

// The smallest application object: it names its CAD system and overrides one handler.
class testApplicationC final : public cadApplicationProxyC {
public:
    uint32_t getCadName(mzComStringC& out) override {
        out = mzComStringC("TestCad");
        return 0;
    }
    uint32_t getCadVersion(mzComStringC& out) override {
        out = mzComStringC("7.1");
        return 0;
    }
    // The answer 42 differs from the 0 of the other handlers, which lets the table below tell this
    // override from the base's answer.
    int32_t OnApplicationInitialized() override { return 42; }
};

// No raw pointer is kept here, so the returned handle is what holds the new object. The cast names
// the base through which it is handed over; code that needs the object back must cast through
// proxyObjectC again.
mzIDispatchC newApplication() {
    return mzIDispatchC(static_cast<proxyObjectC*>(new testApplicationC));
}

// What a call by name answered: its code and the result as text ("<object>", "<empty>").
struct answerS {
    int32_t code;
    std::string value;
    // EXPECT_EQ compares code and text together through this operator and prints a mismatch with
    // the stream operator below.
    bool operator==(const answerS&) const = default;
};

// Tries the kinds in a fixed order: empty, object, then text. A result that holds an object type
// with a null pointer reads as "<no object>", which keeps a lookup that found nothing apart from a
// method that returned nothing.
std::string valueText(const mzComVariantC& value) {
    if (value.isEmpty()) {
        return "<empty>";
    }
    mzComPtrT<mzIUnknown> object;
    if (value.getObject(&object) == 0) {
        return object.isValid() ? "<object>" : "<no object>";
    }
    mzComStringC text;
    return value.getString(&text) == 0 ? text.toUtf8() : "<other>";
}

std::ostream& operator<<(std::ostream& out, const answerS& answer) {
    return out << answer.code << " " << answer.value;
}

// Calls one member by name and folds the outcome into a comparable pair. A nonzero code returns at
// once with an empty text, so the result of a failed call is never read.
answerS call(const mzIDispatchC& target, const char* name, uint32_t flags,
             const mzComVariantArrayC& arguments = mzComVariantArrayC()) {
    mzComVariantC result;
    const int32_t code =
        mzIDispatchC::invokeByName(target, mzComStringC(name), flags, arguments, result);
    if (code != 0) {
        return {code, ""};
    }
    // An integer result reads as its decimal text.
    int32_t number = 0;
    // Integers are tried first, so the handler's 42 becomes "42"; a version such as "7.1" has to
    // be refused here to reach valueText as text.
    if (result.getInt(&number) == 0) {
        return {code, std::to_string(number)};
    }
    return {code, valueText(result)};
}

// Wraps one text as the argument list of a call that takes a single argument.
mzComVariantArrayC oneText(const char* text) {
    mzComVariantArrayC arguments;
    mzComVariantC value;
    value.setString(mzComStringC(text));
    appendArgument(arguments, value);
    return arguments;
}

// The engine running for the test's length (objects by name need it).
class cadApplicationProxyCTest : public testing::Test {
protected:
    void SetUp() override {
        (void)mzComStartEngine(0);
        // A fatal failure here skips the test body, while TearDown still runs.
        ASSERT_TRUE(kivoCoreTestAccess::engineStats().running) << "the stand-in engine runs";
    }
    void TearDown() override {
        // Repeats the stop until it answers 0, and gives up after 100 calls so that an engine that
        // keeps answering otherwise cannot hang the run.
        for (int i = 0; i < 100 && mzComStopEngine() != 0; ++i) {
        }
    }
};

// CadName stands in the table twice: read as a property it gives "TestCad", called as a method it
// gives code 4, the same code as for a name that is no script method. The flags therefore take
// part in finding a member, not only its name.
TEST_F(cadApplicationProxyCTest, theCatalogueCallsItsMethodsByName) {
    const mzIDispatchC application = newApplication();
    struct caseS {
        const char* name;
        uint32_t flags;
        answerS expected;
    };
    // clang-format off
    const caseS cases[] = {
        {"OnApplicationInitialized", kProxyCall, {0, "42"}},  // the derived class's answer
        {"OnGuiInitialized",         kProxyCall, {0, "0"}},
        {"OnScriptingInitialized",   kProxyCall, {0, "0"}},
        {"OnCommandLineInitialized", kProxyCall, {0, "0"}},
        {"OncommandLineInitialized", kProxyCall, {0, "0"}},   // names match ignoring case
        {"OnApplicationTerminated",  kProxyCall, {0, "0"}},
        {"CadName",                  kProxyGet,  {0, "TestCad"}},
        {"CadVersion",               kProxyGet,  {0, "7.1"}},
        {"CadName",                  kProxyCall, {4, ""}},    // a property, not a method
        {"EventLoop",                kProxyCall, {4, ""}},    // no such script method
    };
    // clang-format on
    for (const caseS& c : cases) {
        EXPECT_EQ(call(application, c.name, c.flags), c.expected) << c.name << " " << c.flags;
    }
}

TEST_F(cadApplicationProxyCTest, getObjectAndCreateObjectGiveEngineObjectsOrAnEmptyObject) {
    const mzIDispatchC application = newApplication();
    const mzIDispatchC named = newApplication();
    int32_t cookie = 0;
    // The lookups below depend on this registration, so a failure ends the test. The cookie is
    // what the later revocation needs.
    ASSERT_EQ(registerRunningObject(named.get(), "iface.linktest", 0, &cookie), 0U);
    struct caseS {
        const char* method;
        const char* argument;
        answerS expected;
    };
    // clang-format off
    const caseS cases[] = {
        {"GetObject",    "iface.linktest",    {0, "<object>"}},
        {"GetObject",    "iface.nobody",      {0, "<no object>"}}, // no script error
        {"CreateObject", "KIVOTEST.Dispatch", {0, "<object>"}},
        {"CreateObject", "no.such.class",     {0, "<no object>"}},
    };
    // clang-format on
    for (const caseS& c : cases) {
        EXPECT_EQ(call(application, c.method, kProxyCall, oneText(c.argument)), c.expected)
            << c.method << " " << c.argument;
        // Checked after each call, since a lookup that finds nothing must answer code 0 with a
        // null object and leave no exception behind.
        EXPECT_FALSE(mzIDispatchC::lastException().isValid()) << c.method << " " << c.argument;
    }
    // The table sees only that some object came back. This second call keeps the result so that
    // its pointer can be compared with the registered object.
    mzComVariantC result;
    ASSERT_EQ(mzIDispatchC::invokeByName(application, mzComStringC("GetObject"), kProxyCall,
                                         oneText("iface.linktest"), result),
              0);
    mzComPtrT<mzIUnknown> found;
    ASSERT_EQ(result.getObject(&found), 0U);
    EXPECT_EQ(mzIDispatchC(found).get(), named.get()) << "the object registered under the name";
    EXPECT_EQ(revokeRunningObject(cookie), 0U);

    // The direct method is stricter than the script call: once the name is revoked it answers 1
    // and leaves out empty, where the same situation by name gives code 0 with a null object.
    auto* base = static_cast<testApplicationC*>(static_cast<proxyObjectC*>(application.get()));
    mzIDispatchC out;
    EXPECT_EQ(base->getObject(mzComStringC("iface.linktest"), out), 1U) << "revoked";
    EXPECT_FALSE(out.isValid());
    EXPECT_EQ(base->createObject(mzComStringC("KIVOTEST.Dispatch"), out), 0U);
    EXPECT_TRUE(out.isValid());
}

TEST_F(cadApplicationProxyCTest, answersItsMessageInterfaceAndLeavesTheExtendedOneToItsBase) {
    auto* object = new testApplicationC;
    const mzIDispatchC application(static_cast<proxyObjectC*>(object));
    mzComPtrT<mzIUnknown> message;
    ASSERT_EQ(application->QueryInterface(mzComIIDs::mzIComAppMessageIface, message), 0U);
    ASSERT_TRUE(message.isValid());
    // The query hands the interface out as mzIUnknown, so it is cast down before use. The next
    // check compares it with the object's own base of that type, since a pointer to another base
    // would make calls through it go wrong.
    auto* face = static_cast<mzIComAppMessageIface*>(message.get());
    EXPECT_EQ(face, static_cast<mzIComAppMessageIface*>(object));
    // The value -7 is no answer of the method, so finding it again proves that a message box that
    // is not shown leaves the reply untouched.
    int32_t reply = -7;
    EXPECT_EQ(face->showMessageBox(mzComStringC("Hello"), 0, &reply), 1U) << "not shown";
    EXPECT_EQ(reply, -7);
    EXPECT_EQ(face->showWindowMessage(mzComStringC("Hello")), 1U) << "not shown";

    // The interface's own operations reach the object: its answer for mzIDispatch is the
    // object, and its counts are the object's.
    mzComPtrT<mzIUnknown> dispatch;
    ASSERT_EQ(face->QueryInterface(mzComIIDs::mzIDispatch, dispatch), 0U);
    // The object contains mzIUnknown through mzIDispatch and again through the message interface,
    // so the cast has to name the mzIDispatch path. Identity holds only for that one pointer.
    EXPECT_EQ(dispatch.get(), static_cast<mzIUnknown*>(static_cast<mzIDispatch*>(object)));
    // Both interfaces must work on one counter. If this call answers 3, the application's AddRef
    // gives 4, its Release 3 and the interface's Release 2, which leaves the count where it was
    // before.
    const uint32_t counted = face->AddRef();
    EXPECT_EQ(application->AddRef(), counted + 1);
    EXPECT_EQ(application->Release(), counted);
    EXPECT_EQ(face->Release(), counted - 1);

    mzComPtrT<mzIUnknown> extended;
    // The failed query answers 1 and must leave the pointer empty, so that a caller cannot use a
    // stale one.
    EXPECT_EQ(application->QueryInterface(mzComIIDs::mzIComAppMessageIfaceExt, extended), 1U);
    EXPECT_FALSE(extended.isValid());
}

TEST(cadApplicationProxyC, isAnObserverOfPriorityZeroForItsLifeAndTracesIt) {
    kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 5000);
    kivoCoreTestAccess::logCaptureC capture;
    auto* object = new testApplicationC;
    const mzComServerStateEventC* observer = object;
    EXPECT_EQ(observer->priority(), 0);
    {
        // The handle has its own block so that its release, the last one, happens before the
        // checks below. Those expect the object to be unlinked and its closing line to be in the
        // capture. The two direct calls inside must write nothing, as only the lines for its
        // making and its end are expected.
        const mzIDispatchC application(static_cast<proxyObjectC*>(object));
        EXPECT_TRUE(mzComServerStateEventC::isLinked(observer, serverStateList()));
        EXPECT_EQ(object->serverInit(), 0U);
        EXPECT_EQ(object->serverDone(), 0U);
    }
    EXPECT_FALSE(mzComServerStateEventC::isLinked(observer, serverStateList()))
        << "the last release destroyed it";
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{"INIT CADAPPLICATIONPROXYC", "DONE CADAPPLICATIONPROXYC"}));
}

TEST(cadApplicationProxyC, itsRecordIsTheParentOfDerivedRecordsAndItsRegistrarRegistersIt) {
    const proxyClassInfo* record = cadApplicationProxyC::staticClassInfo();
    EXPECT_STREQ(record->m_className, "cadApplicationProxyC");
    // The parent list ends with a null pointer, so it must exist before its elements are read:
    // proxyObjectC first, then the end mark.
    ASSERT_NE(record->m_parents, nullptr);
    EXPECT_EQ(record->m_parents[0], proxyObjectC::staticClassInfo());
    EXPECT_EQ(record->m_parents[1], nullptr);
    EXPECT_EQ(record->m_alias, nullptr);
    EXPECT_EQ(record->m_creator, nullptr) << "only derived classes are made";

    // Starts from a fresh factory, so that a class registered earlier cannot satisfy the check for
    // the name.
    proxyFactoryC::destroySingleton();
    {
        const proxyAutoRegisterT<cadApplicationProxyC> registrar;
        EXPECT_EQ(registrar.priority(), 80);
        // Making the registrar registers nothing yet; the class becomes known when the server
        // start reaches the registrar as an observer.
        EXPECT_FALSE(proxyFactoryC::instance()->hasClass(mzComStringC("cadApplicationProxyC")));
        serverStartAll(serverStateList());
        EXPECT_TRUE(proxyFactoryC::instance()->hasClass(mzComStringC("cadApplicationProxyC")));
        serverStopAll(serverStateList());
    }
    // Drops the factory again so that the class registered here does not carry over into later
    // tests.
    proxyFactoryC::destroySingleton();
}

} // namespace
