// Tests of calls by name through mzIDispatchC against the stand-in engine's test object (a fake
// remote object): the errors of empty targets, the calling thread's last exception, the log
// lines of failed calls, the members that report through the caller's cell or not at all, and
// creation and lookup by name.

#include "runtime/com/mzIDispatchC.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "dispatchTestSupport.h"
#include "kivoCoreTestAccess.h"
#include "runtime/com/mzComApiPtrT.h"
#include "runtime/com/mzComEngine.h"

namespace {

using dispatchTestSupport::arrayOf;
using dispatchTestSupport::describe;
using dispatchTestSupport::intOf;
using dispatchTestSupport::lastError;
using dispatchTestSupport::newTestObject;
using dispatchTestSupport::setOn;
using dispatchTestSupport::textOf;
using kivoCoreTestAccess::logCaptureC;
using kivoCoreTestAccess::logLevelGuardC;
using kivoCoreTestAccess::logLineS;

const mzComStringC kAdd("Add");
const mzComStringC kWidth("Width");

class mzIDispatchCTest : public testing::Test {
protected:
    // A test object whose every call fails with an error of that description.
    static mzIDispatchC failingObject(const char* description) {
        mzIDispatchC object = newTestObject();
        setOn(object, "FailWith", mzComVariantC(description));
        return object;
    }

    logLevelGuardC m_level{"quentar.codetrack", 5000};
    logCaptureC m_capture;
};

TEST_F(mzIDispatchCTest, emptyWrapperLeavesEmptyObject) {
    const mzIDispatchC empty;
    EXPECT_EQ(empty._invoke(kAdd, arrayOf({1})).kind(), 0);
    EXPECT_EQ(lastError(), "Dispatch Call|Empty Object|1");
    EXPECT_EQ(empty.getProperty(kWidth).kind(), 0);
    EXPECT_EQ(empty.setProperty(kWidth, 3), 1);
    mzComPtrT<mzIException> mine;
    EXPECT_EQ(empty.invokeInto(kAdd, arrayOf({}), nullptr, &mine), 1);
    EXPECT_FALSE(mine.isValid());
    EXPECT_EQ(lastError(), "Dispatch Call|Empty Object|1") << "reported in the thread's cell";
    EXPECT_EQ(empty.callDefault().kind(), 0);
}

TEST_F(mzIDispatchCTest, coreCallOnEmptyTargetFails) {
    mzComVariantC result;
    EXPECT_EQ(
        mzIDispatchC::invokeByName(mzIDispatchC(), kAdd, kDispatchMethod, arrayOf({}), result), 1);
    EXPECT_EQ(lastError(), "Invoke|Call on NULL object|1");
}

TEST_F(mzIDispatchCTest, successfulCallLeavesNoLastException) {
    const mzIDispatchC object = newTestObject();
    (void)mzIDispatchC().invoke(kAdd, arrayOf({}));
    ASSERT_NE(lastError(), "");

    EXPECT_EQ(intOf(object._invoke(kAdd, arrayOf({2, 3}))), 5);
    EXPECT_EQ(lastError(), "");
    EXPECT_EQ(object.setProperty(mzComStringC("width"), 7), 0) << "member names ignore case";
    EXPECT_EQ(intOf(object.getProperty(kWidth)), 7);
    EXPECT_TRUE(m_capture.lines().empty()) << "nothing to log";
}

TEST_F(mzIDispatchCTest, failingInvokeWritesOneLine) {
    const mzIDispatchC object = failingObject("out of paper");
    const mzComVariantC result = object._invoke(kAdd, arrayOf({2, 3}));
    EXPECT_EQ(result.kind(), 0);
    EXPECT_EQ(lastError(), "KIVOTEST.Dispatch|out of paper|1") << "the error stays";

    const std::vector<logLineS> lines = m_capture.lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].m_channel, "quentar.codetrack");
    EXPECT_EQ(lines[0].m_level, 5000U);
    EXPECT_EQ(lines[0].m_text, "mzIDispatchC::invoke ->\nKIVOTEST.Dispatch\nout of paper");
    EXPECT_EQ(lines[0].m_sourceFile, "libs\\KivoCore\\loader\\mzcomdsp");
    EXPECT_EQ(lines[0].m_line, 321);
    EXPECT_EQ(lines[0].m_signature,
              "class mzComVariantC __cdecl mzIDispatchC::_invoke(const class mzComStringC &,const "
              "class mzComVariantArrayC &) const");

    (void)object._invokeAsync(kAdd, arrayOf({}));
    ASSERT_EQ(m_capture.lines().size(), 2U);
    EXPECT_EQ(m_capture.lines()[1].m_line, 344);
}

