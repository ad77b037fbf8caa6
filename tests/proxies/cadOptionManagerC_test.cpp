// The option manager, its callback and options providers against the catalogue's option manager
// base: rows that reach their operations by name (InitCreationOptions after the four getters),
// the four typed creation getters all sending the string getter's name, booleans sent as integers,
// the callback taken only in its native form and consulted as that very object, meta objects
// refused before any call, and lists and providers converted in order.

#include "proxies/cadOptionCallbackVBST.h"
#include "proxies/cadOptionManagerVBST.h"
#include "proxies/cadOptionsProviderVBST.h"

#include "link/metaObjectDispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivocat/Journal.h"
#include "kivocat/ScriptObject.h"
#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadOptionCallbackC;
using KivoCadProxies::cadOptionManagerVBST;
using KivoCadProxies::cadOptionsProviderC;

namespace testctl = kivocat::testctl;

// A native callback that knows one key, "FromCad", and records the keys it is asked.
class nativeCallbackC : public cadOptionCallbackC {
public:
    // Hands out a dispatch on this instance itself, with no separate script object behind it, so
    // whoever asks through it leaves its questions in this object's m_asked.
    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }
    // The comparison is on the UTF-8 text and respects case. note() records before the comparison,
    // so a key that is turned down, such as "Other", still appears in m_asked.
    bool HasOption(mzComStringC key) override { return note("Has", key) == "FromCad"; }
    // Gives the same text for every key, because the choice of keys sits in HasOption. A caller
    // that skipped HasOption would get "cad value" for an unknown key as well.
    mzComStringC GetStringOption(mzComStringC key) override {
        note("GetString", key);
        return mzComStringC(u"cad value");
    }
    int32_t GetIntegerOption(mzComStringC key) override {
        note("GetInteger", key);
        return 7;
    }
    double GetDoubleOption(mzComStringC key) override {
        note("GetDouble", key);
        return 0.5;
    }
    bool GetBooleanOption(mzComStringC key) override {
        note("GetBoolean", key);
        return true;
    }
    // The setters answer 0 and record nothing, so a set call would not show in a comparison of
    // m_asked.
    int32_t SetStringOption(mzComStringC, mzComStringC) override { return 0; }
    int32_t SetIntegerOption(mzComStringC, int32_t) override { return 0; }
    int32_t SetDoubleOption(mzComStringC, double) override { return 0; }
    int32_t SetBooleanOption(mzComStringC, bool) override { return 0; }

    // One entry for each recorded question in the order asked, as the kind, a blank and the key,
    // for example "Has FromCad". Tests compare the whole list, so changing this form breaks them.
    std::vector<std::string> m_asked;

private:
    // Records the question and gives the key's text back, which lets HasOption record and compare
    // in one expression.
    std::string note(const char* what, const mzComStringC& key) {
        m_asked.push_back(std::string(what) + " " + utf8(key));
        return utf8(key);
    }
};

// A scripting object as the plug-in holds it.
mzIDispatchC dispatchOfValue(const kivocat::variantC& value) {
    // The inner cast is unchecked: the value must hold a scriptObjectC, as the providers made by
    // testctl do. Going through that class first lets the outer cast pick its mzIDispatch base.
    return mzIDispatchC(
        static_cast<mzIDispatch*>(static_cast<kivocat::scriptObjectC*>(value.object())));
}

