// Tests of the component-library utilities: initialisation once per thread (in the module's slot
// and in an object's own) and per scope, the message filter's answers and its chain,
// running-object registration with its three failure lines, the type test, the bridge to the
// runtime's objects called by name, and late-bound calls by name (an exception in the call is a
// failure, not S_OK).

#include "host/win/IMessageFilterImpl.h"
#include "host/win/comUtilities.h"
#include "host/win/invokeHelperC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "os/osCom.h"

namespace {

using namespace KivoCadWin;
using kivoCoreTestAccess::logCaptureC;
using kivoCoreTestAccess::logLevelGuardC;
using kivoCoreTestAccess::logLineS;

// The two ids differ in their last byte alone (8 against 9), so a comparison that looks at less
// than the whole id would take one for the other.
constexpr osGuidS kClassId = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr osGuidS kOtherId = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 9}};

// Gives the channel's texts in the order they were logged, so that a test can compare them with an
// exact list. Lines that begin with Enter or Leave are dropped, because the tests are about the
// messages written between them.
std::vector<std::string> codetrackTexts(const logCaptureC& log) {
    std::vector<std::string> texts;
    for (const logLineS& line : log.lines()) {
        // With a start position of 0, rfind can match at the beginning alone, so this is a prefix
        // test: a text with "Enter" further on is kept.
        if (line.m_channel == "quentar.codetrack" && line.m_text.rfind("Enter", 0) != 0 &&
            line.m_text.rfind("Leave", 0) != 0) {
            texts.push_back(line.m_text);
        }
    }
    return texts;
}

// The running object registered under the class id's item moniker, or null (a reference).
osIUnknown* runningObjectOf(const osGuidS& classId) {
    osIRunningObjectTable* table = nullptr;
    osIMoniker* moniker = nullptr;
    // These checks are EXPECT because a gtest ASSERT returns without a value, which does not
    // compile in a function that returns a pointer.
    EXPECT_EQ(osGetRunningObjectTable(0, &table), kOsOk);
    EXPECT_EQ(osCreateItemMoniker(u"!", osStringFromClsid(classId), &moniker), kOsOk);
    // The status of GetObject is dropped, so callers learn from this pointer alone whether
    // something was found; it has to start as null.
    osIUnknown* object = nullptr;
    (void)table->GetObject(moniker, &object);
    moniker->Release();
    table->Release();
    // A non-null result carries a reference that the caller must release. The tests that expect
    // null have nothing to give back.
    return object;
}

TEST(ensureThreadComInitialized, initialisesOncePerThreadAndTheThreadsEndUndoesIt) {
    const osComStatsS before = osComStats();
    // Initialisation belongs to a thread, so the test needs a new one: its count starts at
    // nothing, and its end is the event that has to undo the initialisation.
    std::thread([] {
        EXPECT_TRUE(ensureThreadComInitialized());
        EXPECT_TRUE(ensureThreadComInitialized());
        // The second call must not initialise again: two calls, but a count of 1.
        EXPECT_EQ(osComThreadCount(), 1);
    }).join();
    // Read after the join, since the undoing happens while the thread ends. The differences (1 and
    // 1) leave out what other tests added to the totals.
    const osComStatsS after = osComStats();
    EXPECT_EQ(after.m_initialisations - before.m_initialisations, 1U);
    EXPECT_EQ(after.m_uninitialisations - before.m_uninitialisations, 1U) << "at the thread's end";
}

