// The CAD manager, driven by name on its wrapper around a recording catalogue object: rows
// that supply a missing integer, the row of the small-c spelling, the two loads, script objects
// taken strictly, null instances sent as empty values, and the objects answered.

#include "proxies/cadManagerVBSC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivocat/Journal.h"
#include "kivocat/ScriptObject.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadManagerC;
using KivoCadProxies::cadManagerVBSC;

// Places a real cadManagerVBSC over a hand-made script object. A call by name passes the stub,
// which picks a row and converts the arguments, then the wrapper, which sends the call to
// m_script; the journal records what arrived there and received() hands it to the test. The
// expectations are therefore about the forwarded call, not about its result.
class cadManager : public proxiesFixtureC {
protected:
    void SetUp() override {
        proxiesFixtureC::SetUp();
        m_script = kivocat::makeObject(kivocat::nextLabel(u"test.cadmanager"));
        for (const char16_t* member :
             {u"TerminateCadInstance", u"TerminateCadInstanceExclusive", u"LoadProxyPackages",
              u"AcquireCadInstance", u"StartCadInstance", u"StartCadInstanceExclusive"}) {
            // The handlers accept any number of arguments, so a wrongly chosen row is not refused
            // here but appears in the recorded call. Their answer is an integer and never an
            // object, which the null StartCadInstance result in a later test depends on.
            m_script->method(
                member, [](kivocat::callS&) { return kivocat::variantC(int32_t(1)); },
                kivocat::kAnyCount);
        }
        m_startInfo = kivocat::makeObject(kivocat::nextLabel(u"test.startinfo"));
        // The lambda reads m_startInfo through this at the time of the call, so the answer is
        // whatever object the fixture holds then.
        m_script->method(
            u"GetDefaultCadStartInfo",
            [this](kivocat::callS&) { return kivocat::variantC(m_startInfo); }, 1);
        m_script->method(
            u"GetCadInstanceByCadIdentifier", [](kivocat::callS&) { return kivocat::variantC(); },
            1);
        m_manager = new cadManagerVBSC(dispatchOf(m_script));
    }

    // The calls the catalogue object had since the last look, without their answers.
    std::vector<std::string> received() {
        // A recorded line is the label, a dot, the call and, after " ->", the answer. With the
        // label L, "L.StartCadInstance(<empty>) -> 1" has a prefix of 2 characters and the arrow
        // at 27, so 25 characters starting at 2 are kept. A line without an arrow is kept to its
        // end, because substr limits the oversized count.
        std::vector<std::string> calls;
        const std::string prefix = kivocat::toUtf8(m_script->label()) + ".";
        for (const std::string& line : callsOf(dispatchOf(m_script))) {
            calls.push_back(line.substr(prefix.size(), line.find(" ->") - prefix.size()));
        }
        // Empties the whole journal, including lines of other objects, so the next look starts
        // from nothing.
        kivocat::journal().clear();
        return calls;
    }

    kivocat::objectRefC m_script;
    kivocat::objectRefC m_startInfo;
    ProxyPtrT<cadManagerC> m_manager;
};