// Keeps both ends of the manager under test: the wrapper the tests call and the script object
// whose journal shows what the wrapper sent. Each look at the journal through received() or
// receivedNames() uses it up, so a test sees just the calls made since its previous look.
class optionManager : public proxiesFixtureC {
protected:
    void SetUp() override {
        proxiesFixtureC::SetUp();
        m_script = built(u"iface.cadoptionmanagerbase");
        m_manager = new cadOptionManagerVBST<cadOptionManagerC>(m_script);
        // One option for each typed getter: a text, an integer, a fraction and a flag stored as
        // the number 1. The keys are in capitals so that a test can ask with other spellings.
        m_tree = testctl::treeFromText(
            u"PART(CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"TEXT\") VAL(\"abc\")) "
            u"CREAOPTSET(KEY(\"COUNT\") VAL(3)) CREAOPTSET(KEY(\"SCALE\") VAL(2.5)) "
            u"CREAOPTSET(KEY(\"FLAG\") VAL(1)))))");
        // A fatal failure here ends SetUp with m_tree at 0, and TearDown still runs afterwards,
        // which is why it checks for 0.
        ASSERT_NE(m_tree, 0U);
        m_meta = KivoCadXchg::getDispatchFromMetaObject(m_tree, 0);
        ASSERT_TRUE(m_meta.isValid());
        // Drops whatever the set-up journaled; otherwise the first received() of a test could
        // include it.
        kivocat::journal().clear();
    }
    void TearDown() override {
        // The dispatch was made from the tree, so it is let go before the tree is released.
        m_meta = mzIDispatchC();
        if (m_tree != 0) {
            testctl::releaseTree(m_tree);
        }
        proxiesFixtureC::TearDown();
    }

    // The members the manager's script object received since the last look, with arguments.
    std::vector<std::string> received() {
        std::vector<std::string> calls;
        // Journal lines have the form label, dot, member with arguments, " ->" and the result.
        // With the label "m#1", the line "m#1.GetConfigKey() -> x" has a prefix of 4 characters
        // and its arrow at 18, so 14 characters are kept: "GetConfigKey()". Cutting by the
        // prefix's length works even when the label itself contains a dot.
        const std::string prefix = labelOf(m_script) + ".";
        for (const std::string& line : callsOf(m_script)) {
            calls.push_back(line.substr(prefix.size(), line.find(" ->") - prefix.size()));
        }
        // Clears the entries of all objects, not just the manager's. A test that also needs
        // another object's calls has to read them before this.
        kivocat::journal().clear();
        return calls;
    }
    // The member names only.
    std::vector<std::string> receivedNames() {
        std::vector<std::string> names;
        for (const std::string& call : received()) {
            // Cuts before the opening bracket, so "SetConfigKey(\"vormnx\")" becomes
            // "SetConfigKey".
            names.push_back(call.substr(0, call.find('(')));
        }
        return names;
    }

    // The object behind m_manager, held separately because the journal is searched by its label
    // and because tests compare it by identity.
    mzIDispatchC m_script;
    ProxyPtrT<cadOptionManagerC> m_manager;
    // The same meta data in two forms: the native getters take this tree handle, while calls by
    // name take m_meta in a variant. 0 means that no tree was made.
    uint64_t m_tree = 0;
    mzIDispatchC m_meta;
};

