// The native check-in front over the catalogue's check-in object: built through the object
// factory, every operation forwarded by its name with strict answers, the flag of Execute sent
// as an integer, the error texts in order, and every operation failing as a call on nothing
// when the catalogue builds no object.

#include "proxies/cadNativeCheckinC.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadNativeCheckinC;

namespace testctl = kivocat::testctl;

// Adds only a reader for the journal; the tests create their own check-in objects, because several
// must change the catalogue's behaviour before the constructor runs. Operations called on the
// front appear in the journal under the label of the object the factory built, and received()
// picks out those lines.
class nativeCheckin : public proxiesFixtureC {
protected:
    // The calls of the check-in objects since the last look, without their answers.
    static std::vector<std::string> received() {
        std::vector<std::string> calls;
        for (const std::string& line : kivocat::journal().lines()) {
            // Comparing at position 0 tests for a prefix. It leaves out the lines of other
            // objects, such as the factory's.
            if (line.rfind("iface.cadnativecheckin#", 0) == 0) {
                // The label itself contains a dot, so the search for the separating one starts at
                // the '#'. In "iface.cadnativecheckin#1.Execute(<i4 1>) -> 1" the '#' is at 22,
                // the dot at 24 and the arrow at 40, so 15 characters from 25 on are kept.
                const size_t dot = line.find('.', line.find('#'));
                calls.push_back(line.substr(dot + 1, line.find(" ->") - dot - 1));
            }
        }
        kivocat::journal().clear();
        return calls;
    }
};

// Reads the journal right after construction, before anything else can add lines, and expects the
// factory's Build call at the front.
TEST_F(nativeCheckin, isBuiltByTheCataloguesBuilderAndForwardsEachOperationByItsName) {
    const ProxyPtrT<cadNativeCheckinC> checkin(new cadNativeCheckinC);
    const std::vector<std::string> lines = kivocat::journal().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("iface.cadobjectfactory.Build(\"iface.cadnativecheckin\")", 0),
              0U)
        << lines.front();
    // Drops the lines of the construction, so that the list compared below holds nothing but the
    // operations.
    kivocat::journal().clear();
    EXPECT_EQ(checkin->BindToCad(mzComStringC(u"iface.ugnx")), 1);
    EXPECT_EQ(checkin->SetCadDocument(ProxyPtrT<KivoCadProxies::cadDocumentC>()), 1);
    EXPECT_EQ(checkin->SetModelDefinitionName(mzComStringC(u"Body")), 1);
    EXPECT_EQ(utf8(checkin->GetModelDefinitionName()), "Body");
    EXPECT_EQ(checkin->Execute(true), 1);
    EXPECT_EQ(checkin->Execute(false), 1);
    // A script's 2 reaches Execute as true.
    const callS byName = callByName(mzIDispatchC(checkin.get()), "execute", arrayOf({2}));
    EXPECT_EQ(byName.m_status, 0U) << describe(byName.m_error);
    // The exact list demands one forwarded call per operation, in order. The flag travels as 1 or
    // 0, and a null document as the empty value.
    EXPECT_EQ(received(), (std::vector<std::string>{
                              "BindToCad(\"iface.ugnx\")", "SetCadDocument(<empty>)",
                              "SetModelDefinitionName(\"Body\")", "GetModelDefinitionName()",
                              "Execute(<i4 1>)", "Execute(<i4 0>)", "Execute(<i4 1>)"}));
    // Stands after the comparison, so its own call is not part of the expected list.
    EXPECT_TRUE(checkin->GetCustomParameters().isValid());
}