TEST(threadComInitC, eachThreadsFirstCallKeepsItsRecordUntilTheThreadOrTheObjectEnds) {
    const osComStatsS before = osComStats();
    // Declared outside the worker thread, so the object is still alive when the thread ends. An
    // uninitialisation seen before the object's destructor can then come from the thread's end.
    threadComInitC initializer;
    std::thread([&] {
        // Held by reference, so that the next check can compare addresses: a second call has to
        // return the same record, not an equal one.
        comInitRecord& first = initializer.ensureThreadComInitialized();
        EXPECT_EQ(&initializer.ensureThreadComInitialized(), &first) << "the thread's own record";
        EXPECT_EQ(first.m_result, kOsOk);
        EXPECT_EQ(osComThreadCount(), 1) << "initialised once";
        {
            // A second object has a slot of its own and therefore calls the library again. The
            // library answers kOsFalse but still counts the call, which takes the thread from 1 to
            // 2.
            threadComInitC other;
            EXPECT_EQ(other.ensureThreadComInitialized().m_result, kOsFalse)
                << "a slot of its own, on a thread initialised already";
        }
        // The second object is destroyed by now and the count is still 2. A record that holds
        // kOsFalse does not uninitialise, unlike one that holds kOsOk.
        EXPECT_EQ(osComThreadCount(), 2) << "a record that found it initialised undoes nothing";
        // Takes the count from 2 to 1 and leaves the last step to the thread's end, which undoes
        // the first record.
        osCoUninitialize(); // the second object's call, which its record does not undo
    }).join();
    const osComStatsS afterThread = osComStats();
    // One initialisation answered kOsOk and one kOsFalse; both are counted, which makes 2.
    EXPECT_EQ(afterThread.m_initialisations - before.m_initialisations, 2U);
    EXPECT_EQ(afterThread.m_uninitialisations - before.m_uninitialisations, 2U)
        << "the test's own call and the thread's end";

    std::thread([] {
        {
            // The opposite order to the first part: here the object ends while its thread is still
            // running, so the destructor has to undo the record. The count goes from 1 to 0 on
            // that same thread.
            threadComInitC initializerOfThread;
            EXPECT_EQ(initializerOfThread.ensureThreadComInitialized().m_result, kOsOk);
            EXPECT_EQ(osComThreadCount(), 1);
        }
        EXPECT_EQ(osComThreadCount(), 0) << "the object's end undid the living thread's record";
    }).join();
}

TEST(comInitializeGuardC, uninitialisesOnlyWhatItsOwnInitialisationStarted) {
    std::thread([] {
        {
            // This guard starts the library on the thread and gets kOsOk, so its destructor is the
            // one that uninitialises.
            const comInitializeGuardC outer;
            EXPECT_EQ(outer.result(), kOsOk);
            {
                const comInitializeGuardC inner;
                EXPECT_EQ(inner.result(), kOsFalse) << "already initialised";
            }
            // The inner guard got kOsFalse, and its call stays counted after its end: 2. The outer
            // guard's end makes it 1, and the explicit call after the block makes it 0.
            EXPECT_EQ(osComThreadCount(), 2) << "the inner guard did not undo the outer's";
        }
        osCoUninitialize(); // the inner call that found the library initialised
        EXPECT_EQ(osComThreadCount(), 0);
    }).join();
}

TEST(IMessageFilterImpl, answersRetryLaterCancelOnRejectionAndRestoresThePreviousFilter) {
    std::thread([] {
        // The constructor registers the filter by itself; the test makes no registration call
        // before it finds the filter current.
        IMessageFilterImpl outer;
        EXPECT_EQ(osCurrentMessageFilter(), &outer);
        // The answer to a rejected call is a waiting time in milliseconds before the next try,
        // here five seconds. The all-ones value in the next check is -1, which gives the call up.
        EXPECT_EQ(outer.RetryRejectedCall(nullptr, 0, kOsServerCallRetryLater), 5000U);
        EXPECT_EQ(outer.RetryRejectedCall(nullptr, 0, kOsServerCallRejected), 0xFFFFFFFFU);
        EXPECT_EQ(outer.HandleInComingCall(0, nullptr, 0, nullptr), kOsServerCallIsHandled);
        EXPECT_EQ(outer.MessagePending(nullptr, 0, 0), kOsPendingMsgWaitNoProcess);

        void* asked = nullptr;
        EXPECT_EQ(outer.QueryInterface(kOsIidIMessageFilter, &asked), kOsOk);
        EXPECT_EQ(asked, static_cast<osIMessageFilter*>(&outer));
        // Gives back the reference that the successful query added. The filter is a local
        // variable, so its scope ends its life and not this release.
        outer.Release();
        // The pointer still holds the filter's address from the query before, so the null checked
        // next must have been written by the failing query.
        EXPECT_EQ(outer.QueryInterface(kOsIidIDispatch, &asked), kOsNoInterface);
        EXPECT_EQ(asked, nullptr);
        {
            // The inner filter takes the outer one's place while its block lasts. Its destructor
            // has to register the outer one again, so nested filters must end in the reverse order
            // of their creation.
            IMessageFilterImpl inner;
            EXPECT_EQ(osCurrentMessageFilter(), &inner);
        }
        EXPECT_EQ(osCurrentMessageFilter(), &outer) << "the inner filter put the outer one back";
    }).join();
}