TEST_F(optionManager, creationRowsReachTheirOperationsAndTheTypedGettersSendTheStringGettersName) {
    // The dispatch is on the wrapper, not on m_script, so that calls by name pass through the
    // wrapper's own rows before anything reaches the catalogue.
    const mzIDispatchC manager(m_manager.get());
    const mzComVariantC meta = KivoCadProxies::dispatchToVariant(m_meta);
    const callS init = callByName(manager, "InitCreationOptions", arrayOf({meta}));
    EXPECT_EQ(init.m_status, 0U) << describe(init.m_error);
    // This look also empties the journal, so the loop below starts with nothing left over from
    // InitCreationOptions.
    EXPECT_EQ(receivedNames(), std::vector<std::string>{"InitCreationOptions"})
        << "the 17th row reaches the 13th operation";
    struct caseS {
        const char* m_name;
        const char* m_key;
        const char* m_answer; // the row's result as the script sees it
    };
    // "text" and "Scale" differ in case from the tree's TEXT and SCALE, so the lookup has to
    // ignore case. FLAG is stored as 1 and must come back as a boolean, hence "true" and not "1".
    const caseS cases[] = {
        {"GetStringCreationOption", "text", "abc"},
        {"GetIntegerCreationOption", "COUNT", "3"},
        {"GetDoubleCreationOption", "Scale", "2.5"},
        {"GetBooleanCreationOption", "FLAG", "true"},
    };
    for (const caseS& c : cases) {
        const callS call = callByName(manager, c.m_name, arrayOf({meta, c.m_key}));
        EXPECT_EQ(call.m_status, 0U) << c.m_name << ": " << describe(call.m_error);
        mzComStringC answer;
        // The four rows answer with different kinds of value; turning each into text lets one
        // comparison serve them all.
        EXPECT_EQ(call.m_result.toString(&answer), 0U) << c.m_name;
        EXPECT_EQ(utf8(answer), c.m_answer) << c.m_name;
        // Whatever row was called, one call of the string getter must have gone out. A typed
        // getter that sent its own name would fail here even if its value were right.
        EXPECT_EQ(receivedNames(), std::vector<std::string>{"GetStringCreationOption"}) << c.m_name;
    }
    // The native forms all ask the catalogue's string getter and read its text strictly as
    // their kinds.
    EXPECT_EQ(utf8(m_manager->GetStringCreationOption(m_tree, mzComStringC(u"TEXT"))), "abc");
    EXPECT_EQ(m_manager->GetIntegerCreationOption(m_tree, mzComStringC(u"COUNT")), 3);
    EXPECT_DOUBLE_EQ(m_manager->GetDoubleCreationOption(m_tree, mzComStringC(u"SCALE")), 2.5);
    EXPECT_TRUE(m_manager->GetBooleanCreationOption(m_tree, mzComStringC(u"FLAG")));
    // TEXT holds "abc". The call still reaches the catalogue and fails only when the text is
    // converted, so it counts in the check that follows.
    EXPECT_ANY_THROW((void)m_manager->GetIntegerCreationOption(m_tree, mzComStringC(u"TEXT")))
        << "a text that spells no number is the getter's failure";
    // Five entries: the four successful reads and the one that threw. The round brackets matter,
    // as they select the constructor that repeats one text five times.
    EXPECT_EQ(receivedNames(), (std::vector<std::string>(5, "GetStringCreationOption")));
}

TEST_F(optionManager, creationRowsRefuseWhatIsNoMetaObjectBeforeAnyCall) {
    const mzIDispatchC manager(m_manager.get());
    struct caseS {
        const char* m_label;
        mzComVariantC m_value;
    };
    // Three different ways to miss: no value at all, a real object that carries no meta data, and
    // a value that is no object.
    const caseS values[] = {
        {"an empty value", mzComVariantC()},
        {"an object without a node",
         KivoCadProxies::dispatchToVariant(built(u"iface.cadcommandbase"))},
        {"a text", mzComVariantC("meta")},
    };
    const char* const rows[] = {"InitCreationOptions", "GetStringCreationOption",
                                "GetIntegerCreationOption", "GetDoubleCreationOption",
                                "GetBooleanCreationOption"};
    // Comes after the values are built, since building the command object may leave entries of its
    // own.
    kivocat::journal().clear();
    for (const caseS& value : values) {
        for (const char* row : rows) {
            // InitCreationOptions takes the meta object alone, the getters a key as well. Each row
            // gets its proper number of arguments, so the refusal can only concern parameter 1.
            const bool init = std::string(row) == "InitCreationOptions";
            const callS call = callByName(
                manager, row, init ? arrayOf({value.m_value}) : arrayOf({value.m_value, "KEY"}));
            EXPECT_EQ(call.m_status, 1U) << row << " with " << value.m_label;
            EXPECT_NE(describe(call.m_error).find("|type mismatch on parameter 1"),
                      std::string::npos)
                << row << " with " << value.m_label << ": " << describe(call.m_error);
        }
    }
    // Looks once after all 15 combinations of 3 values and 5 rows; a single call that slipped
    // through would show up.
    EXPECT_TRUE(received().empty()) << "nothing reached the catalogue";
}

