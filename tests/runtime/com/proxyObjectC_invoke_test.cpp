// Tests of the call entry of script objects: the error texts and codes of failed calls, the
// default-member fallbacks, failing post-call hooks, what reaches the log, and calls from other
// threads carried to a pumping creator thread (or run where they come from for rows that may run
// anywhere).

#include "runtime/com/proxyObjectC.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "dispatchTestSupport.h"
#include "kivoCoreTestAccess.h"
#include "os/osThread.h"
#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyMethodStubT.h"
#include "scriptTestClasses.h"

namespace {

using dispatchTestSupport::arrayOf;
using dispatchTestSupport::describe;
using dispatchTestSupport::textOf;
using scriptTestClasses::cadObjectTestC;
using scriptTestClasses::callByName;
using scriptTestClasses::containerTestC;
using scriptTestClasses::heldC;
using scriptTestClasses::threadTestC;

// Each row calls one object by name and checks three things: the returned code, the error
// flattened to "source|description|code", and a result cell left empty.
TEST(proxyObjectCInvoke, failedCallsGiveTheirCodeAndErrorTexts) {
    heldC<cadObjectTestC> object;
    struct caseS {
        const char* m_label;
        const char* m_name;
        uint32_t m_flags;
        mzComVariantArrayC m_arguments;
        // This is the value the call returns and is separate from the code inside the error
        // object. A missing member returns 4 and a type mismatch returns 1, while the last field
        // of the error text is 1 for both.
        uint32_t m_code;
        const char* m_error; // source|description|code
    };
    // The error source is built from the call as it was made: the kind ("get", "set", "defcall"),
    // the name, and the argument types with text lengths. In the "Scale" row 5 fits the int
    // parameter and "x" does not fit the double, so the source shows (int,string[1]) and the
    // description points at parameter 2.
    const caseS cases[] = {
        {"a missing member", "Missing", kProxyGet, arrayOf({}), 4,
         "'get Missing' is not member of object 'cadObjectC'|Object call error|1"},
        {"a member of other kinds lists its candidates", "AddAttribute", kProxyGet, arrayOf({}), 4,
         "'get AddAttribute' is not member of object 'cadObjectC'|\ncandidates are:\n"
         "call int AddAttribute(string,string,string,int)\n"
         "call int AddAttribute(string,string,string,int,int)|1"},
        {"a put names its kind", "Missing", kProxyPut, arrayOf({1}), 4,
         "'set Missing(int)' is not member of object 'cadObjectC'|Object call error|1"},
        {"a type mismatch names the parameter", "Scale", kProxyCall, arrayOf({5, "x"}), 1,
         "'Scale(int,string[1])' on object 'cadObjectC'|type mismatch on parameter 2\n"
         "candidates are:\ncall double Scale(int,double)|1"},
        {"the default member is shown as defcall", "", kProxyCall, arrayOf({}), 4,
         "'defcall' is not member of object 'cadObjectC'|Object call error|1"},
    };
    for (const caseS& c : cases) {
        const auto call = callByName(*object, c.m_name, c.m_flags, c.m_arguments);
        EXPECT_EQ(call.m_code, c.m_code) << c.m_label;
        EXPECT_EQ(describe(call.m_error), c.m_error) << c.m_label;
        EXPECT_TRUE(call.m_result.isEmpty()) << c.m_label;
    }
}

// With kDispatchQuietMissing a missing member still returns 4, but no error object is made.
// Callers that probe for a member can therefore keep an error they already hold.
TEST(proxyObjectCInvoke, quietMissingMemberLeavesTheErrorCellAlone) {
    heldC<cadObjectTestC> object;
    mzComPtrT<mzIException> error;
    makeException(error, u"Before", u"kept");
    // The address is compared rather than the text, so replacing the error with an equal one would
    // also be noticed.
    mzIException* before = error.get();
    mzComVariantC result;
    EXPECT_EQ(object->invokeByName(mzComStringC("Missing"), kProxyCall | kDispatchQuietMissing,
                                   arrayOf({}), result, error),
              4U);
    EXPECT_EQ(error.get(), before);
}

// "child" is addressed as a method and given an argument. The argument ends up at the default
// member of the object the property holds, which answers "called with q".
TEST(proxyObjectCInvoke, methodCallOfAPropertyCallsTheDefaultMemberOfItsValue) {
    heldC<containerTestC> container;
    const auto call = callByName(*container, "child", kProxyCall, arrayOf({"q"}));
    EXPECT_EQ(call.m_code, 0U) << describe(call.m_error);
    EXPECT_EQ(textOf(call.m_result), "called with q");
}

TEST(proxyObjectCInvoke, indexedPutReachesTheDefaultMemberOfTheIndexedObject) {
    heldC<containerTestC> container;
    // In an indexed put the last argument is the new value and those before it are the index: here
    // "b" selects the item and 42 is what its default member receives.
    const auto put = callByName(*container, "Item", kProxyPut, arrayOf({"b", 42}));
    EXPECT_EQ(put.m_code, 0U) << describe(put.m_error);
    const auto read = callByName(*container, "Item", kProxyCall, arrayOf({"b"}));
    ASSERT_EQ(read.m_code, 0U);
    // Reading the item back must still give an object. Had the put replaced the entry with the
    // number 42, this conversion would give no valid dispatch pointer.
    const mzIDispatchC item = variantToDispatchC(read.m_result);
    ASSERT_TRUE(item.isValid());
    mzComVariantC value;
    mzComPtrT<mzIException> error;
    // An empty name addresses the default member, so this reads the 42 directly from the item and
    // not through the container.
    EXPECT_EQ(item->invokeByName(mzComStringC(), kProxyGet, arrayOf({}), value, error), 0U);
    EXPECT_EQ(textOf(value), "42");
    // The put needs an existing item to pass the value to. The key "c" has none, so the call fails
    // instead of adding one.
    const auto unknownKey = callByName(*container, "Item", kProxyPut, arrayOf({"c", 1}));
    EXPECT_NE(unknownKey.m_code, 0U);
}

// Class "hookedC": "Hooked" takes its argument unconverted, gives it a post-call hook (one that
// fails for the text "fail") and answers 7.
class hookedTestC : public proxyObjectC {
public:
    // Both the method table and the record are function statics: they are built on the first call
    // and keep one address for the whole run, which matters because the record refers to the
    // table. The table has to close with proxyMethodEnd().
    static const proxyClassInfo* staticClassInfo() {
        static const proxyMethodEntry kMethods[] = {
            proxyMethod<&hookedTestC::hooked>("Hooked"),
            proxyMethodEnd(),
        };
        static const proxyClassInfo record =
            proxyClassRecord("hookedC", proxyParents<proxyObjectC>(), kMethods);
        return &record;
    }
    // The virtual override is what leads from an object to this class's record. Without it a call
    // by name would look only in the table of the base class.
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    int32_t hooked(proxyAutoTypeCastC& argument) {
        mzComStringC text;
        (void)argument.m_value.getString(&text);
        // The hook is created here but not deleted here; after the method returns, the call entry
        // runs and deletes it. Its first argument is false only for the text "fail", and the two
        // counters let the test see runs and deletions.
        argument.m_hook = new scriptTestClasses::countingHookC(text.toUtf8() != "fail", m_hookRuns,
                                                               m_hookDeletions);
        return 7;
    }

