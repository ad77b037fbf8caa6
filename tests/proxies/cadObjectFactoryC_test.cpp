// The object factory and its builders: the service's Build with answers that hold no object, the
// builder wrapper's strict Build, the catalogue's spellings of the in-process calls, the builder
// names in the catalogue's order, and the rows chosen by count (the root-taking overloads reach
// their own script methods, a native builder is handed on itself).

#include "proxies/cadObjectBuilderVBST.h"
#include "proxies/cadObjectFactoryVBSC.h"
#include "proxies/cadScriptingRootImplT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frameTestObjects.h"
#include "kivocat/Journal.h"
#include "kivocat/ScriptObject.h"
#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadObjectBuilderC;
using KivoCadProxies::cadObjectFactoryC;
using KivoCadProxies::cadObjectFactoryVBSC;

using objectFactory = proxiesFixtureC;

// A native builder that builds nothing.
class nativeBuilderC : public cadObjectBuilderC {
public:
    // The builder answers itself as its script object, with no wrapper in between; the row test
    // needs that identity to compare pointers.
    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }
    mzIDispatchC Build() override { return {}; }
};

// A native factory that records the operation each row reached.
class recordingFactoryC : public cadObjectFactoryC {
public:
    // Handing out the object itself lets callByName drive the overrides below from the script
    // side, through whatever picks the row for an argument count.
    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }
    // The text depends on whether the root arrived: an empty root is noted as "RegisterBuilder(-,
    // name, b)", so a row that loses its root fails the comparison even though it reached the
    // right overload.
    int32_t RegisterBuilder(ProxyPtrT<cadScriptingRootC> root, mzComStringC,
                            ProxyPtrT<cadObjectBuilderC> builder) override {
        return note(root ? "RegisterBuilder(root, name, builder)" : "RegisterBuilder(-, name, b)",
                    builder);
    }
    int32_t RegisterBuilder(mzComStringC, ProxyPtrT<cadObjectBuilderC> builder) override {
        return note("RegisterBuilder(name, builder)", builder);
    }
    // Operations without a builder pass an empty one to note, which overwrites m_builder; a
    // builder recorded earlier does not survive this call.
    int32_t UnregisterBuilder(ProxyPtrT<cadScriptingRootC>, mzComStringC) override {
        return note("UnregisterBuilder(root, name)", {});
    }
    int32_t UnregisterBuilder(mzComStringC) override { return note("UnregisterBuilder(name)", {}); }
    // The empty list is enough here, since the row test reads the status and the noted text, not
    // the names.
    textListT GetBuilderNames(ProxyPtrT<cadScriptingRootC>) override {
        (void)note("GetBuilderNames(root)", {});
        return {};
    }
    textListT GetBuilderNames() override {
        (void)note("GetBuilderNames()", {});
        return {};
    }
    mzIDispatchC Build(mzComStringC) override { return noted("Build"); }
    mzIDispatchC CreateInProcessObject(mzComStringC) override {
        return noted("CreateInProcessObject");
    }
    mzIDispatchC GetInProcessObject(mzComStringC) override { return noted("GetInProcessObject"); }

    // One text per operation reached, in call order. The row test clears it before each call, so a
    // row that reached two operations, or none, shows up as a different list.
    std::vector<std::string> m_calls;
    // The builder given to the last operation that went through note. As an owning pointer it
    // keeps a wrapper made for the call alive after the call has returned.
    ProxyPtrT<cadObjectBuilderC> m_builder;

private:
    // Serves the operations that may carry a builder. It returns 1 so that the int32_t overrides
    // can pass its result straight on, and it replaces m_builder on each call, with an empty
    // pointer too.
    int32_t note(const char* call, const ProxyPtrT<cadObjectBuilderC>& builder) {
        m_calls.push_back(call);
        m_builder = builder;
        return 1;
    }
    // Serves the operations that answer an object. Unlike note it leaves m_builder alone, and its
    // answer is an invalid handle.
    mzIDispatchC noted(const char* call) {
        m_calls.push_back(call);
        return {};
    }
};