TEST_F(optionManager, theCadCallbackIsTakenOnlyAsTheNativeObjectAndConsultedAsIt) {
    const mzIDispatchC manager(m_manager.get());
    // Held by the test for its whole length, so m_asked can still be read after the manager has
    // used the callback.
    const ProxyPtrT<nativeCallbackC> callback(new nativeCallbackC);
    // A valid scripting object, yet not a native callback: being an object is not enough to be
    // accepted.
    const callS script =
        callByName(manager, "SetCadCallback",
                   arrayOf({KivoCadProxies::dispatchToVariant(built(u"iface.cadcommandbase"))}));
    EXPECT_EQ(script.m_status, 1U);
    EXPECT_NE(describe(script.m_error).find("|type mismatch on parameter 1"), std::string::npos)
        << describe(script.m_error);
    EXPECT_EQ(callByName(manager, "SetCadCallback", arrayOf({mzComVariantC()})).m_status, 1U);
    EXPECT_TRUE(received().empty()) << "a refused callback is never sent";

    // The row name is in lower case on purpose, as rows are found whatever the case of the name.
    const callS native =
        callByName(manager, "setcadcallback", arrayOf({KivoCadProxies::objectToVariant(callback)}));
    ASSERT_EQ(native.m_status, 0U) << describe(native.m_error);
    // The catalogue's manager asks the callback for an option its store lacks.
    EXPECT_EQ(
        utf8(m_manager->GetStringOption(mzComStringC(u"Placement"), mzComStringC(u"FromCad"))),
        "cad value");
    // HasOption turns "Other" down, so the callback's GetInteger is never asked. The answer is
    // therefore 0 and not the 7 that GetIntegerOption would have given.
    EXPECT_EQ(m_manager->GetIntegerOption(mzComStringC(u"Placement"), mzComStringC(u"Other")), 0);
    EXPECT_EQ(callback->m_asked,
              (std::vector<std::string>{"Has FromCad", "GetString FromCad", "Has Other"}))
        << "the catalogue consulted that very object";
}

TEST_F(optionManager, booleansTravelAsIntegersAndAnswersAreReadStrictly) {
    EXPECT_EQ(m_manager->SetConfigKey(mzComStringC(u"vormnx")), 1);
    EXPECT_EQ(m_manager->SetBooleanOption(mzComStringC(u"S"), mzComStringC(u"On"), true), 1);
    EXPECT_EQ(m_manager->SetBooleanOption(mzComStringC(u"S"), mzComStringC(u"Off"), false), 1);
    // The journal shows texts in quotes and 32-bit integers as <i4 n>, so a flag sent as a boolean
    // would not match these lines.
    EXPECT_EQ(received(), (std::vector<std::string>{"SetConfigKey(\"vormnx\")",
                                                    "SetBooleanOption(\"S\", \"On\", <i4 1>)",
                                                    "SetBooleanOption(\"S\", \"Off\", <i4 0>)"}));
    EXPECT_TRUE(m_manager->GetBooleanOption(mzComStringC(u"S"), mzComStringC(u"On")));
    EXPECT_EQ(utf8(m_manager->GetConfigKey()), "vormnx");
    // Plants a text as the catalogue's answer to this member, which the integer getter must refuse
    // and not turn into a number.
    testctl::answer(u"iface.cadoptionmanagerbase", u"GetIntegerOption", kivocat::variantC(u"x"));
    try {
        (void)m_manager->GetIntegerOption(mzComStringC(u"S"), mzComStringC(u"On"));
        ADD_FAILURE() << "a text read as an integer";
    } catch (const mzComPtrT<mzIException>& error) {
        EXPECT_EQ(describe(error), "Typeconversion|Error convert return value in method "
                                   "'GetIntegerOption'");
    }
}

