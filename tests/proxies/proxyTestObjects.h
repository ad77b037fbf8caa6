// Native objects of the script interfaces for the tests (each records what it was called with),
// a test interface "cadProbeC" declared as later interfaces are, the fixture that installs the
// catalogue and starts the engine, and readable views of errors and catalogue objects.
#pragma once

#include "proxies/cadAttributeC.h"
#include "proxies/cadCommandC.h"
#include "proxies/cadCommandManagerC.h"
#include "proxies/cadEventManagerC.h"
#include "proxies/cadExceptionC.h"
#include "proxies/cadScriptingRootImplT.h"

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzIDispatchC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "kivocat/ScriptObject.h"

namespace proxiesTest {

using KivoCadProxies::cadAttributeC;
using KivoCadProxies::cadCommandC;
using KivoCadProxies::cadCommandManagerC;
using KivoCadProxies::cadEventC;
using KivoCadProxies::cadEventManagerC;
using KivoCadProxies::cadExceptionC;
using KivoCadProxies::cadOptionManagerC;
using KivoCadProxies::cadScriptingRootC;
using KivoCadProxies::proxyInterfaceT;
using KivoCadProxies::textListT;

/// A native attribute named "native attribute" of class 2, type 6, holding a value.
class nativeAttributeC : public cadAttributeC {
public:
    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }
    ProxyPtrT<cadScriptingRootC> GetScriptingRoot() override { return {}; }
    mzComStringC GetObjectType() override { return mzComStringC(u"cadAttributeC"); }
    bool IsValid() override { return true; }
    mzComStringC GetName() override { return mzComStringC(u"native attribute"); }
    mzComVariantArrayC GetAttributes() override { return {}; }
    mzComVariantArrayC GetAttributesFilteredByFlags(int32_t, int32_t, int32_t) override {
        return {};
    }
    mzComVariantArrayC GetAttributesFilteredByName(mzComStringC) override { return {}; }
    ProxyPtrT<cadAttributeC> AddAttribute(mzComStringC, int32_t, int32_t, mzComVariantC,
                                          mzIDispatchC) override {
        return {};
    }
    ProxyPtrT<cadAttributeC> AddAttribute(mzComStringC, int32_t, int32_t, mzComVariantC) override {
        return {};
    }
    int32_t GetAttributeClass() override { return 2; }
    int32_t GetAttributeType() override { return 6; }
    bool IsReadOnly() override { return false; }
    mzComVariantC GetValue() override { return m_value; }
    int32_t SetValue(mzComVariantC value) override {
        m_value = value;
        return 1;
    }

    mzComVariantC m_value;
};

/// The test interface: a model object whose own rows come before its parents' ("GetName"),
/// with rows chosen by count ("Join" with 2 and 3 arguments), by kind ("Take": an int row
/// first, then a text row), one that converts ("Twice"), one that throws what the test
/// asks through the shared invoker rule ("Fail") and one that takes a native model object
/// ("NameOf").
class cadProbeC : public proxyInterfaceT<cadProbeC, nativeAttributeC> {
public:
    static const proxyClassInfo* staticClassInfo();

    mzComStringC probeName() { return mzComStringC(u"own row"); }
    mzComStringC join2(const mzComStringC&, int32_t) { return mzComStringC(u"2 arguments"); }
    mzComStringC join3(const mzComStringC&, int32_t, int32_t) {
        return mzComStringC(u"3 arguments");
    }
    mzComStringC takeInt(int32_t) { return mzComStringC(u"int"); }
    mzComStringC takeText(const mzComStringC&) { return mzComStringC(u"text"); }
    int32_t twice(int32_t value) { return 2 * value; }
    int32_t fail(int32_t which);
    /// Takes a model object in the native-only form and answers its name.
    mzComStringC nameOf(KivoCadProxies::nativeOnlyPtrT<KivoCadProxies::cadObjectC> object) {
        m_taken = object;
        return object->GetName();
    }

    ProxyPtrT<KivoCadProxies::cadObjectC> m_taken;
};