TEST(RegisterWithROT, aRegistrationIsFoundByItsMonikerAndGoneAfterTheRevoke) {
    osIDispatch* object = osNewTestDispatch(kClassId, true);
    uint32_t cookie = 0;
    // An ASSERT, because the cookie is needed for the revoke below and means nothing if the
    // registration failed.
    ASSERT_EQ(RegisterWithROT(object, 0, kClassId, &cookie), 1);
    EXPECT_NE(cookie, 0U);

    osIUnknown* found = runningObjectOf(kClassId);
    // The lookup adds a reference of its own, released below; without that release the live count
    // at the end of the test would not reach 0.
    EXPECT_EQ(found, static_cast<osIUnknown*>(object));
    if (found != nullptr) {
        found->Release();
    }
    EXPECT_EQ(runningObjectOf(kOtherId), nullptr) << "another class id";

    // The cookie is the key to the entry. The first revoke removes it, so the lookup finds nothing
    // and a second revoke with the same cookie answers false.
    EXPECT_TRUE(revokeFromROT(cookie));
    EXPECT_EQ(runningObjectOf(kClassId), nullptr);
    EXPECT_FALSE(revokeFromROT(cookie)) << "revoked already";
    object->Release();
    // The test has given up its own reference and the looked-up one, so a count above 0 would mean
    // that the table or the registration still held the object.
    EXPECT_EQ(osLiveComTestObjects(), 0) << "the table let its reference go";
}

TEST(RegisterWithROT, eachFailedStepWritesItsLineAndAnswersZero) {
    const logLevelGuardC level("quentar.codetrack", 5000);
    struct caseS {
        const char* call;
        const char* line;
    };
    // The cases follow the order of the registration's steps. In the third one the table and the
    // moniker have been obtained already when the last step fails.
    const caseS cases[] = {
        {"GetRunningObjectTable", "RegisterWithROT: Error, cant get ROT"},
        {"CreateItemMoniker", "RegisterWithROT: Error, cannot create moniker"},
        {"Register", "RegisterWithROT: Error, cannot register"},
    };
    osIDispatch* object = osNewTestDispatch(kClassId, true);
    for (const caseS& c : cases) {
        // A new capture for each case keeps the lines of earlier cases out, so the comparison
        // below can demand exactly one line.
        const logCaptureC log;
        osComFailNext(c.call, kOsFail);
        uint32_t cookie = 0;
        EXPECT_EQ(RegisterWithROT(object, 0, kClassId, &cookie), 0) << c.call;
        EXPECT_EQ(codetrackTexts(log), std::vector<std::string>{c.line}) << c.call;
    }
    // No failed attempt may leave an entry behind. The live count after the release shows in the
    // same way that none of the three kept a reference to the object.
    EXPECT_EQ(runningObjectOf(kClassId), nullptr);
    object->Release();
    EXPECT_EQ(osLiveComTestObjects(), 0);
}

