// Proxy information and start information over the catalogue's CAD manager: the objects it hands
// out wrapped without a type question, rows that reach their operations by name although slot and
// table order differ, lists kept in order, empty start configurations and enhanced properties
// answered without error, and the catalogue's own spelling "GetconfigurationName".

#include "proxies/cadManagerVBSC.h"
#include "proxies/cadProxyInfoVBSC.h"
#include "proxies/cadStartInfoVBSC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadManagerVBSC;
using KivoCadProxies::cadProxyInfoC;
using KivoCadProxies::cadStartInfoC;

namespace testctl = kivocat::testctl;

// Reaches the proxy information the way a client does, through the CAD manager, and leaves the
// journal empty so that each test sees its own calls only.
class proxyInformation : public proxiesFixtureC {
protected:
    void SetUp() override {
        proxiesFixtureC::SetUp();
        m_manager = new cadManagerVBSC(mzIDispatchC::getObject("iface.cadmanager", 0));
        m_info = m_manager->GetProxyInfo(mzComStringC(u"UGNX"));
        // The tests use m_info without checking it, so a null pointer has to stop them here.
        ASSERT_TRUE(m_info);
        kivocat::journal().clear();
    }

    // The members object received since the last look, with their arguments.
    static std::vector<std::string> received(const mzIDispatchC& object) {
        std::vector<std::string> calls;
        const std::string prefix = labelOf(object) + ".";
        for (const std::string& line : callsOf(object)) {
            // The second argument of substr is a length, so the prefix's size is taken off the
            // arrow's position. For "p.GetCadName() -> x" that is 14 - 2 = 12 characters,
            // "GetCadName()".
            calls.push_back(line.substr(prefix.size(), line.find(" ->") - prefix.size()));
        }
        kivocat::journal().clear();
        return calls;
    }

    ProxyPtrT<KivoCadProxies::cadManagerC> m_manager;
    ProxyPtrT<cadProxyInfoC> m_info;
};

TEST_F(proxyInformation, theManagersAnswersAreWrappedWithoutATypeQuestion) {
    const mzIDispatchC script = m_info->getScriptObject();
    // Checks the concrete wrapper class, since the pointer's static type tells just the interface.
    EXPECT_NE(dynamic_cast<KivoCadProxies::cadProxyInfoVBSC*>(m_info.get()), nullptr);
    EXPECT_EQ(labelOf(script).rfind("cadproxyinfo#", 0), 0U) << labelOf(script);
    EXPECT_EQ(utf8(m_info->GetProxyName()), "UGNX");
    // The list must match as a whole: a type question put to the object would be journaled as one
    // more call.
    EXPECT_EQ(received(script), std::vector<std::string>{"GetProxyName()"})
        << "no type question was asked";
    const ProxyPtrT<cadStartInfoC> created = m_manager->CreateCadStartInfo();
    ASSERT_TRUE(created);
    EXPECT_EQ(labelOf(created->getScriptObject()).rfind("cadstartinfo#", 0), 0U);
    EXPECT_FALSE(KivoCadProxies::variantToProxyInfo(mzComVariantC()));
    // A number is no object, and like the empty value it gives a null pointer and no exception.
    EXPECT_FALSE(KivoCadProxies::variantToStartInfo(mzComVariantC(3)));
}

TEST_F(proxyInformation, rowsReachTheOperationOfTheirNameWhateverItsSlot) {
    const mzIDispatchC info(m_info.get());
    const mzIDispatchC script = m_info->getScriptObject();
    struct caseS {
        const char* m_row;
        mzComVariantArrayC m_arguments;
        const char* m_sent;
    };
    // The third field is the exact call expected at the script object. "default" must arrive in
    // lower case, as it was given, and the index 0 as a 32-bit integer.
    const caseS cases[] = {
        {"GetCadName", arrayOf({}), "GetCadName()"},
        {"GetStartConfiguration", arrayOf({"Default"}), "GetStartConfiguration(\"Default\")"},
        {"GetDefaultStartConfiguration", arrayOf({}), "GetDefaultStartConfiguration()"},
        {"HasStartConfiguration", arrayOf({"default"}), "HasStartConfiguration(\"default\")"},
        {"GetProxyPackage", arrayOf({0}), "GetProxyPackage(<i4 0>)"},
        {"GetImportVisible", arrayOf({"STEP"}), "GetImportVisible(\"STEP\")"},
    };
    for (const caseS& c : cases) {
        const callS call = callByName(info, c.m_row, c.m_arguments);
        EXPECT_EQ(call.m_status, 0U) << c.m_row << ": " << describe(call.m_error);
        EXPECT_EQ(received(script), std::vector<std::string>{c.m_sent}) << c.m_row;
    }
    // The row is found in spite of its lower-case name. The CAD name is "ugnx", while the proxy
    // name in the test above is "UGNX", so the two are not interchangeable.
    const callS cadName = callByName(info, "getcadname", arrayOf({}));
    mzComStringC name;
    ASSERT_EQ(cadName.m_result.getString(&name), 0U);
    EXPECT_EQ(utf8(name), "ugnx");
    const callS refused = callByName(info, "GetExtension", arrayOf({"first"}));
    EXPECT_EQ(refused.m_status, 1U) << "an index that is no integer";
}

