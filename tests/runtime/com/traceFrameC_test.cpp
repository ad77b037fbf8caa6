// Tests of trace frames and traced operations on the program's channel, against the core
// library stand-in's log service: nothing below the trace level, exact Enter/Leave pairs,
// nesting, exceptions passing unchanged, and the result renderings.

#include "runtime/com/traceFrameC.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kivoCoreTestAccess.h"

namespace {

using kivoCoreTestAccess::logCaptureC;
using kivoCoreTestAccess::logLevelGuardC;
using kivoCoreTestAccess::logLineS;

using textsT = std::vector<std::string>;

int32_t g_bodyRuns = 0;

int32_t sevenBody() {
    ++g_bodyRuns;
    return 7;
}

int32_t seven() {
    return MZ_TRACED("x", sevenBody());
}

int32_t inner() {
    return MZ_TRACED("inner", 1);
}

int32_t outer() {
    return MZ_TRACED("outer", inner() + 1);
}

int32_t throwing(const std::exception_ptr& error) {
    return MZ_TRACED("boom", (std::rethrow_exception(error), 0));
}

int32_t framedBody(bool fail) {
    if (fail) {
        throw std::runtime_error("no");
    }
    MZ_LOG_TRACE("body");
    return 3;
}

int32_t framedThrowing(bool fail) {
    return MZ_TRACED_FRAME("framedBody()", framedBody(fail));
}

void framed(bool fail) {
    MZ_TRACE_FRAME("block");
    MZ_LOG_TRACE("inside");
    if (fail) {
        throw std::runtime_error("leaving");
    }
}

class traceFrameCTest : public testing::Test {
protected:
    void SetUp() override { g_bodyRuns = 0; }
    logLevelGuardC m_level{"quentar.codetrack", 5000};
    logCaptureC m_capture;
};

TEST_F(traceFrameCTest, belowTheTraceLevelBodiesRunOnceAndNothingIsBuilt) {
    logLevelGuardC above("quentar.codetrack", 5001);
    const kivoStringStatsS before = kivoCoreTestAccess::stringStats();
    EXPECT_EQ(seven(), 7);
    framed(false);
    EXPECT_EQ(g_bodyRuns, 1);
    EXPECT_TRUE(m_capture.lines().empty());
    EXPECT_EQ(kivoCoreTestAccess::stringStats().created, before.created)
        << "no text is made below the threshold";
}

TEST_F(traceFrameCTest, tracedOperationWritesEnterAndLeaveWithItsResult) {
    EXPECT_EQ(seven(), 7);
    EXPECT_EQ(g_bodyRuns, 1);
    const std::vector<logLineS> lines = m_capture.lines();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].m_text, "Enter Call x");
    EXPECT_EQ(lines[1].m_text, "Leave Call x -> 7");
    for (const logLineS& line : lines) {
        EXPECT_EQ(line.m_level, 5000U);
        EXPECT_EQ(line.m_sourceFile, "tests/runtime/com/traceFrameC_test.cpp");
        EXPECT_NE(line.m_signature.find("seven()"), std::string::npos) << line.m_signature;
    }
}

TEST_F(traceFrameCTest, nestedOperationsGiveNestedPairs) {
    EXPECT_EQ(outer(), 2);
    EXPECT_EQ(seven(), 7);
    EXPECT_EQ(m_capture.texts(),
              (textsT{"Enter Call outer", "Enter Call inner", "Leave Call inner -> 1",
                      "Leave Call outer -> 2", "Enter Call x", "Leave Call x -> 7"}));
}

TEST_F(traceFrameCTest, exceptionIsLoggedAndTheSameObjectReachesTheCaller) {
    const std::exception_ptr error = std::make_exception_ptr(std::runtime_error("boom"));
    std::exception_ptr caught;
    try {
        (void)throwing(error);
    } catch (...) {
        caught = std::current_exception();
    }
    EXPECT_EQ(caught, error) << "the exception object passes unchanged";
    const std::vector<logLineS> lines = m_capture.lines();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].m_text, "Enter Call boom");
    EXPECT_EQ(lines[1].m_text, "Exception in boom");
    EXPECT_EQ(lines[1].m_level, 40000U);

    EXPECT_EQ(seven(), 7);
    EXPECT_EQ(m_capture.lines().size(), 4U) << "the toggle is back at 0 after the exception";
}

TEST_F(traceFrameCTest, resultsAreRenderedByTheirType) {
    struct recordS {
        int32_t m_value;
    };
    struct caseS {
        const char* m_label;
        std::function<void()> m_run;
        const char* m_leave;
    };
    const caseS cases[] = {
        {"bool", [] { (void)MZ_TRACED("b", true); }, "Leave Call b -> 1"},
        {"byte", [] { (void)MZ_TRACED("u", uint8_t(0)); }, "Leave Call u -> 0"},
        {"double", [] { (void)MZ_TRACED("d", 2.5); }, "Leave Call d -> 2.5"},
        {"fourteen digits", [] { (void)MZ_TRACED("t", 1.0 / 3.0); },
         "Leave Call t -> 0.33333333333333"},
        {"text", [] { (void)MZ_TRACED("s", mzComStringC("abc")); }, "Leave Call s -> abc"},
        {"record", [] { (void)MZ_TRACED("r", recordS{3}); }, "Leave Call r -> unknown"},
        {"no result", [] { MZ_TRACED("v", (void)0); }, "Leave Call v"},
    };
    for (const caseS& c : cases) {
        logCaptureC capture;
        c.m_run();
        const textsT texts = capture.texts();
        ASSERT_EQ(texts.size(), 2U) << c.m_label;
        EXPECT_EQ(texts[1], c.m_leave) << c.m_label;
    }
}

TEST_F(traceFrameCTest, frameBracketsItsBlockAlsoThroughAnException) {
    framed(false);
    EXPECT_THROW(framed(true), std::runtime_error);
    EXPECT_EQ(m_capture.texts(), (textsT{"Enter Frame block", "inside", "Leave Frame block",
                                         "Enter Frame block", "inside", "Leave Frame block"}));
}

// A traced function's frame is a scope object inside its handler: it is left before the
// handler reports the exception.
TEST_F(traceFrameCTest, aTracedFrameClosesBeforeTheExceptionIsReported) {
    EXPECT_EQ(framedThrowing(false), 3);
    EXPECT_THROW((void)framedThrowing(true), std::runtime_error);
    const std::vector<logLineS> lines = m_capture.lines();
    std::vector<std::pair<uint32_t, std::string>> seen;
    for (const logLineS& line : lines) {
        seen.emplace_back(line.m_level, line.m_text);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<uint32_t, std::string>>{
                        {5000, "Enter Frame framedBody()"},
                        {5000, "body"},
                        {5000, "Leave Frame framedBody()"},
                        {5000, "Enter Frame framedBody()"},
                        {5000, "Leave Frame framedBody()"},
                        {40000, "Exception in framedBody()"}}));
}

TEST_F(traceFrameCTest, frameTakesATextValue) {
    { traceFrameC frame("src/file.cpp", "void f()", 12, mzComStringC("made ") + "text", 5000); }
    const std::vector<logLineS> lines = m_capture.lines();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].m_text, "Enter Frame made text");
    EXPECT_EQ(lines[1].m_text, "Leave Frame made text");
    EXPECT_EQ(lines[1].m_sourceFile, "src/file.cpp");
    EXPECT_EQ(lines[1].m_signature, "void f()");
    EXPECT_EQ(lines[1].m_line, 12);
}

} // namespace
