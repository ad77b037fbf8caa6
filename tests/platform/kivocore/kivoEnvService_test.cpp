// Tests of the core library stand-in's environment and resolver services: references of every
// form resolved from the process environment, and environment objects made and freed.

#include <gtest/gtest.h>

#include <string>

#include "kivoCoreTestAccess.h"
#include "kivocore/mzIEnvService.h"
#include "testSupport.h"

namespace {

// Looks up a service getter by its symbol name and calls it, giving null when the symbol is
// missing; both tests get their services this way and release them when done. The resolver test
// sends each input through resolved(), which turns UTF-16 text into a string handle and the answer
// back into text, under variables that guards set for the length of the test. The environment test
// works on bare handles and checks that a released one is refused.
template <class I, class Getter> I* service(const char* name) {
    I* s = nullptr;
    if (auto getter = reinterpret_cast<Getter>(kivoCoreTestAccess::symbol(name))) {
        getter(&s);
    }
    return s;
}

// Both handles are freed whatever the status, and a failed resolve comes back as the marker
// "<fail>", which no expected output contains.
std::u16string resolved(const std::u16string& input) {
    mzIStringService* strings = kivoCoreTestAccess::stringService();
    auto* resolver = service<mzIResolverService, getResolverServiceFn>("getResolverService");
    mzStringHandle in = 0;
    EXPECT_EQ(strings->fromUtf16(input.data(), int32_t(input.size()), &in), 0U);
    mzStringHandle out = 0;
    const uint32_t status = resolver->resolve(in, &out, kResolveAllSources);
    int32_t length = 0;
    (void)strings->length(out, &length);
    // The length counts UTF-16 units, so the buffer is sized once and filled unit by unit.
    std::u16string result(size_t(length), u'\0');
    for (int32_t i = 0; i < length; ++i) {
        (void)strings->charAt(out, uint32_t(i), &result[size_t(i)]);
    }
    (void)strings->destroy(&in);
    (void)strings->destroy(&out);
    resolver->Release();
    return status == 0 ? result : u"<fail>";
}

TEST(kivoResolverService, resolvesEveryReferenceFormFromTheEnvironment) {
    testSupport::scopedEnvironmentC setup("QUENTAR_SETUP", "/opt/q/setup");
    // The value is itself a reference. Expecting "%QUENTAR_SETUP%" back shows that a replaced
    // value is not resolved a second time.
    testSupport::scopedEnvironmentC nested("KIVO_NESTED", "%QUENTAR_SETUP%");
    testSupport::scopedEnvironmentC unset("KIVO_UNSET", std::nullopt);
    struct caseS {
        const char16_t* input;
        const char16_t* output;
    };
    // clang-format off
    const caseS cases[] = {
        {u"%QUENTAR_SETUP%",        u"/opt/q/setup"},
        {u"%quentar_setup%\\x.ini", u"/opt/q/setup\\x.ini"},
        {u"$QUENTAR_SETUP/x",       u"/opt/q/setup/x"},
        {u"$(QUENTAR_SETUP)x",      u"/opt/q/setupx"},
        {u"${QUENTAR_SETUP}x",      u"/opt/q/setupx"},
        {u"%KIVO_UNSET%/x",         u"%KIVO_UNSET%/x"},
        {u"$KIVO_UNSET",            u"$KIVO_UNSET"},
        {u"100% and %%",            u"100% and %%"},
        {u"a $ b $( c",             u"a $ b $( c"},
        {u"%KIVO_NESTED%",          u"%QUENTAR_SETUP%"},
        {u"",                       u""},
    };
    // clang-format on
    for (const caseS& c : cases) {
        const std::u16string input = c.input;
        // The input is narrowed unit by unit for the failure message only, which loses nothing
        // because the inputs are ASCII.
        EXPECT_EQ(resolved(input), c.output) << std::string(input.begin(), input.end());
    }
}

TEST(kivoEnvService, makesAndFreesEnvironmentObjects) {
    auto* env = service<mzIEnvService, getEnvServiceFn>("getEnvService");
    ASSERT_NE(env, nullptr);
    mzEnvHandle first = 0;
    mzEnvHandle second = 0;
    ASSERT_EQ(env->create(0, &first), 0U);
    ASSERT_EQ(env->create(0, &second), 0U);
    EXPECT_NE(first, second);
    EXPECT_EQ(env->release(first), 0U);
    EXPECT_EQ(env->release(first), 1U) << "a freed object is recognised";
    EXPECT_EQ(env->release(second), 0U);
    // The 7 is a marker: a query on the released handle must answer 1 and leave the out cell
    // untouched.
    uint64_t answer = 7;
    EXPECT_EQ(env->reservedQuery5(second, 1, &answer), 1U);
    EXPECT_EQ(answer, 7U);
    env->Release();
}

} // namespace