TEST_F(mzIDispatchCTest, failingGetPropertyNamesTheProperty) {
    const mzIDispatchC object = failingObject("no width");
    (void)object.getProperty(kWidth);
    const std::vector<std::string> texts = m_capture.texts();
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0], "error:Width::getProperty ->\nKIVOTEST.Dispatch\nno width");
    EXPECT_EQ(m_capture.lines()[0].m_line, 237);
}

TEST_F(mzIDispatchCTest, nothingIsWrittenAboveTheTraceLevel) {
    const logLevelGuardC quieter("quentar.codetrack", 10000);
    (void)failingObject("silent")._invoke(kAdd, arrayOf({}));
    EXPECT_TRUE(m_capture.lines().empty());
    EXPECT_EQ(lastError(), "KIVOTEST.Dispatch|silent|1");
}

TEST_F(mzIDispatchCTest, threadsSeeTheirOwnLastErrors) {
    std::vector<std::string> seen(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&seen, t] {
            const std::string mine = "thread " + std::to_string(t);
            const mzIDispatchC object = failingObject(mine.c_str());
            for (int round = 0; round < 50; ++round) {
                (void)object._invoke(kAdd, arrayOf({}));
                if (lastError() != "KIVOTEST.Dispatch|" + mine + "|1") {
                    seen[t] = lastError();
                    return;
                }
            }
            seen[t] = "own";
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::string& outcome : seen) {
        EXPECT_EQ(outcome, "own");
    }
}

