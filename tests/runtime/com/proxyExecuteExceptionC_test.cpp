// Tests of the exceptions of failed methods: their values and copies, and the errors a caller
// of a script object receives for each of them.

#include "runtime/com/proxyExecuteExceptionC.h"

#include <gtest/gtest.h>

#include <string>

#include "dispatchTestSupport.h"
#include "runtime/com/mzIDispatchC.h"
#include "scriptTestClasses.h"

namespace {

using dispatchTestSupport::arrayOf;
using dispatchTestSupport::describe;
using scriptTestClasses::cadObjectTestC;
using scriptTestClasses::callByName;

// Follows the error of a failed method from the throw to the caller. The first tests throw and
// catch the exceptions directly and check their values and the lifetime of the error they carry;
// the later ones call methods of a script object by name and compare the error that comes back.
// That error may wrap a second one naming the failed call, which innerOf() fetches; it returns an
// empty pointer when there is no error or no inner error.
mzComPtrT<mzIException> innerOf(const mzComPtrT<mzIException>& error) {
    mzComPtrT<mzIException> inner;
    if (error.isValid()) {
        mzComPtrT<mzIUnknown> cell;
        (void)error->getInner(cell);
        inner = mzComPtrT<mzIException>(cell);
    }
    return inner;
}

TEST(proxyExecuteExceptionC, throwerKeepsItsValuesInTheirOrder) {
    try {
        throwExecuteError(mzComStringC("DSP Exception"), mzComStringC("Scripting"), 1);
        FAIL() << "nothing thrown";
    } catch (const proxyExecuteExceptionC& thrown) {
        EXPECT_EQ(thrown.description().toUtf8(), "DSP Exception");
        EXPECT_EQ(thrown.source().toUtf8(), "Scripting");
        EXPECT_EQ(thrown.code(), 1);
    }
}

TEST(proxyExecuteExceptionC, copyOfACaughtErrorExceptionKeepsTheErrorAlive) {
    mzComPtrT<mzIException> made;
    makeException(made, u"Inner", u"kept");
    mzIException* raw = made.get();
    // Starts empty and is assigned inside the handler, because the caught exception is destroyed
    // when the handler ends.
    proxyExecuteComExceptionC copy(mzComPtrT<mzIException>(), 0);
    try {
        throwExecuteComError(made, 3);
    } catch (const proxyExecuteComExceptionC& thrown) {
        copy = thrown;
    }
    // Drops the test's own reference, so from here on the error lives only through the copy; a
    // copy holding a bare pointer would leave the reads below on a freed object.
    made.reset();
    ASSERT_EQ(copy.error().get(), raw);
    EXPECT_EQ(describe(copy.error()), "Inner|kept|1");
    EXPECT_EQ(copy.code(), 3);
}

TEST(proxyExecuteExceptionC, callerReceivesTheErrorWithTheCallAsInnerError) {
    cadObjectTestC* object = new cadObjectTestC;
    // Holds a reference for the whole test, so that the calls made through the raw pointer cannot
    // release the object.
    const mzIDispatchC hold(object);
    const auto call = callByName(*object, "Fail", kProxyCall, arrayOf({1}));
    EXPECT_EQ(call.m_code, 1U);
    EXPECT_EQ(describe(call.m_error), "Scripting|DSP Exception|1");
    EXPECT_EQ(describe(innerOf(call.m_error)),
              "'Fail(int)' on object 'cadObjectC'|runtime error|1");
}

TEST(proxyExecuteExceptionC, eachFailureReachesTheCallerAsItsError) {
    cadObjectTestC* object = new cadObjectTestC;
    const mzIDispatchC hold(object);
    struct caseS {
        const char* m_label;
        const char* m_name;
        mzComVariantArrayC m_arguments;
        const char* m_error;
        const char* m_inner;
    };
    // This is the inner error's text behind its first '|'. The part before it names the method and
    // so differs from case to case.
    const char* kRuntime = "runtime error|1";
    // The last rows show how error information is joined: the message, a '-', then the other two
    // texts with nothing between them. Three empty texts give 'unknown-', as only the message has
    // a replacement.
    const caseS cases[] = {
        {"code 0 hands the error out unchanged", "Fail", arrayOf({0}), "Scripting|DSP Exception|1",
         ""},
        {"an existing error object", "FailWithError", arrayOf({2}), "Inner|given error|1",
         kRuntime},
        {"an existing error object with code 0", "FailWithError", arrayOf({0}),
         "Inner|given error|1", ""},
        {"a thrown error pointer", "FailWithPointer", arrayOf({}), "Thrown|error pointer|1",
         kRuntime},
        {"any other exception", "FailOther", arrayOf({}), "|unhandled exception|1", kRuntime},
        {"a component call error", "FailWithComMessage", arrayOf({"Access denied"}),
         "_com_error|additional info 'Access denied'|1", kRuntime},
        {"a component call error without message", "FailWithComMessage", arrayOf({""}),
         "_com_error|additional info 'unknown'|1", kRuntime},
        {"a component call error with error information", "FailWithComError",
         arrayOf({"Access denied", "Part is locked", "Vault"}),
         "_com_error|additional info 'Access denied-Part is lockedVault'|1", kRuntime},
        {"error information without texts", "FailWithComError", arrayOf({"", "", ""}),
         "_com_error|additional info 'unknown-'|1", kRuntime},
    };
    for (const caseS& c : cases) {
        const auto call = callByName(*object, c.m_name, kProxyCall, c.m_arguments);
        EXPECT_EQ(call.m_code, 1U) << c.m_label;
        EXPECT_EQ(describe(call.m_error), c.m_error) << c.m_label;
        const std::string inner = describe(innerOf(call.m_error));
        // Cuts off the source: "'Fail(int)' on object 'cadObjectC'|runtime error|1" becomes
        // "runtime error|1". Without any '|', find() returns npos, npos + 1 wraps to 0 and the
        // whole text is compared, which suits the empty text of a missing inner error.
        EXPECT_EQ(inner.substr(inner.find('|') + 1), c.m_inner) << c.m_label;
    }
}

} // namespace