// The service is lenient where the builder wrapper is strict: an empty answer, a number and a text
// each become an invalid handle without an error. The next test pins the opposite for the same
// kinds of answer.
TEST_F(objectFactory, buildAnswersNothingForAnswersThatHoldNoObject) {
    const ProxyPtrT<cadObjectFactoryVBSC> factory(new cadObjectFactoryVBSC);
    ASSERT_TRUE(factory->getScriptObject().isValid());
    // The test control finds an object by its label in UTF-16, while labelOf gives UTF-8, hence
    // the conversion here and in the later tests.
    const std::u16string label = kivocat::fromUtf8(labelOf(factory->getScriptObject()));
    const kivocat::variantC answers[] = {kivocat::variantC(), kivocat::variantC(int32_t(4)),
                                         kivocat::variantC(u"text")};
    for (const kivocat::variantC& answer : answers) {
        kivocat::testctl::answer(label, u"Build", answer);
        // Declared outside the lambda so that it can be checked afterwards. A throw would also
        // leave it invalid, so only "nothing" thrown together with an invalid handle proves the
        // lenient answer.
        mzIDispatchC built;
        EXPECT_EQ(thrownByCall([&] { built = factory->Build(mzComStringC(u"iface.x")); }),
                  "nothing");
        EXPECT_FALSE(built.isValid());
    }
}

TEST_F(objectFactory, builderWrapperReadsItsBuildStrictly) {
    struct caseS {
        const char* m_label;
        kivocat::variantC m_answer;
        // The text thrownByCall gives: the error's source, a bar, then its description, or
        // "nothing" when the call returns normally.
        const char* m_thrown;
    };
    const kivocat::objectRefC made = kivocat::makeObject(kivocat::nextLabel(u"test.made"));
    const caseS cases[] = {
        {"a number", kivocat::variantC(int32_t(4)),
         "Typeconversion|Error convert return value in method 'Build'"},
        {"nothing", kivocat::variantC(),
         "Typeconversion|Error convert return value in method 'Build'"},
        {"an object", kivocat::variantC(made), "nothing"},
    };
    for (const caseS& c : cases) {
        // Each case gets a new script object under its own label, so a Build method set up for an
        // earlier case cannot answer for this one.
        const kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.builder"));
        // The lambda copies the answer, so the method stored in the script object holds no
        // reference to the case table.
        const kivocat::variantC answer = c.m_answer;
        script->method(
            u"Build", [answer](kivocat::callS&) { return answer; }, 0);
        const ProxyPtrT<cadObjectBuilderC> builder =
            KivoCadProxies::wrapScriptObject<cadObjectBuilderC>(dispatchOf(script));
        EXPECT_EQ(thrownByCall([&] { (void)builder->Build(); }), c.m_thrown) << c.m_label;
    }
}

TEST_F(objectFactory, inProcessCallsGoOutAsTheCatalogueSpellsThem) {
    std::vector<std::string> members;
    // The recorder keeps a reference to members, so members has to outlive the calls below. It
    // returns an empty variant, which is why both calls must answer an invalid handle.
    const auto record = [&members](kivocat::callS& call) {
        members.push_back(kivocat::toUtf8(std::u16string(call.member)));
        return kivocat::variantC();
    };
    const ProxyPtrT<cadObjectFactoryVBSC> factory(new cadObjectFactoryVBSC);
    const std::u16string label = kivocat::fromUtf8(labelOf(factory->getScriptObject()));
    // The native CreateInProcessObject goes out as "createInProcesObject", with a small c and a
    // single s. The expected list compares letter for letter, so this spelling has to stay as it
    // is here and below.
    kivocat::testctl::answerWith(label, u"createInProcesObject", record);
    kivocat::testctl::answerWith(label, u"getInProcessObject", record);
    EXPECT_FALSE(factory->CreateInProcessObject(mzComStringC(u"a")).isValid());
    EXPECT_FALSE(factory->GetInProcessObject(mzComStringC(u"b")).isValid());
    EXPECT_EQ(members, (std::vector<std::string>{"createInProcesObject", "getInProcessObject"}));
}