TEST(TestObjectGUIDCOM, comparesTheIdOfTheObjectsTypeInformation) {
    // The second argument decides whether the object offers type information. Both objects are
    // made with the same class id, so the untyped one shows that without type information the
    // answer is 0 even for the matching id.
    osIDispatch* typed = osNewTestDispatch(kClassId, true);
    osIDispatch* untyped = osNewTestDispatch(kClassId, false);
    EXPECT_EQ(TestObjectGUIDCOM(typed, kClassId), 1);
    EXPECT_EQ(TestObjectGUIDCOM(typed, kOtherId), 0);
    EXPECT_EQ(TestObjectGUIDCOM(untyped, kClassId), 0) << "no type information";
    EXPECT_EQ(TestObjectGUIDCOM(nullptr, kClassId), 0);
    typed->Release();
    untyped->Release();
    // Both objects were released once, so a count of 0 also shows that the comparisons kept no
    // reference.
    EXPECT_EQ(osLiveComTestObjects(), 0) << "type information released";
}

TEST(createScriptingProxy, wrapsTheWindowsObjectAndResolvesItBackWithAReference) {
    const logLevelGuardC level("quentar.codetrack", 5000);
    const logCaptureC log;
    osIDispatch* object = osNewTestDispatch(kClassId, true);
    {
        // The inner block ends the proxy before the test releases the object, so that the live
        // count at the end can reach 0.
        const mzIDispatchC proxy = createScriptingProxy(object);
        ASSERT_NE(proxy.get(), nullptr);
        const std::vector<std::string> texts = codetrackTexts(log);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "create ok"), texts.end());

        // Starts as a non-null dummy, so the comparison below shows that the call wrote the
        // pointer. The ASSERT on the call keeps the release from being reached with the dummy
        // still in place.
        osIDispatch* resolved = reinterpret_cast<osIDispatch*>(1);
        ASSERT_TRUE(resolveScriptingProxy(proxy, &resolved));
        EXPECT_EQ(resolved, object);
        // Resolving hands out a reference in addition to the proxy's own, and the caller has to
        // release it.
        resolved->Release();

        const mzIDispatchC plain = mzIDispatchC::createObject("KIVOTEST.Dispatch");
        ASSERT_NE(plain.get(), nullptr);
        // The pointer still holds the released object's address here. A failed resolve has to set
        // it to null, or a caller could go on to use it.
        EXPECT_FALSE(resolveScriptingProxy(plain, &resolved)) << "no wrapper";
        EXPECT_EQ(resolved, nullptr);
        // A proxy that holds no object at all is answered with false as well.
        EXPECT_FALSE(resolveScriptingProxy(mzIDispatchC(), &resolved));
    }
    object->Release();
    EXPECT_EQ(osLiveComTestObjects(), 0) << "the proxy's end let its reference go";
}

// A call by name through a proxy: its code, the result and the thread's error text.
struct proxyCallS {
    int32_t code = 0;
    mzComVariantC result;
    std::string error;
};

// Packs the arguments, calls by name and collects the outcome in one value. The error text is
// fetched right after the call, because it belongs to the thread and not to this call.
proxyCallS callProxy(const mzIDispatchC& proxy, const char16_t* name, uint32_t flags,
                     const std::vector<mzComVariantC>& arguments = {}) {
    mzComVariantArrayC list;
    // The arguments are appended in reading order; turning them round for Windows is left to the
    // layer below, and the test with two arguments checks that.
    for (const mzComVariantC& argument : arguments) {
        appendArgument(list, argument);
    }
    proxyCallS call;
    call.code = mzIDispatchC::invokeByName(proxy, mzComStringC(name), flags, list, call.result);
    mzComStringC text;
    // The text is asked for after a failure only, so after a success the error stays empty and
    // cannot show an older message.
    if (call.code != 0 && mzIDispatchC::lastExceptionText(&text)) {
        call.error = text.toUtf8();
    }
    return call;
}