TEST_F(optionManager, collectionsAndProvidersKeepTheirOrderAndAnEmptyProviderIsNull) {
    const mzComStringC section(u"Placement");
    // The planted answers are used one per call: the empty list first, then the three texts. They
    // are out of alphabetical order, so a getter that sorted them would be noticed.
    testctl::answerSequence(
        u"iface.cadoptionmanagerbase", u"GetOptionCollection",
        {kivocat::variantC(std::vector<kivocat::variantC>{}),
         kivocat::variantC(std::vector<kivocat::variantC>{
             kivocat::variantC(u"c"), kivocat::variantC(u"a"), kivocat::variantC(u"b")})});
    EXPECT_TRUE(textsOf(m_manager->GetOptionCollection(section, mzComStringC(u"K"))).empty());
    EXPECT_EQ(textsOf(m_manager->GetOptionCollection(section, mzComStringC(u"K"))),
              (std::vector<std::string>{"c", "a", "b"}));

    // Nothing is registered yet, so the list is empty and a search by key gives a null pointer.
    EXPECT_TRUE(m_manager->GetOptionsProviders().isEmpty());
    EXPECT_FALSE(m_manager->GetOptionsProvider(mzComStringC(u"Second")))
        << "an answer without an object, no error";
    const mzIDispatchC first = dispatchOfValue(testctl::makeOptionsProvider(u"First"));
    const mzIDispatchC second = dispatchOfValue(testctl::makeOptionsProvider(u"Second"));
    const mzIDispatchC manager(m_manager.get());
    for (const mzIDispatchC& provider : {first, second}) {
        const callS call = callByName(manager, "RegisterOptionsProvider",
                                      arrayOf({KivoCadProxies::dispatchToVariant(provider)}));
        EXPECT_EQ(call.m_status, 0U) << describe(call.m_error);
    }
    const cadOptionManagerC::providerListT providers = m_manager->GetOptionsProviders();
    // Fatal when it fails, because at(0) and at(1) below need both entries.
    ASSERT_EQ(providers.count(), 2U);
    // The wrappers are compared through their script objects, which shows that the registered
    // objects themselves come back, in the order of registration.
    EXPECT_EQ(providers.at(0)->getScriptObject().get(), first.get());
    EXPECT_EQ(providers.at(1)->getScriptObject().get(), second.get());
    // Asked as "second" although the provider's key is "Second": the search ignores case, and the
    // provider keeps its own spelling.
    const ProxyPtrT<cadOptionsProviderC> found =
        m_manager->GetOptionsProvider(mzComStringC(u"second"));
    ASSERT_TRUE(found);
    EXPECT_EQ(utf8(found->GetSectionKey()), "Second");
    const callS listed = callByName(manager, "GetOptionsProviders", arrayOf({}));
    mzComVariantArrayC array;
    ASSERT_EQ(listed.m_result.getArray(&array), 0U);
    EXPECT_EQ(array.count(), 2);
    // Takes the wrapper that the search returned, not the dispatch that was registered; one
    // provider of the two remains.
    EXPECT_EQ(m_manager->UnregisterOptionsProvider(found), 1);
    EXPECT_EQ(m_manager->GetOptionsProviders().count(), 1U);
}

TEST_F(optionManager, withoutAScriptObjectEveryCallFailsAsACallOnNothing) {
    // Building a wrapper on an empty dispatch succeeds. The error comes with the first call that
    // has to be sent.
    const ProxyPtrT<cadOptionManagerC> unbound(
        new cadOptionManagerVBST<cadOptionManagerC>(mzIDispatchC()));
    try {
        (void)unbound->GetConfigKey();
        ADD_FAILURE() << "no error";
    } catch (const mzComPtrT<mzIException>& error) {
        EXPECT_EQ(describe(error), "Invoke|Call on NULL object");
    }
    // An empty value converts to a null pointer without throwing, so callers have to test the
    // result.
    EXPECT_FALSE(KivoCadProxies::variantToOptionManager(mzComVariantC()));
    // The conversion goes by the script object behind the value: two distinct wrappers result,
    // both on m_script.
    const ProxyPtrT<cadOptionManagerC> native =
        KivoCadProxies::variantToOptionManager(KivoCadProxies::objectToVariant(m_manager));
    EXPECT_NE(native.get(), m_manager.get()) << "a wrapper's script object is wrapped anew";
    EXPECT_EQ(native->getScriptObject().get(), m_script.get());
}