TEST_F(objectFactory, builderNamesKeepTheCataloguesOrder) {
    const ProxyPtrT<cadObjectFactoryVBSC> factory(new cadObjectFactoryVBSC);
    const std::u16string label = kivocat::fromUtf8(labelOf(factory->getScriptObject()));
    // z, a, m is neither ascending nor descending, so sorting in either direction would change the
    // result and fail the test.
    kivocat::testctl::answer(label, u"GetBuilderNames",
                             kivocat::variantC(std::vector<kivocat::variantC>{
                                 kivocat::variantC(u"z.last"), kivocat::variantC(u"a.first"),
                                 kivocat::variantC(u"m.middle")}));
    EXPECT_EQ(textsOf(factory->GetBuilderNames()),
              (std::vector<std::string>{"z.last", "a.first", "m.middle"}));
    // An empty array is a valid answer and gives an empty list; only an answer that is no array,
    // like the text below, raises the conversion error.
    kivocat::testctl::answer(label, u"GetBuilderNames",
                             kivocat::variantC(std::vector<kivocat::variantC>{}));
    EXPECT_TRUE(textsOf(factory->GetBuilderNames()).empty());
    kivocat::testctl::answer(label, u"GetBuilderNames", kivocat::variantC(u"no array"));
    EXPECT_EQ(thrownByCall([&] { (void)factory->GetBuilderNames(); }),
              "Typeconversion|Error convert return value in method 'GetBuilderNames'");
}

TEST_F(objectFactory, rowsReachTheOperationOfTheirArgumentCount) {
    // A native factory stands at the receiving end here, so the calls run from the script side
    // into C++, the reverse of the tests that use cadObjectFactoryVBSC.
    const ProxyPtrT<recordingFactoryC> factory(new recordingFactoryC);
    const ProxyPtrT<nativeBuilderC> builder(new nativeBuilderC);
    const kivocat::objectRefC scriptRoot = kivocat::makeObject(kivocat::nextLabel(u"test.root"));
    const mzComVariantC root = KivoCadProxies::dispatchToVariant(dispatchOf(scriptRoot));
    const mzComVariantC nativeBuilder = KivoCadProxies::objectToVariant(builder);
    struct caseS {
        const char* m_name;
        mzComVariantArrayC m_arguments;
        // The text note or noted must have recorded; it also labels the row in a failure message,
        // as several rows share one m_name.
        const char* m_reached;
    };
    const caseS cases[] = {
        {"RegisterBuilder", arrayOf({"n", nativeBuilder}), "RegisterBuilder(name, builder)"},
        {"RegisterBuilder", arrayOf({root, "n", nativeBuilder}),
         "RegisterBuilder(root, name, builder)"},
        {"UnregisterBuilder", arrayOf({"n"}), "UnregisterBuilder(name)"},
        {"UnregisterBuilder", arrayOf({root, "n"}), "UnregisterBuilder(root, name)"},
        {"GetBuilderNames", arrayOf({}), "GetBuilderNames()"},
        {"GetBuilderNames", arrayOf({root}), "GetBuilderNames(root)"},
        {"Build", arrayOf({"n"}), "Build"},
        {"GetInProcessObject", arrayOf({"n"}), "GetInProcessObject"},
        {"CreateInProcessObject", arrayOf({"n"}), "CreateInProcessObject"},
    };
    for (const caseS& c : cases) {
        factory->m_calls.clear();
        const callS call = callByName(factory->getScriptObject(), c.m_name, c.m_arguments);
        EXPECT_EQ(call.m_status, 0U) << c.m_reached << ": " << describe(call.m_error);
        EXPECT_EQ(factory->m_calls, std::vector<std::string>{c.m_reached});
    }
    (void)callByName(factory->getScriptObject(), "RegisterBuilder", arrayOf({"n", nativeBuilder}));
    // RegisterBuilder was called again after the loop because the UnregisterBuilder and
    // GetBuilderNames rows had emptied m_builder through note. Equal pointers show that no wrapper
    // was put around the builder.
    EXPECT_EQ(factory->m_builder.get(), static_cast<cadObjectBuilderC*>(builder.get()))
        << "a native builder is handed on itself";
    // A script object is no native builder, so it arrives as some cadObjectBuilderC whose script
    // object must be the one passed in. The comparison is therefore made on the dispatch pointers.
    const kivocat::objectRefC scriptBuilder = kivocat::makeObject(kivocat::nextLabel(u"test.b"));
    (void)callByName(factory->getScriptObject(), "RegisterBuilder",
                     arrayOf({"n", KivoCadProxies::dispatchToVariant(dispatchOf(scriptBuilder))}));
    ASSERT_TRUE(factory->m_builder);
    EXPECT_EQ(factory->m_builder->getScriptObject().get(), dispatchOf(scriptBuilder).get());
}