    // The counters belong to the object, not to the hook, so they can still be read after the hook
    // has been deleted.
    int32_t m_hookRuns = 0;
    int32_t m_hookDeletions = 0;
};

TEST(proxyObjectCInvoke, failingPostCallHookBecomesTheCallsRuntimeError) {
    heldC<hookedTestC> object;
    const auto passing = callByName(*object, "Hooked", kProxyCall, arrayOf({"keep"}));
    EXPECT_EQ(passing.m_code, 0U) << describe(passing.m_error);
    EXPECT_EQ(textOf(passing.m_result), "7");
    EXPECT_FALSE(passing.m_error.isValid());

    // Nothing leaves the entry: the failure is the call's error, after its result was stored.
    const auto failing = callByName(*object, "Hooked", kProxyCall, arrayOf({"fail"}));
    EXPECT_EQ(failing.m_code, 1U);
    // A caller may find both an error and a result: the method had already answered 7 when its
    // hook failed. A filled result cell is therefore no proof of success; the code decides.
    EXPECT_EQ(textOf(failing.m_result), "7");
    EXPECT_EQ(describe(failing.m_error), "'Hooked(string[4])' on object 'hookedC'|runtime error|1");
    // Both calls share one object, so the counts add up to one run and one deletion per call. The
    // failing hook is deleted as well.
    EXPECT_EQ(object->m_hookRuns, 2);
    EXPECT_EQ(object->m_hookDeletions, 2);
}

TEST(proxyObjectCInvoke, loggedFailureNamesArgumentTypesButNoValues) {
    kivoCoreTestAccess::logLevelGuardC level("quentar.libs.KivoCore.mzcom.proxyobj", 5000);
    heldC<cadObjectTestC> object;
    struct caseS {
        const char* m_label;
        const char* m_name;
        uint32_t m_flags;
        mzComVariantArrayC m_arguments;
        const char* m_shape; // how the call text shows the arguments
    };
    // The text "pa55word" stands for any confidential argument. The log may show its type and
    // length, string[8], but not the characters. For the nested array only the element count
    // appears, array[2], so the text inside stays out too.
    const caseS cases[] = {
        {"a type mismatch", "Scale", kProxyCall, arrayOf({5, "pa55word"}), "(int,string[8])"},
        {"a missing member", "Password", kProxyPut, arrayOf({"pa55word"}), "(string[8])"},
        {"a failing method", "FailWithComMessage", kProxyCall, arrayOf({"pa55word"}),
         "(string[8])"},
        {"an array argument", "Missing", kProxyCall, arrayOf({arrayOf({"pa55word", 1})}),
         "(array[2])"},
    };
    for (const caseS& c : cases) {
        // A new capture for each row keeps the failure line of an earlier row from satisfying this
        // one.
        kivoCoreTestAccess::logCaptureC capture;
        const auto call = callByName(*object, c.m_name, c.m_flags, c.m_arguments);
        EXPECT_NE(call.m_code, 0U) << c.m_label;
        bool failureLogged = false;
        for (const std::string& text : capture.texts()) {
            // Every captured line is searched for the value, not just the failure line, since any
            // other message written during the call could give it away too.
            EXPECT_EQ(text.find("pa55word"), std::string::npos) << c.m_label << ": " << text;
            if (text.find("invokebyname failed") != std::string::npos) {
                failureLogged = true;
                EXPECT_NE(text.find(c.m_shape), std::string::npos) << c.m_label << ": " << text;
            }
        }
        // Without this check a row that logged nothing would pass, because the checks inside the
        // loop would never run.
        EXPECT_TRUE(failureLogged) << c.m_label;
    }
}

TEST(proxyObjectCInvoke, resultCellHoldsOnlyWhatTheCallAnswered) {
    heldC<cadObjectTestC> object;
    struct caseS {
        const char* m_label;
        const char* m_name;
        uint32_t m_flags;
        mzComVariantArrayC m_arguments;
        const char* m_result; // "" for an empty result
    };
    // The rows share one object and depend on their order: the first renames it and the second
    // reads "renamed" back.
    const caseS cases[] = {
        {"a method without result", "Name", kProxyPut, arrayOf({"renamed"}), ""},
        {"a text over a number", "GetName", kProxyGet, arrayOf({}), "renamed"},
        {"a number over a text", "AddAttribute", kProxyCall, arrayOf({"a", "b", "c", 1}), "4"},
        {"a failed call", "Scale", kProxyCall, arrayOf({5, "x"}), ""},
    };
    for (const caseS& c : cases) {
        // The cell starts with a value of another type than the expected answer: a number before
        // the get that answers text, a text before the calls that answer a number or nothing. A
        // leftover is then easy to tell from a real answer.
        mzComVariantC result(c.m_flags == kProxyGet ? mzComVariantC(17) : mzComVariantC("earlier"));
        mzComPtrT<mzIException> error;
        (void)object->invokeByName(mzComStringC(c.m_name), c.m_flags, c.m_arguments, result, error);
        if (*c.m_result == '\0') {
            EXPECT_TRUE(result.isEmpty()) << c.m_label << ": " << textOf(result);
        } else {
            EXPECT_EQ(textOf(result), c.m_result) << c.m_label;
        }
    }
}

// ---- calls from other threads ------------------------------------------------------------------

// A "UI" thread that makes a threadTestC and pumps the engine until the fixture ends.
class proxyObjectCThreadTest : public testing::Test {
protected:
    // The object is made inside the new thread, which makes that thread its creator. Calls from
    // the test thread then have to be carried across.
    void SetUp() override {
        m_ui = std::thread([this] {
            auto* object = new threadTestC;
            m_object = mzIDispatchC(object);
            m_raw = object;
            m_uiThread = osCurrentThreadId();
            // This store comes last because it publishes the plain members m_object and m_raw. The
            // test thread reads them only after it has seen the flag set.
            m_ready = true;
            // Carried calls are served while this loop waits in the engine. Each wait has to
            // return now and then so that m_stop is noticed.
            while (!m_stop) {
                (void)mzComEngineWait(5, 0, nullptr);
            }
        });
        while (!m_ready) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The join has to happen here: destroying a std::thread that is still joinable ends the
    // program. The object outlives the thread, as m_object is released only with the fixture.
    void TearDown() override {
        m_stop = true;
        m_ui.join();
    }

    scriptTestClasses::callS call(const char* name, const mzComVariantArrayC& arguments) {
        return callByName(*m_raw, name, kProxyCall, arguments);
    }

    std::thread m_ui;
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_stop{false};
    std::atomic<uint32_t> m_uiThread{0};
    mzIDispatchC m_object;
    // This is a typed view without a reference of its own; it is valid as long as m_object holds
    // the object.
    threadTestC* m_raw = nullptr;
};

TEST_F(proxyObjectCThreadTest, callFromAWorkerRunsOnTheCreatorThread) {
    const auto where = call("Where", arrayOf({}));
    ASSERT_EQ(where.m_code, 0U) << describe(where.m_error);
    EXPECT_EQ(m_raw->m_whereThread.load(), m_uiThread.load());
    // The check keeps the test meaningful: if both threads were the same, the comparison above
    // would hold without any call being carried over.
    EXPECT_NE(m_uiThread.load(), osCurrentThreadId());
    EXPECT_EQ(textOf(where.m_result), std::to_string(m_uiThread.load()));
}

TEST_F(proxyObjectCThreadTest, anyThreadRowRunsOnTheCallerWithoutTheLock) {
    std::atomic<bool> held{false};
    std::atomic<bool> letGo{false};
    // The owner lock is held by a third thread, neither the caller nor the creator, so a row that
    // needed the lock would really have to wait for it.
    std::thread holder([&] {
        m_raw->lock();
        held = true;
        // The deadline limits how long the lock is held, so the holder always ends, even when
        // letGo is not set in time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!letGo && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_raw->unlock();
    });
    while (!held) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto anywhere = call("Anywhere", arrayOf({}));
    const bool returnedWhileHeld = !letGo;
    letGo = true;
    holder.join();
    EXPECT_EQ(anywhere.m_code, 0U) << describe(anywhere.m_error);
    // The method noted the calling thread, so the call was not carried to the creator thread
    // although that thread was pumping.
    EXPECT_EQ(m_raw->m_anywhereThread.load(), osCurrentThreadId());
    EXPECT_TRUE(returnedWhileHeld) << "the row did not wait for the owner lock";
}

TEST_F(proxyObjectCThreadTest, noWaitRowReturnsAtOnceAndRunsLater) {
    const auto notify = call("Notify", arrayOf({3}));
    EXPECT_EQ(notify.m_code, 0U);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Code 0 from a no-wait row does not say that the method has run, so its effect is polled. If
    // it never runs, the loop gives up after ten seconds and the check below fails with 0.
    while (m_raw->m_notified == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(m_raw->m_notified.load(), 3);
}

TEST_F(proxyObjectCThreadTest, withoutMarshallerTheCallFails) {
    const kivoCoreTestAccess::marshallerFailureGuardC noMarshaller;
    const auto where = call("Where", arrayOf({}));
    EXPECT_EQ(where.m_code, 1U);
    // Unlike a missing member or a type mismatch, a call that cannot be carried over gives only
    // the code and no error object.
    EXPECT_FALSE(where.m_error.isValid());
    // The recorded thread is still 0: the method did not run at all, not even on the calling
    // thread as a fallback.
    EXPECT_EQ(m_raw->m_whereThread.load(), 0U);
}

TEST(proxyObjectCInvoke, callToAnEndedCreatorThreadFails) {
    threadTestC* object = nullptr;
    // The reference is declared outside the thread, so the object survives the thread that created
    // it. The call then meets a live object whose creator can no longer serve it.
    mzIDispatchC hold;
    std::thread([&] {
        object = new threadTestC;
        hold = mzIDispatchC(object);
    }).join();
    EXPECT_EQ(callByName(*object, "Where", kProxyCall, arrayOf({})).m_code, 1U);
}

} // namespace
