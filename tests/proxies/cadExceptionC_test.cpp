// The scripting error: its defaults, and how it reaches the calling script through the shared
// invoker rule with its source and description unchanged.

#include "proxies/cadExceptionC.h"

#include <gtest/gtest.h>

#include <string>

#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

TEST(cadExceptionC, formsGiveTheirDefaults) {
    struct caseS {
        const char* m_label;
        cadExceptionC m_error;
        int32_t m_code;
        const char* m_source;
        const char* m_description;
    };
    const caseS cases[] = {
        {"description only", cadExceptionC(mzComStringC(u"x")), -1, "Proxies", "x"},
        {"source and description", cadExceptionC(mzComStringC(u"S"), mzComStringC(u"d")), -1, "S",
         "d"},
        {"all three", cadExceptionC(5, mzComStringC(u"S"), mzComStringC(u"d")), 5, "S", "d"},
        {"an empty description", cadExceptionC(mzComStringC(u"")), -1, "Proxies", ""},
    };
    for (const caseS& c : cases) {
        const cadExceptionC copy = c.m_error;
        EXPECT_EQ(copy.getCode(), c.m_code) << c.m_label;
        EXPECT_EQ(utf8(copy.getSource()), c.m_source) << c.m_label;
        EXPECT_EQ(utf8(copy.getDescription()), c.m_description) << c.m_label;
    }
}

using cadExceptionCToScript = proxiesFixtureC;

TEST_F(cadExceptionCToScript, reachesTheScriptUnchanged) {
    const ProxyPtrT<cadProbeC> native(new cadProbeC);
    const mzIDispatchC probe = native->getScriptObject();
    struct caseS {
        int32_t m_which;
        int32_t m_code;
        const char* m_error; // source|description of the error the script gets
    };
    const caseS cases[] = {
        {0, -1, "Proxies|x"},
        {1, 5, "S|d"},
        {2, -1, "Proxies|"},
        {3, 0, "Zero|no code"},
    };
    for (const caseS& c : cases) {
        const callS call = callByName(probe, "Fail", arrayOf({c.m_which}));
        EXPECT_EQ(call.m_status, 1U) << c.m_which;
        EXPECT_EQ(describe(call.m_error), c.m_error) << c.m_which;
        // The invoker hands the runtime the error's own code with its texts.
        try {
            (void)native->fail(c.m_which);
            ADD_FAILURE() << c.m_which << ": nothing thrown";
        } catch (const proxyExecuteExceptionC& error) {
            EXPECT_EQ(error.code(), c.m_code) << c.m_which;
            EXPECT_EQ(utf8(error.source()) + "|" + utf8(error.description()), c.m_error)
                << c.m_which;
        }
    }
    EXPECT_EQ(callByName(probe, "Fail", arrayOf({9})).m_status, 0U);
}

} // namespace
} // namespace proxiesTest