TEST_F(mzIDispatchCTest, conversionErrorGoesToTheGivenCellOrTheThreads) {
    const mzIDispatchC object = newTestObject();
    EXPECT_EQ(mzIDispatchC::setConversionError(object, kWidth, kDispatchPropertyGet, arrayOf({})),
              0);
    EXPECT_EQ(lastError(), "Typeconversion|Error convert return value in method 'Width'|1");

    (void)object.invoke(kAdd, arrayOf({}));
    ASSERT_EQ(lastError(), "");
    mzComPtrT<mzIException> mine;
    EXPECT_EQ(mzIDispatchC::setConversionError(object, kAdd, kDispatchMethod, arrayOf({}), &mine),
              0);
    EXPECT_EQ(describe(mine), "Typeconversion|Error convert return value in method 'Add'|1");
    EXPECT_EQ(lastError(), "") << "the thread's cell is untouched";

    mzComStringC text("stale");
    EXPECT_FALSE(mzIDispatchC::lastExceptionText(&text));
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(mzIDispatchCTest, callerCellMembersAndQuietMembersLeaveTheThreadsCell) {
    const mzIDispatchC object = failingObject("refused");
    mzComPtrT<mzIException> mine;
    EXPECT_EQ(object.invokeWithException(kAdd, arrayOf({}), &mine), 1);
    EXPECT_EQ(describe(mine), "KIVOTEST.Dispatch|refused|1");
    EXPECT_EQ(lastError(), "");

    (void)mzIDispatchC().invoke(kAdd, arrayOf({}));
    EXPECT_EQ(object.callDefault().kind(), 0);
    EXPECT_EQ(object.setDefaultPropertyQuiet(1), 1);
    EXPECT_EQ(lastError(), "Dispatch Call|Empty Object|1") << "quiet calls drop their errors";

    mzComStringC text;
    EXPECT_TRUE(mzIDispatchC::lastExceptionText(&text));
    EXPECT_EQ(text.toUtf8(), "\nDispatch Call\nEmpty Object");
}

TEST_F(mzIDispatchCTest, intMembersReturnTheObjectsCode) {
    const mzIDispatchC object = newTestObject();
    mzComVariantC result;
    EXPECT_EQ(object.invokeMethod(mzComStringC("NoSuchMethod"), arrayOf({}), &result), 4);
    EXPECT_EQ(lastError(), "KIVOTEST.Dispatch|'NoSuchMethod' is not a member|4");
    EXPECT_EQ(object.setPropertyArgs(kWidth, arrayOf({9})), 0);
    EXPECT_EQ(object.getPropertyInto(kWidth, &result), 0);
    EXPECT_EQ(intOf(result), 9);
    EXPECT_EQ(object.setDefaultProperty(mzComVariantC("d")), 0);
    EXPECT_EQ(object.getDefaultPropertyInto(&result), 0);
    EXPECT_EQ(textOf(result), "d");
    EXPECT_EQ(textOf(object.defaultProperty()), "d");

    const mzComVariantC echoed = object.invoke(mzComStringC("Echo"), arrayOf({1, "two"}));
    mzComVariantArrayC arguments;
    ASSERT_EQ(echoed.getArray(&arguments), 0U);
    EXPECT_EQ(arguments.count(), 2);
    EXPECT_EQ(textOf(arguments[1]), "two");
}

TEST_F(mzIDispatchCTest, propertyDispatchIsTheObjectOfTheProperty) {
    const mzIDispatchC outer = newTestObject();
    const mzIDispatchC inner = newTestObject();
    setOn(outer, "Value", dispatchTestSupport::holding(inner));
    const mzIDispatchC reached = outer.getPropertyDispatch(mzComStringC("Value"));
    ASSERT_TRUE(reached.isValid());
    EXPECT_EQ(reached.setProperty(kWidth, 11), 0);
    EXPECT_EQ(intOf(inner.getProperty(kWidth)), 11) << "the same object";
    EXPECT_FALSE(outer.getPropertyDispatch(kWidth).isValid()) << "a number is no object";
}

TEST_F(mzIDispatchCTest, objectsAreMadeAndFoundByName) {
    EXPECT_FALSE(mzIDispatchC::createObject("no.such.class").isValid());
    const mzIDispatchC object = newTestObject();
    setOn(object, "Width", 21);

    int32_t cookie = 0;
    ASSERT_EQ(registerRunningObject(object.get(), "iface.dispatchtest", 0, &cookie), 0U);
    const mzIDispatchC found = mzIDispatchC::getObject("IFACE.DispatchTest", 0);
    EXPECT_EQ(intOf(found.getProperty(kWidth)), 21);
    EXPECT_EQ(revokeRunningObject(cookie), 0U);
    EXPECT_FALSE(mzIDispatchC::getObject("iface.dispatchtest", 0).isValid());
    EXPECT_FALSE(mzIDispatchC::getObject(static_cast<const char*>(nullptr), 0).isValid());
}

TEST(mzIDispatchC, serverStopDropsLastExceptionsAndGlobalHolders) {
    // Bring the module's start count to 0 first (bounded: a count of 0 answers 1 at once).
    (void)mzComStartEngine(0);
    for (int i = 0; i < 100 && mzComStopEngine() != 0; ++i) {
    }
    ASSERT_EQ(mzComStartEngine(0), 0U);
    const KivoCadComm::mzComApiPtrT<mzIDispatchC> holder(newTestObject());
    EXPECT_TRUE(holder.isValid());
    (void)mzIDispatchC().invoke(kAdd, arrayOf({}));
    ASSERT_NE(lastError(), "");
    EXPECT_EQ(mzComStopEngine(), 0U);
    EXPECT_EQ(lastError(), "") << "the observer emptied every thread's cell";
    EXPECT_FALSE(holder.isValid()) << "the holder let go of its object";
}

} // namespace