// Calls by name with different argument counts and compares what reached the catalogue object. A
// missing last integer arrives as 0, a given one unchanged.
TEST_F(cadManager, rowsChosenByCountSupplyTheMissingIntegerAndLoadTheirWay) {
    const ProxyPtrT<nativeRootC> root(new nativeRootC);
    const mzComVariantC instance = KivoCadProxies::objectToVariant(root);
    const std::string object = "<obj>";
    struct caseS {
        const char* m_name;
        mzComVariantArrayC m_arguments;
        const char* m_received;
    };
    // An instance that is not an object, such as the 5 or the 4, is sent as the empty value and
    // raises no error. The exclusive start and the acquire call, tested below, refuse such values.
    const caseS cases[] = {
        {"TerminateCadInstance", arrayOf({instance}), "TerminateCadInstance(<obj>, <i4 0>)"},
        {"TerminateCadInstance", arrayOf({instance, 2}), "TerminateCadInstance(<obj>, <i4 2>)"},
        {"TerminateCadInstance", arrayOf({mzComVariantC(5)}),
         "TerminateCadInstance(<empty>, <i4 0>)"},
        {"TerminateCadInstanceExclusive", arrayOf({7, instance}),
         "TerminateCadInstanceExclusive(<i4 7>, <obj>, <i4 0>)"},
        {"TerminateCadInstanceExclusive", arrayOf({7, instance, 3}),
         "TerminateCadInstanceExclusive(<i4 7>, <obj>, <i4 3>)"},
        {"LoadProxyPackages", arrayOf({}), "LoadProxyPackages()"},
        {"LoadProxyPackages", arrayOf({"pkg"}), "LoadProxyPackages(\"pkg\")"},
        {"StartCadInstance", arrayOf({mzComVariantC(4)}), "StartCadInstance(<empty>)"},
    };
    (void)received();
    for (const caseS& c : cases) {
        const callS call = callByName(mzIDispatchC(m_manager.get()), c.m_name, c.m_arguments);
        EXPECT_EQ(call.m_status, 0U) << c.m_name << ": " << describe(call.m_error);
        const std::vector<std::string> calls = received();
        // One script call has to cause exactly one forwarded call. The assertion also guards the
        // access to calls[0].
        ASSERT_EQ(calls.size(), 1U) << c.m_name;
        std::string seen = calls[0];
        // Object values are shown by their label: reduce them to "<obj>".
        for (size_t at = seen.find("<obj "); at != std::string::npos; at = seen.find("<obj ")) {
            // In "F(<obj a>, <i4 0>)" the match is at 2 and the closing bracket at 8, so 7
            // characters are replaced, giving "F(<obj>, <i4 0>)". The search text ends in a space,
            // which the replacement lacks, so the loop moves on and ends.
            seen.replace(at, seen.find('>', at) - at + 1, object);
        }
        EXPECT_EQ(seen, c.m_received) << c.m_name;
    }
    mzComStringC packages(u"own");
    EXPECT_EQ(m_manager->LoadProxyPackages(packages), 1);
    EXPECT_EQ(received(), std::vector<std::string>{"LoadProxyPackages(\"own\")"});
}

// The number 2 and an empty value are both refused as the object argument, while a real object
// passes.
TEST_F(cadManager, scriptObjectArgumentsAreTakenStrictly) {
    const ProxyPtrT<nativeRootC> root(new nativeRootC);
    const callS refused = callByName(mzIDispatchC(m_manager.get()), "StartCadInstanceExclusive",
                                     arrayOf({1, mzComVariantC(2)}));
    EXPECT_EQ(refused.m_status, 1U);
    // The integer 1 in front is accepted, so the message has to name the second parameter.
    EXPECT_NE(describe(refused.m_error).find("|type mismatch on parameter 2"), std::string::npos)
        << describe(refused.m_error);
    EXPECT_NE(callByName(mzIDispatchC(m_manager.get()), "AcquireCadInstance",
                         arrayOf({1, mzComVariantC()}))
                  .m_status,
              0U);
    (void)received();
    // The refused calls were cleared from the record just above, so the single call counted below
    // belongs to this one. The lower-case name shows that rows are found without regard to case.
    const callS taken = callByName(mzIDispatchC(m_manager.get()), "acquirecadinstance",
                                   arrayOf({1, KivoCadProxies::objectToVariant(root)}));
    EXPECT_EQ(taken.m_status, 0U) << describe(taken.m_error);
    EXPECT_EQ(received().size(), 1U);
}

// Uses the typed interface directly, so no stub conversion takes part.
TEST_F(cadManager, nullInstancesTravelAsEmptyValuesAndAnswersBecomeInterfaces) {
    EXPECT_EQ(m_manager->TerminateCadInstance(ProxyPtrT<cadScriptingRootC>(), 1), 1);
    EXPECT_FALSE(m_manager->StartCadInstance(ProxyPtrT<KivoCadProxies::cadStartInfoC>()))
        << "an answer without an object";
    EXPECT_EQ(received(), (std::vector<std::string>{"TerminateCadInstance(<empty>, <i4 1>)",
                                                    "StartCadInstance(<empty>)"}));
    EXPECT_FALSE(m_manager->GetCadInstanceByCadIdentifier(mzComStringC(u"none")));
    const ProxyPtrT<KivoCadProxies::cadStartInfoC> startInfo =
        m_manager->GetDefaultCadStartInfo(mzComStringC(u"UGNX"));
    ASSERT_TRUE(startInfo);
    // The returned interface is a wrapper whose script object is the one the handler answered
    // with.
    EXPECT_EQ(startInfo->getScriptObject().get(), dispatchOf(m_startInfo).get());
    const ProxyPtrT<cadManagerC> native =
        KivoCadProxies::wrapScriptObject<cadManagerC>(mzIDispatchC(m_manager.get()));
    // A dispatch that already belongs to a native manager gives back that manager itself, not a
    // wrapper around a wrapper.
    EXPECT_EQ(native.get(), m_manager.get());
}

} // namespace
} // namespace proxiesTest