TEST(createScriptingProxy, callsByNameReachTheWrappedObjectAndBringItsValuesBack) {
    osIDispatch* object = osNewTestDispatch(kClassId, true);
    {
        const mzIDispatchC proxy = createScriptingProxy(object);
        ASSERT_NE(proxy.get(), nullptr);
        struct caseS {
            const char* what;
            mzComVariantC value;
            uint16_t windowsType;
        };
        // Each row pairs a runtime value with the Windows type it must arrive as: the integer 42
        // as kOsVtI4, for instance, and 2.5 as kOsVtR8.
        const caseS cases[] = {
            {"integer", mzComVariantC(int32_t{42}), kOsVtI4},
            {"real", mzComVariantC(2.5), kOsVtR8},
            {"boolean", mzComVariantC(true), kOsVtBool},
            {"text", mzComVariantC(u"Gr\u00fc\u00dfe"), kOsVtBstr},
            {"empty", mzComVariantC(), kOsVtEmpty},
        };
        for (const caseS& c : cases) {
            const proxyCallS put = callProxy(proxy, u"Value", kDispatchPropertyPut, {c.value});
            ASSERT_EQ(put.code, 0) << c.what << ": " << put.error;
            const std::vector<osTestDispatchCallS> calls = osTestDispatchCalls(object);
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls.back().m_flags, kOsDispatchPropertyPut) << c.what;
            // A property put has to name its single argument with this reserved id. The read
            // further down must name none.
            EXPECT_EQ(calls.back().m_namedIds, std::vector<int32_t>{kOsDispIdPropertyPut});
            ASSERT_EQ(calls.back().m_arguments.size(), 1U) << c.what;
            EXPECT_EQ(calls.back().m_arguments[0].m_type, c.windowsType) << c.what;

            // Reads back what the put has just stored, so the value makes the way in both
            // directions.
            const proxyCallS get = callProxy(proxy, u"Value", kDispatchPropertyGet);
            ASSERT_EQ(get.code, 0) << c.what << ": " << get.error;
            EXPECT_EQ(get.result.kind(), c.value.kind()) << c.what;
            // For the empty value the kind compared above is the whole check, and the equality is
            // not relied on.
            EXPECT_TRUE(get.result == c.value || c.value.isEmpty()) << c.what;
            EXPECT_TRUE(osTestDispatchCalls(object).back().m_namedIds.empty()) << c.what;
        }

        (void)callProxy(proxy, u"Value", kDispatchMethod, {mzComVariantC(int32_t{1}), u"two"});
        // Passed as 1, "two" and recorded as "two", 1: position 0 holds the last argument.
        const std::vector<osVariantS> passed = osTestDispatchCalls(object).back().m_arguments;
        ASSERT_EQ(passed.size(), 2U);
        EXPECT_EQ(passed[0].m_text, u"two") << "Windows calls take their arguments last first";
        EXPECT_EQ(passed[1].m_int, 1);
    }
    object->Release();
    EXPECT_EQ(osLiveComTestObjects(), 0);
}

