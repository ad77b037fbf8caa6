// The attribute utilities: script calls reach their rows by name and count (the double-s rows
// included) and end in the catalogue service's own names; the object must be a native model
// object; answers that are no array give empty lists; failed calls follow the failure rule.

#include "proxies/cadAttributeUtilsVBSC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivocat/Journal.h"
#include "kivocat/ScriptObject.h"
#include "kivocat/TestControl.h"
#include "modelTestObjects.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadAttributeUtilsC;
using KivoCadProxies::cadAttributeUtilsVBSC;

using attributeUtils = proxiesFixtureC;

// Hands out the wrapper as a dispatch interface, so that calls go through its rows by name and
// argument count, as a script's would, and not through the typed methods.
mzIDispatchC utilities() {
    return mzIDispatchC(new cadAttributeUtilsVBSC);
}

// The service's calls as "Member/argument count", oldest first.
std::vector<std::string> serviceCalls() {
    // Entries of other objects and entries marked as notes are left out, so a test can compare the
    // whole list. A call of GetAttributesFiltered with three arguments becomes
    // "GetAttributesFiltered/3".
    std::vector<std::string> calls;
    for (const kivocat::journalEntryS& entry : kivocat::journal().entries()) {
        if (entry.label == u"iface.cadattributeutils" && !entry.note) {
            calls.push_back(kivocat::toUtf8(entry.member) + "/" +
                            std::to_string(entry.args.size()));
        }
    }
    return calls;
}

// Each case calls a row by the name a script uses and compares it with the member and argument
// count that arrive at the service. The two columns differ on purpose where the row has the double
// s or where the script's letter case is not the service's.
TEST_F(attributeUtils, rowsByNameAndCountEndInTheServicesOwnNames) {
    const ProxyPtrT<nativeAttributeC> object(new nativeAttributeC);
    const mzComVariantC native = KivoCadProxies::objectToVariant(object);
    struct caseS {
        const char* m_name;
        mzComVariantArrayC m_arguments;
        const char* m_serviceCall;
    };
    // The same name appears with different argument counts because the count is part of what
    // selects the row: GetAttributesFiltered is found with 3 and with 4 arguments, and every
    // argument has to reach the service. The lower-case entry shows that letter case does not
    // matter in the lookup.
    const caseS cases[] = {
        {"GetAttributes", arrayOf({native}), "GetAttributes/1"},
        {"getattributesrecursive", arrayOf({native}), "GetAttributesRecursive/1"},
        {"GetAttributesFiltered", arrayOf({native, 1, 2}), "GetAttributesFiltered/3"},
        {"GetAttributesFiltered", arrayOf({native, 1, 2, 3}), "GetAttributesFiltered/4"},
        {"GetAttributesFilteredRecursive", arrayOf({native, 1, "2"}),
         "GetAttributesFilteredRecursive/3"},
        {"GetAttributesByName", arrayOf({native, "Mass"}), "GetAttributesByName/2"},
        {"GetAttributesByNameFiltered", arrayOf({native, "Mass", 1, 2, 3}),
         "GetAttributesByNameFiltered/5"},
        {"GetAttributessByNameFilteredRecursive", arrayOf({native, "Mass", 1, 2}),
         "GetAttributesByNameFilteredRecursive/4"},
        {"GetAttributessByNameFilteredRecursive", arrayOf({native, "Mass", 1, 2, 3}),
         "GetAttributesByNameFilteredRecursive/5"},
    };
    const mzIDispatchC service = utilities();
    for (const caseS& c : cases) {
        // Clearing the journal for each case lets the comparison demand exactly one service call,
        // so a row that called the service twice would fail too.
        kivocat::journal().clear();
        const callS call = callByName(service, c.m_name, c.m_arguments);
        EXPECT_EQ(call.m_status, 0U) << c.m_name << ": " << describe(call.m_error);
        EXPECT_TRUE(call.m_result.isArray()) << c.m_name;
        EXPECT_EQ(serviceCalls(), std::vector<std::string>{c.m_serviceCall}) << c.m_name;
    }
    // A native representation is taken for the combined attributes.
    kivocat::journal().clear();
    // This row needs a representation; a plain attribute object is refused for it, as the next
    // test shows.
    const ProxyPtrT<KivoCadProxies::modelTest::representationBaseC> representation(
        new KivoCadProxies::modelTest::representationBaseC);
    const callS combined =
        callByName(service, "GetModelRepresentationAttributesCombined",
                   arrayOf({KivoCadProxies::objectToVariant(representation), 1, 2}));
    EXPECT_EQ(combined.m_status, 0U) << describe(combined.m_error);
    EXPECT_EQ(serviceCalls(),
              std::vector<std::string>{"GetModelRepresentationAttributesCombined/3"});
    // The object travels as its own script object, the texts and integers as given.
    kivocat::journal().clear();
    (void)callByName(service, "GetAttributesByNameFiltered", arrayOf({native, "Mass", 4, 5}));
    const std::vector<kivocat::journalEntryS> entries = kivocat::journal().entries();
    ASSERT_FALSE(entries.empty());
    ASSERT_EQ(entries.back().args.size(), 4U);
    // The journal writes a text argument with its quotes, so the expected value holds them as
    // well. Index 1 is the name, because index 0 is the object.
    EXPECT_EQ(kivocat::toUtf8(entries.back().args[1]), "\"Mass\"");
    EXPECT_EQ(object->GetName().toUtf8(), "native attribute");
}