// ---- the callback and the provider wrappers ---------------------------------------------------

using optionCallbackWrapper = proxiesFixtureC;

TEST_F(optionCallbackWrapper, booleanAnswersAreIntegersOrBooleansAndNeverTexts) {
    kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.callback"));
    // Answers the integer 1 for the key "int" and the text "yes" for any other key, so one method
    // serves both the accepted and the refused case.
    script->method(
        u"GetBooleanOption",
        [](kivocat::callS& c) {
            return c.textArg(0) == u"int" ? kivocat::variantC(int32_t(1))
                                          : kivocat::variantC(u"yes");
        },
        1);
    script->method(
        u"SetBooleanOption", [](kivocat::callS&) { return kivocat::variantC(int32_t(1)); }, 2);
    const ProxyPtrT<cadOptionCallbackC> callback =
        KivoCadProxies::wrapScriptObject<cadOptionCallbackC>(dispatchOf(script));
    ASSERT_TRUE(callback);
    EXPECT_TRUE(callback->GetBooleanOption(mzComStringC(u"int")));
    try {
        (void)callback->GetBooleanOption(mzComStringC(u"text"));
        ADD_FAILURE() << "a text read as a boolean";
    } catch (const mzComPtrT<mzIException>& error) {
        // rfind with position 0 tests only how the text begins; the rest of the message is left
        // open.
        EXPECT_EQ(describe(error).rfind("Typeconversion|", 0), 0U) << describe(error);
    }
    EXPECT_EQ(callback->SetBooleanOption(mzComStringC(u"k"), true), 1);
    const std::vector<std::string> calls = callsOf(dispatchOf(script));
    // Fatal when it fails, since back() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(calls.back().find("SetBooleanOption(\"k\", <i4 1>)"), std::string::npos)
        << calls.back();
}

using optionsProviderWrapper = proxiesFixtureC;