TEST(createScriptingProxy, aFailedForwardedCallFailsWithTheReasonInTheThreadsError) {
    osIDispatch* object = osNewTestDispatch(kClassId, true);
    const mzIDispatchC proxy = createScriptingProxy(object);
    ASSERT_NE(proxy.get(), nullptr);
    // Taken before the failing calls, so that the check after the unknown name can show that the
    // object was not invoked.
    const size_t callsBefore = osTestDispatchCalls(object).size();

    const proxyCallS unknown = callProxy(proxy, u"Missing", kDispatchPropertyGet);
    EXPECT_EQ(unknown.code, kOsDispUnknownName);
    EXPECT_NE(unknown.error.find("'Missing' is not a member"), std::string::npos) << unknown.error;
    EXPECT_EQ(osTestDispatchCalls(object).size(), callsBefore) << "no call after a failed lookup";

    // The name is found this time and the call itself raises. The code has to say so, and the text
    // has to name the member.
    const proxyCallS raised = callProxy(proxy, u"Raise", kDispatchMethod);
    EXPECT_EQ(raised.code, kOsDispException) << "a call that raised is no success";
    EXPECT_NE(raised.error.find("'Raise' raised an exception"), std::string::npos) << raised.error;

    // An array is a kind of value that the bridge does not carry over. The call fails with 1 and a
    // text that says so, rather than putting something else.
    const mzComVariantArrayC none;
    const proxyCallS array =
        callProxy(proxy, u"Value", kDispatchPropertyPut, {mzComVariantC(none)});
    EXPECT_EQ(array.code, 1) << "an array is not passed on";
    EXPECT_NE(array.error.find("not passed"), std::string::npos) << array.error;

    // Wrapping null still gives a proxy object; the failure shows when a member is called.
    const mzIDispatchC empty = createScriptingProxy(nullptr);
    ASSERT_NE(empty.get(), nullptr);
    const proxyCallS nothing = callProxy(empty, u"Value", kDispatchPropertyGet);
    EXPECT_EQ(nothing.code, 1);
    EXPECT_NE(nothing.error.find("no Windows object is wrapped"), std::string::npos)
        << nothing.error;
    // The proxy is still in scope and holds a reference of its own, so the object outlives this
    // release. That is why no live count is checked here.
    object->Release();
}

TEST(invokeHelperC, putsByTheNamedArgumentGetsTheResultAndReportsFailures) {
    osIDispatch* object = osNewTestDispatch(kClassId, true);
    invokeHelperC put;
    osVariantS value;
    value.m_type = kOsVtI4;
    value.m_int = 42;
    // The helper keeps the arguments it is given, so the read below uses a new helper that has
    // none.
    put.addArgument(value);
    EXPECT_EQ(put.invoke(object, mzComStringC(u"Value"), kOsDispatchPropertyPut), kOsOk);

    invokeHelperC get;
    EXPECT_EQ(get.invoke(object, mzComStringC(u"Value"), kOsDispatchPropertyGet), kOsOk);
    EXPECT_EQ(get.result().m_type, kOsVtI4);
    EXPECT_EQ(get.result().m_int, 42);

    const std::vector<osTestDispatchCallS> calls = osTestDispatchCalls(object);
    // One recorded call for each invoke, put first; the checks below depend on this order.
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].m_flags, kOsDispatchPropertyPut);
    EXPECT_EQ(calls[0].m_namedIds, std::vector<int32_t>{kOsDispIdPropertyPut});
    ASSERT_EQ(calls[0].m_arguments.size(), 1U);
    EXPECT_EQ(calls[0].m_arguments[0].m_int, 42);
    EXPECT_EQ(calls[0].m_locale, kOsLocaleUserDefault);
    EXPECT_TRUE(calls[1].m_namedIds.empty()) << "only a put names its argument";

    invokeHelperC other;
    EXPECT_EQ(other.invoke(object, mzComStringC(u"Missing"), kOsDispatchMethod), kOsDispUnknownName)
        << "the lookup's failure, without a call";
    // Still the two calls from before: the failed lookup did not reach the object.
    EXPECT_EQ(osTestDispatchCalls(object).size(), 2U);

    // The capture starts here, after the earlier invokes, so the exact list below holds the lines
    // of the raising call alone: first the name, then the exception.
    const logLevelGuardC level("quentar.codetrack", 5000);
    const logCaptureC log;
    EXPECT_EQ(other.invoke(object, mzComStringC(u"Raise"), kOsDispatchMethod), kOsDispException)
        << "a call that raised is not a success";
    EXPECT_EQ(codetrackTexts(log), (std::vector<std::string>{"Function Name:Raise", "exception"}));
    object->Release();
}

} // namespace