TEST_F(objectFactory, serviceSendsEachOverloadWithItsOwnArguments) {
    // No answer is scripted for this factory, so the catalogue's own object does the registering,
    // listing and building.
    const ProxyPtrT<cadObjectFactoryVBSC> factory(new cadObjectFactoryVBSC);
    const std::u16string label = kivocat::fromUtf8(labelOf(factory->getScriptObject()));
    const kivocat::objectRefC scriptRoot = kivocat::makeObject(kivocat::nextLabel(u"test.root"));
    const ProxyPtrT<cadScriptingRootC> root =
        KivoCadProxies::wrapScriptingRoot(dispatchOf(scriptRoot));
    const kivocat::objectRefC made = kivocat::makeObject(kivocat::nextLabel(u"test.made"));
    const kivocat::objectRefC scriptBuilder =
        kivocat::makeObject(kivocat::nextLabel(u"test.builder"));
    // The builder answers made, which lets the test tell by identity that Build("test.two") ran
    // this builder. The lambda refers to made, so made must outlive the calls.
    scriptBuilder->method(
        u"Build", [&made](kivocat::callS&) { return kivocat::variantC(made); }, 0);
    const ProxyPtrT<cadObjectBuilderC> builder =
        KivoCadProxies::wrapScriptObject<cadObjectBuilderC>(dispatchOf(scriptBuilder));
    // Cleared after the setup, so that the journal holds only what the overload calls below cause.
    kivocat::journal().clear();
    EXPECT_EQ(factory->RegisterBuilder(root, mzComStringC(u"test.one"), builder), 1);
    EXPECT_EQ(factory->RegisterBuilder(mzComStringC(u"test.two"), builder), 1);
    const std::vector<std::string> names = textsOf(factory->GetBuilderNames(root));
    // Counting one name at a time allows other names in the list, yet still fails when a name is
    // missing or registered twice.
    EXPECT_EQ(std::count(names.begin(), names.end(), "test.one"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "test.two"), 1);
    EXPECT_EQ(factory->Build(mzComStringC(u"test.two")).get(), dispatchOf(made).get());
    (void)factory->UnregisterBuilder(root, mzComStringC(u"test.one"));
    (void)factory->UnregisterBuilder(mzComStringC(u"test.two"));
    (void)factory->GetBuilderNames();
    std::vector<std::string> sent;
    for (const kivocat::journalEntryS& entry : kivocat::journal().entries()) {
        // Entries of other objects are skipped by label, leaving the calls that the service itself
        // sent.
        if (entry.label == label) {
            sent.push_back(kivocat::toUtf8(entry.member) + "/" + std::to_string(entry.args.size()));
        }
    }
    // An overload without a root sends one argument fewer, not an empty placeholder:
    // RegisterBuilder goes out with 3 or 2 arguments, GetBuilderNames with 1 or 0. The list is in
    // call order, so moving a call above means moving its entry here.
    EXPECT_EQ(sent, (std::vector<std::string>{"RegisterBuilder/3", "RegisterBuilder/2",
                                              "GetBuilderNames/1", "Build/1", "UnregisterBuilder/2",
                                              "UnregisterBuilder/1", "GetBuilderNames/0"}));
}

TEST_F(objectFactory, factoryWithoutItsCatalogueObjectFailsOnItsFirstCall) {
    // Has to come before the factory is constructed. Construction itself must still succeed; the
    // missing object shows only when Build is called.
    kivocat::testctl::absent(u"iface.cadobjectfactory");
    const ProxyPtrT<cadObjectFactoryVBSC> factory(new cadObjectFactoryVBSC);
    EXPECT_EQ(thrownByCall([&] { (void)factory->Build(mzComStringC(u"iface.cadcommandbase")); }),
              "Invoke|Call on NULL object");
    // Puts the object back for later tests. The check above is an EXPECT, so this line runs even
    // when it fails.
    kivocat::testctl::present(u"iface.cadobjectfactory");
}

} // namespace
} // namespace proxiesTest