/// A native root over the root template whose pure hooks fail "Not built: " + operation.
class nativeRootC : public KivoCadProxies::cadScriptingRootImplT<cadScriptingRootC> {
protected:
#define KV_TEST_HOOK_NOT_BUILT(R, Name, PARAMS)                                                    \
    R on##Name PARAMS override {                                                                   \
        KivoCadProxies::throwRootOperationNotBuilt(#Name);                                         \
    }
    // clang-format off
    KV_TEST_HOOK_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadSelectionManagerC>, GetSelectionManager, ())
    KV_TEST_HOOK_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadOptionManagerC>, GetOptionManager, ())
    KV_TEST_HOOK_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadCommandManagerC>, GetCommandManager, ())
    KV_TEST_HOOK_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadEventManagerC>, GetEventManager, ())
    KV_TEST_HOOK_NOT_BUILT(mzComStringC, GetCadName, ())
    KV_TEST_HOOK_NOT_BUILT(int32_t, GetCadState, ())
    KV_TEST_HOOK_NOT_BUILT(bool, HasFileExtension, (int32_t))
    KV_TEST_HOOK_NOT_BUILT(mzComStringC, GetFileExtension, (int32_t))
    KV_TEST_HOOK_NOT_BUILT(bool, HasActiveDocument, ())
    KV_TEST_HOOK_NOT_BUILT(mzComStringC, GetActiveDocumentName, ())
    KV_TEST_HOOK_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadDocumentC>, GetActiveDocument, ())
    KV_TEST_HOOK_NOT_BUILT(bool, IsDocumentExisting, (mzComStringC))
    KV_TEST_HOOK_NOT_BUILT(bool, IsDocumentOpened, (mzComStringC))
    KV_TEST_HOOK_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadDocumentC>, GetDocumentByName, (mzComStringC))
    KV_TEST_HOOK_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadDocumentC>, OpenDocument,
                           (mzComStringC, KivoComApi::DictionaryObj))
    KV_TEST_HOOK_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadDocumentC>, OpenDocument, (mzComStringC))
    KV_TEST_HOOK_NOT_BUILT(int32_t, CloseDocument, (ProxyPtrT<KivoCadProxies::cadDocumentC>))
    KV_TEST_HOOK_NOT_BUILT(int32_t, CloseAllDocuments, ())
    KV_TEST_HOOK_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadWindowC>, GetActiveWindow, ())
    KV_TEST_HOOK_NOT_BUILT(mzComVariantArrayC, GetWindows, ())
    KV_TEST_HOOK_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadDocumentC>, GetDocumentByWindow,
                           (ProxyPtrT<KivoCadProxies::cadWindowC>))
    KV_TEST_HOOK_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadWindowC>, GetWindowByDocument,
                           (ProxyPtrT<KivoCadProxies::cadDocumentC>))
    KV_TEST_HOOK_NOT_BUILT(mzComVariantArrayC, GetRunningProcesses, ())
// clang-format on
#undef KV_TEST_HOOK_NOT_BUILT
};

/// A native command named m_name whose operations record their calls in m_calls.
class nativeCommandC : public cadCommandC {
public:
    explicit nativeCommandC(const char16_t* name = u"NativeCommand") : m_name(name) {}
    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }
    ProxyPtrT<cadCommandC> Clone() override { return ProxyPtrT<cadCommandC>(this); }
    int32_t Reset() override { return note("Reset"); }
    mzComStringC GetName() override { return m_name; }
    int32_t SetName(mzComStringC name) override;
    mzComVariantArrayC GetParameterNames() override { return {}; }
    int32_t AddParameterName(mzComStringC) override { return note("AddParameterName"); }
    bool HasParameter(mzComStringC) override { return false; }
    mzComVariantC GetParameter(mzComStringC) override { return {}; }
    int32_t SetParameter(mzComStringC, mzComVariantC) override { return note("SetParameter"); }
    mzComVariantArrayC GetResultNames() override { return {}; }
    int32_t AddResultName(mzComStringC) override { return note("AddResultName"); }
    bool HasResult(mzComStringC) override { return false; }
    mzComVariantC GetResult(mzComStringC) override { return {}; }
    int32_t SetResult(mzComStringC, mzComVariantC) override { return note("SetResult"); }
    int32_t MergeOptions(mzIDispatchC options) override;
    int32_t Execute() override { return note("Execute"); }

    mzComStringC m_name;
    std::vector<std::string> m_calls;