TEST_F(optionsProviderWrapper, forwardsFlagsAsIntegersNamesInOrderAndRefusesMissingMetaData) {
    const mzIDispatchC script = dispatchOfValue(testctl::makeOptionsProvider(u"Placement"));
    const ProxyPtrT<cadOptionsProviderC> provider =
        KivoCadProxies::variantToOptionsProvider(KivoCadProxies::dispatchToVariant(script));
    ASSERT_TRUE(provider);
    // A provider without options answers with an empty list and no error.
    EXPECT_TRUE(provider->GetOptionNames().isEmpty());
    EXPECT_EQ(provider->AddBooleanOption(mzComStringC(u"Zeta"), false, mzComStringC(u"a"),
                                         mzComStringC(u"b"), mzComStringC(u"c")),
              1);
    // "Alpha" was not added before, so setting a value is enough to make the name appear in the
    // list checked below.
    EXPECT_EQ(provider->SetIntegerOption(mzComStringC(u"Alpha"), 4), 1);
    // A script's 2 reaches SetBooleanOption as true, which the wrapper sends as 1.
    const callS byName = callByName(mzIDispatchC(provider.get()), "SetBooleanOption",
                                    arrayOf({"Mid", mzComVariantC(2)}));
    EXPECT_EQ(byName.m_status, 0U) << describe(byName.m_error);
    // The order is that of first use. Sorted names would read Alpha, Mid, Zeta.
    EXPECT_EQ(textsOf(provider->GetOptionNames()),
              (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
    std::vector<std::string> sent;
    for (const std::string& line : callsOf(script)) {
        // Matches both AddBooleanOption and SetBooleanOption and leaves out the integer and name
        // calls.
        if (line.find("BooleanOption(") != std::string::npos) {
            // Keeps what lies between the first dot and the arrow, so it needs a label without a
            // dot. In "p.SetX() -> 1" the dot is at 1 and the arrow at 8, which gives 6 characters
            // from position 2: "SetX()".
            sent.push_back(line.substr(line.find('.') + 1, line.find(" ->") - line.find('.') - 1));
        }
    }
    EXPECT_EQ(sent,
              (std::vector<std::string>{"AddBooleanOption(\"Zeta\", <i4 0>, \"a\", \"b\", \"c\")",
                                        "SetBooleanOption(\"Mid\", <i4 1>)"}));
    EXPECT_TRUE(provider->GetOptionMetaData(mzComStringC(u"Zeta")).isValid());
    // From here on the method answers with an empty value. That is an error for meta data, whereas
    // the manager's GetOptionsProvider turns such an answer into null.
    testctl::answer(u"cadoptionsprovider", u"GetOptionMetaData", kivocat::variantC());
    try {
        (void)provider->GetOptionMetaData(mzComStringC(u"Zeta"));
        ADD_FAILURE() << "an answer without an object";
    } catch (const mzComPtrT<mzIException>& error) {
        EXPECT_EQ(describe(error),
                  "Typeconversion|Error convert return value in method 'GetOptionMetaData'");
    }
}

// A provider's flags are read by the strict boolean getter: a boolean answers, an integer (which
// an option callback may answer) is the conversion error of the method; a flag set through the
// wrapper (sent as 1) reads back as true.
TEST_F(optionsProviderWrapper, readsHasOptionAndBooleanOptionAsBooleansOnly) {
    const mzIDispatchC script = dispatchOfValue(testctl::makeOptionsProvider(u"Placement"));
    const ProxyPtrT<cadOptionsProviderC> provider =
        KivoCadProxies::variantToOptionsProvider(KivoCadProxies::dispatchToVariant(script));
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider->SetBooleanOption(mzComStringC(u"On"), true), 1);
    EXPECT_TRUE(provider->HasOption(mzComStringC(u"On")));
    EXPECT_TRUE(provider->GetBooleanOption(mzComStringC(u"On")));
    // "Off" was never set, so this is the answer for an unknown key, given without an error.
    EXPECT_FALSE(provider->HasOption(mzComStringC(u"Off")));

    // One getter in three forms: the label for messages and the expected error text, the UTF-16
    // name for planting answers, and the member pointer for the call itself.
    struct caseS {
        std::string label;
        const char16_t* method;
        bool (cadOptionsProviderC::*read)(mzComStringC);
    };
    const caseS cases[] = {
        {"HasOption", u"HasOption", &cadOptionsProviderC::HasOption},
        {"GetBooleanOption", u"GetBooleanOption", &cadOptionsProviderC::GetBooleanOption},
    };
    for (const caseS& c : cases) {
        const std::string& label = c.label;
        testctl::answer(u"cadoptionsprovider", c.method, kivocat::variantC::ofBool(true));
        EXPECT_TRUE(((*provider).*c.read)(mzComStringC(u"On"))) << label;
        // Replaces the boolean planted just before. The same getter that accepted true must now
        // refuse 1, although both could stand for a set flag.
        testctl::answer(u"cadoptionsprovider", c.method, kivocat::variantC(int32_t(1)));
        try {
            (void)((*provider).*c.read)(mzComStringC(u"On"));
            ADD_FAILURE() << label << ": an integer read as a boolean";
        } catch (const mzComPtrT<mzIException>& error) {
            EXPECT_EQ(describe(error),
                      "Typeconversion|Error convert return value in method '" + label + "'")
                << label;
        }
    }
}

} // namespace
} // namespace proxiesTest