// Two kinds of refusal are told apart by status: 4 when no row matches the name and count, and 1
// when the row is found but its first argument cannot be converted. In both the service must stay
// untouched.
TEST_F(attributeUtils, callsThatFindNoRowOrRefuseTheObjectNeverReachTheService) {
    const ProxyPtrT<nativeAttributeC> object(new nativeAttributeC);
    const ProxyPtrT<nativeCommandC> command(new nativeCommandC);
    const mzIDispatchC script = built(u"iface.cadcommandbase");
    struct caseS {
        const char* m_label;
        const char* m_name;
        mzComVariantArrayC m_arguments;
        uint32_t m_status;
    };
    // The first case is the counterpart of the double-s rows above: a script that uses the
    // service's single-s spelling finds no row. The others walk through what is not accepted as
    // the object: a script object, a native object of another kind, an empty value, and a model
    // object where a representation is needed.
    const caseS cases[] = {
        {"the service's own spelling", "GetAttributesByNameFilteredRecursive",
         arrayOf({KivoCadProxies::objectToVariant(object), "Mass", 1, 2}), 4},
        {"a script object", "GetAttributes", arrayOf({KivoCadProxies::dispatchToVariant(script)}),
         1},
        {"a native object that is no model object", "GetAttributes",
         arrayOf({KivoCadProxies::objectToVariant(command)}), 1},
        {"an empty value", "GetAttributesByName", arrayOf({mzComVariantC(), "Mass"}), 1},
        {"a model object that is no representation", "GetModelRepresentationAttributesCombined",
         arrayOf({KivoCadProxies::objectToVariant(object), 1, 2}), 1},
    };
    const mzIDispatchC service = utilities();
    for (const caseS& c : cases) {
        kivocat::journal().clear();
        const callS call = callByName(service, c.m_name, c.m_arguments);
        EXPECT_EQ(call.m_status, c.m_status) << c.m_label << ": " << describe(call.m_error);
        // Only a refused argument has a parameter number to report, so the text is checked for
        // status 1 alone.
        if (c.m_status == 1U) {
            EXPECT_NE(describe(call.m_error).find("|type mismatch on parameter 1"),
                      std::string::npos)
                << c.m_label << ": " << describe(call.m_error);
        }
        EXPECT_TRUE(serviceCalls().empty()) << c.m_label;
    }
}

TEST_F(attributeUtils, answersThatAreNoArrayGiveEmptyListsAndFailuresFollowTheRule) {
    const ProxyPtrT<nativeAttributeC> object(new nativeAttributeC);
    const ProxyPtrT<cadAttributeUtilsC> service(new cadAttributeUtilsVBSC);
    // A single text is a successful answer of the wrong shape. It counts as no attributes and
    // raises no error, and it is not turned into a list with one element.
    kivocat::testctl::answer(u"iface.cadattributeutils", u"GetAttributes",
                             kivocat::variantC(u"Mass"));
    EXPECT_EQ(service->GetAttributes(object).count(), 0);
    kivocat::testctl::answer(u"iface.cadattributeutils", u"GetAttributesRecursive",
                             kivocat::variantC(std::vector<kivocat::variantC>{
                                 kivocat::variantC(u"a"), kivocat::variantC(u"b")}));
    EXPECT_EQ(service->GetAttributesRecursive(object).count(), 2);
    // In contrast to an answer of the wrong shape, a failed call must surface. The error keeps the
    // source and description given here, which describe joins with a bar.
    kivocat::testctl::failNext(u"iface.cadattributeutils", u"GetAttributesByName",
                               {6, u"Attributes", u"no such object"});
    try {
        (void)service->GetAttributesByName(object, mzComStringC(u"Mass"));
        ADD_FAILURE() << "no error";
    } catch (const mzComPtrT<mzIException>& error) {
        EXPECT_EQ(describe(error), "Attributes|no such object");
    }
    // The service is taken away before the second wrapper is built, so that wrapper has nothing to
    // call. This ends in an error and not in the empty list, so a caller can tell a missing
    // service from an object without attributes.
    kivocat::testctl::absent(u"iface.cadattributeutils");
    const ProxyPtrT<cadAttributeUtilsC> unbound(new cadAttributeUtilsVBSC);
    try {
        (void)unbound->GetAttributes(object);
        ADD_FAILURE() << "no error";
    } catch (const mzComPtrT<mzIException>& error) {
        EXPECT_EQ(describe(error), "Invoke|Call on NULL object");
    }
}

} // namespace
} // namespace proxiesTest