private:
    int32_t note(const char* call) {
        m_calls.push_back(call);
        return 1;
    }
};

/// A native command manager that fetches no command and records the root and command it is
/// given.
class nativeCommandManagerC : public cadCommandManagerC {
public:
    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }
    int32_t RegisterCommand(ProxyPtrT<cadScriptingRootC> root,
                            ProxyPtrT<cadCommandC> command) override;
    int32_t UnregisterCommand(ProxyPtrT<cadScriptingRootC> root,
                              ProxyPtrT<cadCommandC> command) override {
        m_root = root;
        m_command = command;
        return 2;
    }
    /// True for a name "Known"; keeps the root.
    bool HasCommand(ProxyPtrT<cadScriptingRootC> root, mzComStringC name) override {
        m_root = root;
        return name == mzComStringC(u"Known");
    }
    ProxyPtrT<cadCommandC> GetCommand(ProxyPtrT<cadScriptingRootC>, mzComStringC) override {
        return {};
    }
    textListT GetRegisteredCommandNames(ProxyPtrT<cadScriptingRootC>) override;

    ProxyPtrT<cadScriptingRootC> m_root;
    ProxyPtrT<cadCommandC> m_command;
};

/// A native event, enabled.
class nativeEventC : public cadEventC {
public:
    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }
    bool IsEnabled() override { return true; }
    int32_t Enable() override { return 1; }
    int32_t Disable() override { return 1; }
    int32_t GetCountSubscriptions() override { return 0; }
    int32_t AddSubscription(mzIDispatchC, mzComStringC) override { return 1; }
    int32_t RemoveSubscription(int32_t) override { return 1; }
};

/// A native event manager that keeps the last event it was given.
class nativeEventManagerC : public cadEventManagerC {
public:
    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }
    int32_t GetCountEvents() override { return m_event ? 1 : 0; }
    mzComVariantArrayC GetEventNames() override { return {}; }
    ProxyPtrT<cadEventC> GetEvent(mzComStringC) override { return m_event; }
    int32_t RegisterEvent(mzComStringC, ProxyPtrT<cadEventC> event) override {
        m_event = event;
        return 1;
    }
    int32_t UnregisterEvent(mzComStringC) override { return 1; }
    int32_t DisableEvent(mzComStringC) override { return 1; }
    int32_t EnableEvent(mzComStringC) override { return 1; }
    int32_t DisableAllEvents() override { return 1; }
    int32_t EnableAllEvents() override { return 1; }
    int32_t RegisterCadOptions(ProxyPtrT<cadOptionManagerC>) override { return 1; }
    int32_t UnregisterCadOptions() override { return 1; }

    ProxyPtrT<cadEventC> m_event;
};

/// An object whose every call fails without leaving an error.
mzIDispatchC newSilentFailure();

/// What a call by name gave.
struct callS {
    uint32_t m_status = 0;
    mzComVariantC m_result;
    mzComPtrT<mzIException> m_error;
};
/// object's invokeByName(name, method flags, arguments).
callS callByName(const mzIDispatchC& object, const char* name, const mzComVariantArrayC& arguments);
mzComVariantArrayC arrayOf(std::initializer_list<mzComVariantC> values);

/// "source|description" of an error, "" for none.
std::string describe(const mzComPtrT<mzIException>& error);
/// The texts of a list, in order.
std::vector<std::string> textsOf(const textListT& list);
std::string utf8(const mzComStringC& text);

/// A catalogue object as the plug-in holds it.
mzIDispatchC dispatchOf(const kivocat::objectRefC& object);
/// A new catalogue object of the object factory's builder.
mzIDispatchC built(const char16_t* builder);
/// The journal lines of the catalogue object label since the fixture's start.
std::vector<std::string> callsOf(const mzIDispatchC& object);
std::string labelOf(const mzIDispatchC& object);

/// The catalogue installed from its data folder, the classes of this folder registered and the
/// engine's server started; lines of the program's channel from level 5000 on captured.
class proxiesFixtureC : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Texts captured at exactly level.
    std::vector<std::string> linesAt(int32_t level) const;

    kivoCoreTestAccess::logLevelGuardC m_level{"quentar.codetrack", 5000};
    kivoCoreTestAccess::logCaptureC m_log;
    bool m_started = false;
};

} // namespace proxiesTest