TEST_F(proxyInformation, listsKeepTheirOrderAndEmptyStartConfigurationsAreNull) {
    // Two answers are planted but the test asks three times. The first call gets the empty list,
    // the second the three extensions, and the third, made by name, expects the last answer again.
    testctl::answerSequence(
        u"cadproxyinfo", u"GetExtensions",
        {kivocat::variantC(std::vector<kivocat::variantC>{}),
         kivocat::variantC(std::vector<kivocat::variantC>{
             kivocat::variantC(u"prt"), kivocat::variantC(u"stp"), kivocat::variantC(u"igs")})});
    EXPECT_TRUE(m_info->GetExtensions().isEmpty());
    EXPECT_EQ(textsOf(m_info->GetExtensions()), (std::vector<std::string>{"prt", "stp", "igs"}));
    const callS array = callByName(mzIDispatchC(m_info.get()), "GetExtensions", arrayOf({}));
    mzComVariantArrayC extensions;
    ASSERT_EQ(array.m_result.getArray(&extensions), 0U);
    EXPECT_EQ(textsOf(KivoCadProxies::arrayToTextList(extensions)),
              (std::vector<std::string>{"prt", "stp", "igs"}));

    const cadProxyInfoC::startInfoListT all = m_info->GetStartConfigurations();
    ASSERT_EQ(all.count(), 1U);
    EXPECT_EQ(utf8(all.at(0)->GetConfigurationName()), "Default");
    EXPECT_TRUE(m_info->HasStartConfiguration(mzComStringC(u"DEFAULT")));
    // A name that is not found gives a null pointer here and, through the row below, an empty
    // result with status 0. Neither form reports an error, so callers must check for it.
    EXPECT_FALSE(m_info->GetStartConfiguration(mzComStringC(u"Missing")))
        << "an answer without an object, no error";
    const callS missing =
        callByName(mzIDispatchC(m_info.get()), "GetStartConfiguration", arrayOf({"Missing"}));
    EXPECT_EQ(missing.m_status, 0U) << describe(missing.m_error);
    EXPECT_TRUE(missing.m_result.isEmpty());
    // "3" would convert to a number, yet the count getter insists on an integer and throws.
    testctl::answer(u"cadproxyinfo", u"GetCountExtensions", kivocat::variantC(u"3"));
    EXPECT_THROW((void)m_info->GetCountExtensions(), mzComPtrT<mzIException>);
}

TEST_F(proxyInformation, startInformationUsesTheCataloguesSpellingAndAllowsNoProperties) {
    const ProxyPtrT<cadStartInfoC> start = m_info->GetDefaultStartConfiguration();
    ASSERT_TRUE(start);
    const mzIDispatchC script = start->getScriptObject();
    EXPECT_EQ(utf8(start->GetConfigurationName()), "Default");
    // The 1 is the answer to the set call; the value itself is read back on the next line.
    EXPECT_EQ(start->SetCadTimeout(30), 1);
    EXPECT_EQ(start->GetCadTimeout(), 30);
    EXPECT_FALSE(start->GetEnhancedProperties().isValid()) << "none, and no error";
    const callS byName = callByName(mzIDispatchC(start.get()), "GetConfigurationName", arrayOf({}));
    EXPECT_EQ(byName.m_status, 0U) << describe(byName.m_error);
    // Five calls in the order made. The first and the last are the native getter and the row by
    // name, and both must send the spelling with the small "c", although the row itself is called
    // GetConfigurationName.
    EXPECT_EQ(received(script),
              (std::vector<std::string>{"GetconfigurationName()", "SetCadTimeout(<i4 30>)",
                                        "GetCadTimeout()", "GetEnhancedProperties()",
                                        "GetconfigurationName()"}));
    // A command object serves as the properties because the test needs just an object it can
    // recognise. Comparing the pointers shows that this same object comes back.
    const mzIDispatchC properties = built(u"iface.cadcommandbase");
    EXPECT_EQ(start->SetEnhancedProperties(properties), 1);
    EXPECT_EQ(start->GetEnhancedProperties().get(), properties.get());
}

} // namespace
} // namespace proxiesTest