// First shows that a result of 0 with two error texts is an ordinary answer, then that an answer
// of the wrong type is an exception.
TEST_F(nativeCheckin, answersAreReadStrictlyAndTheErrorTextsKeepTheirOrder) {
    const ProxyPtrT<cadNativeCheckinC> checkin(new cadNativeCheckinC);
    EXPECT_TRUE(checkin->GetErrorTexts().isEmpty());
    // This answer is keyed by the class name without a number, so it also applies to the check-in
    // object that already exists.
    testctl::answer(u"iface.cadnativecheckin", u"Execute", kivocat::variantC(int32_t(0)));
    testctl::answer(u"iface.cadnativecheckin", u"GetErrors",
                    kivocat::variantC(std::vector<kivocat::variantC>{kivocat::variantC(u"a"),
                                                                     kivocat::variantC(u"b")}));
    EXPECT_EQ(checkin->Execute(false), 0) << "a failed check-in is no exception";
    EXPECT_EQ(textsOf(checkin->GetErrorTexts()), (std::vector<std::string>{"a", "b"}));
    struct caseS {
        const char* m_member;
        kivocat::variantC m_answer;
        std::function<void()> m_call;
    };
    // Each answer has the wrong type for its member: an empty value where an object is needed, a
    // boolean where Execute needs an integer, and an integer where a text is needed. The lambdas
    // refer to checkin and run only in the loop below.
    const caseS cases[] = {
        {"GetCustomParameters", kivocat::variantC(), [&] { (void)checkin->GetCustomParameters(); }},
        {"Execute", kivocat::variantC::ofBool(true), [&] { (void)checkin->Execute(true); }},
        {"GetCadDocumentName", kivocat::variantC(int32_t(3)),
         [&] { (void)checkin->GetCadDocumentName(); }},
    };
    for (const caseS& c : cases) {
        // Must be set before the call. For Execute it takes the place of the earlier answer 0.
        testctl::answer(u"iface.cadnativecheckin", kivocat::fromUtf8(c.m_member), c.m_answer);
        try {
            c.m_call();
            ADD_FAILURE() << c.m_member << ": no error";
        } catch (const mzComPtrT<mzIException>& error) {
            EXPECT_EQ(describe(error), std::string("Typeconversion|Error convert return value in "
                                                   "method '") +
                                           c.m_member + "'")
                << c.m_member;
        }
    }
}

// The factory answers with an empty value here, which is no failure: the constructor completes and
// the error appears at the operations.
TEST_F(nativeCheckin, withoutACatalogueObjectEveryOperationFailsAsACallOnNothing) {
    // Has to precede the constructor, which is what calls Build.
    testctl::answer(u"iface.cadobjectfactory", u"Build", kivocat::variantC());
    const ProxyPtrT<cadNativeCheckinC> checkin(new cadNativeCheckinC);
    // Covers operations with text, object, flag and no arguments, including null ones. They must
    // all report the missing object, not a problem with their arguments.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"BindToCad", [&] { (void)checkin->BindToCad(mzComStringC(u"iface.ugnx")); }},
        {"BindToScriptingRoot", [&] { (void)checkin->BindToScriptingRoot({}); }},
        {"SetCadDocumentName", [&] { (void)checkin->SetCadDocumentName(mzComStringC(u"a")); }},
        {"SetCustomParameters", [&] { (void)checkin->SetCustomParameters(mzIDispatchC()); }},
        {"Execute", [&] { (void)checkin->Execute(true); }},
        {"GetErrorTexts", [&] { (void)checkin->GetErrorTexts(); }},
    };
    for (const auto& [name, operation] : operations) {
        try {
            operation();
            ADD_FAILURE() << name << ": no error";
        } catch (const mzComPtrT<mzIException>& error) {
            EXPECT_EQ(describe(error), "Invoke|Call on NULL object") << name;
        }
    }
    // By name, the same error does not leave as a C++ exception but comes back as status 1 with
    // its text.
    const callS byName = callByName(mzIDispatchC(checkin.get()), "GetOutputFileName", arrayOf({}));
    EXPECT_EQ(byName.m_status, 1U);
    EXPECT_EQ(describe(byName.m_error), "Invoke|Call on NULL object");
}

// Unlike an empty answer, a failing Build passes through the constructor with its source and
// description intact, so no front object comes into being.
TEST_F(nativeCheckin, theFactorysFailureLeavesTheConstructor) {
    testctl::failNext(u"iface.cadobjectfactory", u"Build", testctl::injected(u"Build"));
    try {
        const ProxyPtrT<cadNativeCheckinC> checkin(new cadNativeCheckinC);
        ADD_FAILURE() << "made without the factory";
    } catch (const mzComPtrT<mzIException>& error) {
        EXPECT_EQ(describe(error), "catalogue|injected failure in 'Build'");
    }
}

} // namespace
} // namespace proxiesTest
