// The checked NX C call: the exact error, flush and trace lines of both forms at every threshold,
// the five-piece echo to NX's system log and listing window, the report text of a site with a
// message, one evaluation of the call; the Teamcenter form and its report; the failure step
// reportUFError on its own; and the trace frame every public function of the library opens.
#include "vormlib/ugtools.h"

#include "runtime/com/proxyExecuteExceptionC.h"

#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_curve.h"
#include "uf_part.h"

#include "vormlibFixture.h"

#include <string>
#include <vector>

using namespace vormlibTest;

namespace {

constexpr int32_t kFileNotFound = 1020001;

// The call with a side effect that every row counts.
int g_calls = 0;
// The counter reveals a macro that evaluates its argument more than once, and the returned code
// lets each test choose between success and failure.
int sideEffect(int code) {
    ++g_calls;
    return code;
}

// Sites whose file and line the error texts name (defined at the end of this file).
int32_t careSiteAtLine121(tag_t part);
int32_t lineSiteWithMessage();

// NX's system log keeps the echo as five separate entries. Code, line and unit are fixed to what
// the two sites at the end produce, so only the report text varies.
std::vector<std::string> echoPieces(const char* reportText) {
    return {"*** ERROR code 1020001 at line 121 in U:\n+++ ", "File not found", "\n", reportText,
            ";\n"};
}

// The listing window is compared as one continuous text, so the pieces are put together without a
// separator.
std::string joined(const std::vector<std::string>& pieces) {
    std::string all;
    for (const std::string& piece : pieces) {
        all += piece;
    }
    return all;
}

using checkedCall = vormlibTestC;

TEST_F(checkedCall, aFailingCareSiteWritesTheErrorTextsExactly) {
    // The failure is set up by function name and hits the next call of that function, which is the
    // one inside careSiteAtLine121.
    nxstandin::testctl::failNext("UF_PART_set_display_part", kFileNotFound);
    EXPECT_EQ(careSiteAtLine121(workPart()), kFileNotFound) << "NX's code comes back unchanged";

    const std::vector<kivoCoreTestAccess::logLineS> captured = capturedLines();
    ASSERT_EQ(captured.size(), 4u);
    EXPECT_EQ(captured[0].m_text, "Enter Call UF_PART_set_display_part(part)");
    EXPECT_EQ(captured[1].m_text, "Leave Call UF_PART_set_display_part(part) -> 1020001");
    // The error line consists of the call's text, the error code with line and unit, and NX's own
    // text for the code, separated by semicolons. Its location must be that of the calling site,
    // not that of the library code that writes it.
    const kivoCoreTestAccess::logLineS& error = captured[2];
    EXPECT_EQ(error.m_level, 40000u);
    EXPECT_EQ(error.m_text, "UF_PART_set_display_part(part);*** ERROR code 1020001 at line 121 in "
                            "U:\n+++ ;File not found");
    EXPECT_EQ(error.m_sourceFile, "U") << "under the site's location";
    EXPECT_EQ(error.m_line, 121);
    EXPECT_NE(error.m_signature.find("careSiteAtLine121"), std::string::npos) << error.m_signature;
    EXPECT_EQ(captured[3].m_level, 40000u);
    EXPECT_EQ(captured[3].m_text,
              "*** flush because of error state *** ->UF_PART_set_display_part(part)");
    EXPECT_EQ(captured[3].m_line, 121);

    EXPECT_EQ(nxstandin::inspect::syslog(), echoPieces("UF_PART_set_display_part(part)"));
    EXPECT_EQ(nxstandin::inspect::listing(), joined(echoPieces("UF_PART_set_display_part(part)")));
}

TEST_F(checkedCall, aSiteMessageChangesTheReportTextButNotTheTraceLines) {
    nxstandin::testctl::failNext("UF_CURVE_create_line", kFileNotFound);
    EXPECT_EQ(lineSiteWithMessage(), kFileNotFound);
    // The site's message is appended to the call's text, in quotes after a dash. This longer text
    // appears in the error line, the flush line and the echo, while the Enter and Leave lines show
    // the bare call.
    const std::string report = "UF_CURVE_create_line(&ugLine,&obj)-\"Error while creating line.\"";
    EXPECT_EQ(
        lines(),
        (std::vector<lineS>{
            {5000, "Enter Call UF_CURVE_create_line(&ugLine,&obj)"},
            {5000, "Leave Call UF_CURVE_create_line(&ugLine,&obj) -> 1020001"},
            {40000, report + ";*** ERROR code 1020001 at line 121 in U:\n+++ ;File not found"},
            {40000, "*** flush because of error state *** ->" + report},
        }));
    EXPECT_EQ(nxstandin::inspect::syslog(), echoPieces(report.c_str()));
}

TEST_F(checkedCall, linesAndEchoByFormCodeAndThreshold) {
    struct caseS {
        bool care;
        int code;
        int32_t threshold;
        std::vector<lineS> lines;
        bool echo;
    };
    // A line is written when its level reaches the threshold. At 5000 everything appears, at 40000
    // only the error and flush lines, at 50000 nothing. The flush line and the echo belong to the
    // CARE form, and the echo does not depend on the threshold: the last row expects no lines but
    // still an echo.
    const std::string head = "*** ERROR code 1020001 at line ";
    const lineS enter{5000, "Enter Call sideEffect(code)"};
    const lineS leave0{5000, "Leave Call sideEffect(code) -> 0"};
    const lineS leaveFailed{5000, "Leave Call sideEffect(code) -> 1020001"};
    const lineS flush{40000, "*** flush because of error state *** ->sideEffect(code)"};
    // clang-format off
    const std::vector<caseS> cases = {
        {false, 0,             5000,  {enter, leave0},               false},
        {false, 0,             40000, {},                            false},
        {false, 0,             50000, {},                            false},
        {false, kFileNotFound, 5000,  {enter, leaveFailed, {}},      false},
        {false, kFileNotFound, 40000, {{}},                          false},
        {false, kFileNotFound, 50000, {},                            false},
        {true,  0,             5000,  {enter, leave0},               false},
        {true,  0,             40000, {},                            false},
        {true,  0,             50000, {},                            false},
        {true,  kFileNotFound, 5000,  {enter, leaveFailed, {}, flush}, true},
        {true,  kFileNotFound, 40000, {{}, flush},                   true},
        {true,  kFileNotFound, 50000, {},                            true},
    };
    // clang-format on
    for (const caseS& c : cases) {
        const std::string label = std::string(c.care ? "UF_CALL_CARE" : "UF_CALL") + " code " +
                                  std::to_string(c.code) + " threshold " +
                                  std::to_string(c.threshold);
        // The reset drops what earlier rows echoed; otherwise the counts of 5 or 0 entries below
        // would include it.
        nxstandin::testctl::resetSession();
        setThreshold(c.threshold);
        markLog();
        g_calls = 0;
        // The variable has to be called code, because the macros put the argument's source text,
        // sideEffect(code), into their lines.
        const int code = c.code;
        // This must stay directly above the line with the two macro calls, with nothing put
        // between them, or the number expected in the error line will be wrong. Both forms stand
        // on that one line so that they share the number.
        const int32_t line = __LINE__ + 1;
        const int32_t result = c.care ? UF_CALL_CARE(sideEffect(code)) : UF_CALL(sideEffect(code));
        EXPECT_EQ(result, c.code) << label;
        EXPECT_EQ(g_calls, 1) << label << ": the call runs once";
        // An empty expected line stands for the error line of this site.
        std::vector<lineS> expected = c.lines;
        // Level 0 marks the placeholder, since none of the real lines in the table has it. The
        // error line is filled in only here because it contains this site's own line number and
        // file name.
        for (lineS& l : expected) {
            if (l.level == 0) {
                l = {40000, "sideEffect(code);" + head + std::to_string(line) + " in " + __FILE__ +
                                ":\n+++ ;File not found"};
            }
        }
        EXPECT_EQ(lines(), expected) << label;
        EXPECT_EQ(nxstandin::inspect::syslog().size(), c.echo ? 5u : 0u) << label;
        EXPECT_EQ(nxstandin::inspect::listing().empty(), !c.echo) << label;
    }
}

// The value 0 leaves the tag passed below unchanged, so the name makes a difference only in the
// text that the macro produces.
#define TEST_NO_ERROR 0

TEST_F(checkedCall, traceLinesShowNamedConstantsReplacedAndTheReportAsWritten) {
    nxstandin::testctl::failNext("UF_PART_set_display_part", kFileNotFound);
    const std::vector<lineS> written = [&] {
        (void)UF_CALL(UF_PART_set_display_part(workPart() + TEST_NO_ERROR));
        return lines();
    }();
    ASSERT_EQ(written.size(), 3u);
    // The Enter and Leave lines show the argument after macro replacement, so the name has become
    // 0. The error line keeps the argument as written in the source, with the name still in it.
    EXPECT_EQ(written[0].text, "Enter Call UF_PART_set_display_part(workPart() + 0)");
    EXPECT_EQ(written[1].text, "Leave Call UF_PART_set_display_part(workPart() + 0) -> 1020001");
    EXPECT_TRUE(
        written[2].text.starts_with("UF_PART_set_display_part(workPart() + TEST_NO_ERROR);"))
        << written[2].text;
}

TEST_F(checkedCall, withTracingOffASucceedingCallBuildsNoText) {
    setThreshold(40000);
    markLog();
    // The counter is read after the threshold and the log mark are set, so that texts made by
    // those steps are not counted. Three rounds over all forms, one with a message, must then
    // leave it unchanged.
    const uint64_t before = kivoCoreTestAccess::stringStats().created;
    const int code = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(UF_CALL_CARE(sideEffect(code)), 0);
        EXPECT_EQ(UF_CALL(sideEffect(code)), 0);
        EXPECT_EQ(UF_CALL_CARE(sideEffect(code), "with a message"), 0);
    }
    EXPECT_EQ(kivoCoreTestAccess::stringStats().created, before) << "no text was made";
    EXPECT_EQ(lines(), std::vector<lineS>{});
}

TEST_F(checkedCall, aRefusedListingWindowLeavesTheEchoToTheSystemLog) {
    nxstandin::testctl::failNext("UF_UI_open_listing_window", kFileNotFound);
    const int code = kFileNotFound;
    // The listing window refuses to open, yet the call must still return its own code and the
    // system log must still receive all five pieces. Here the window's failure has the same number
    // as the call's, so the texts are what identify the report.
    EXPECT_EQ(UF_CALL_CARE(sideEffect(code)), kFileNotFound);
    const std::vector<std::string> syslog = nxstandin::inspect::syslog();
    ASSERT_EQ(syslog.size(), 5u);
    EXPECT_EQ(syslog[1], "File not found");
    EXPECT_EQ(syslog[3], "sideEffect(code)");
    EXPECT_EQ(nxstandin::inspect::listing(), "");
}

TEST_F(checkedCall, theFailureStepLogsByCodeAndCare) {
    // The function hands back the code it was given. The last argument only decides whether a
    // failure also gets the flush line and the echo.
    EXPECT_EQ(reportUFError(0, "F", "S", 7, "call()", 1), 0);
    EXPECT_EQ(reportUFError(0, "F", "S", 7, "call()", 0), 0);
    EXPECT_EQ(lines(), std::vector<lineS>{}) << "code 0 logs nothing, whatever the care flag";

    const lineS error{40000, "call();*** ERROR code 1020001 at line 7 in F:\n+++ ;File not found"};
    EXPECT_EQ(reportUFError(kFileNotFound, "F", "S", 7, "call()", 0), kFileNotFound);
    EXPECT_EQ(lines(), std::vector<lineS>{error}) << "echo 0: no flush line";
    EXPECT_TRUE(nxstandin::inspect::syslog().empty());

    // A new mark starts the comparison afresh; without it the error line of the call before would
    // be listed too.
    markLog();
    EXPECT_EQ(reportUFError(kFileNotFound, "F", "S", 7, "call()", 1), kFileNotFound);
    EXPECT_EQ(lines(), (std::vector<lineS>{
                           error, {40000, "*** flush because of error state *** ->call()"}}));
    EXPECT_EQ(nxstandin::inspect::syslog().size(), 5u);
}

using teamcenterCall = vormlibTestC;

TEST_F(teamcenterCall, successLeavesTheMessageAndWritesNothing) {
    mzComStringC message = text("kept");
    // The two functions report success in opposite ways: reportTcError returns 1, while
    // UFMGR_CALL_CARE returns the code, here 0. The flag 1 asks for an exception on failure and
    // must have no effect on success.
    EXPECT_EQ(reportTcError("UF_UGMGR_ask_root_folder(&rootFolder)", 0, 1, message), 1);
    EXPECT_EQ(UFMGR_CALL_CARE(0, "F", "S", 3, "UF_UGMGR_ask_root_folder(&rootFolder)", 1, message),
              0);
    EXPECT_EQ(message.toUtf8(), "kept");
    EXPECT_EQ(lines(), std::vector<lineS>{});
}

TEST_F(teamcenterCall, aFailureFillsTheMessageAndWritesItsLines) {
    const char* call = "UF_UGMGR_ask_root_folder(&rootFolder)";
    mzComStringC message = text("kept");
    // The flag 0 suppresses the exception, so the failure arrives as return value, message and log
    // lines.
    EXPECT_EQ(UFMGR_CALL_CARE(kFileNotFound, "F", "S", 3, call, 0, message), kFileNotFound);
    EXPECT_EQ(message.toUtf8(), "File not found");
    const std::vector<kivoCoreTestAccess::logLineS> captured = capturedLines();
    ASSERT_EQ(captured.size(), 3u);
    // In this form the flush line comes first, is written at level 5000 like the trace lines and
    // does not name the call. Only the closing line, Exception, has level 40000.
    EXPECT_EQ(captured[0].m_text, "*** flush because of error state ***");
    EXPECT_EQ(captured[0].m_level, 5000u);
    // The header's location; compared by its tail, since a compiler cache may spell it relative.
    EXPECT_TRUE(std::string(captured[0].m_sourceFile).ends_with("vormlib/ugtools.h"))
        << captured[0].m_sourceFile;
    // The line belongs to the header and not to the site passed as F and 3. Adding or removing
    // lines above that place in ugtools.h means changing this number.
    EXPECT_EQ(captured[0].m_line, 36);
    EXPECT_EQ(captured[1].m_text,
              "Teamcenter Error in UF_UGMGR_ask_root_folder(&rootFolder): File not found");
    EXPECT_EQ(captured[1].m_level, 5000u);
    EXPECT_EQ(captured[2].m_text, "Exception");
    EXPECT_EQ(captured[2].m_level, 40000u);
    EXPECT_TRUE(nxstandin::inspect::syslog().empty()) << "no echo in the Teamcenter form";

    // The message is put back first, so that the text found afterwards must come from the second
    // call.
    message = text("kept");
    EXPECT_EQ(reportTcError(call, kFileNotFound, 0, message), 0);
    EXPECT_EQ(message.toUtf8(), "File not found");
}

TEST_F(teamcenterCall, theThrowFlagThrowsWithTheMessageFilled) {
    const char* call = "UF_UGMGR_ask_root_folder(&rootFolder)";
    mzComStringC message = text("kept");
    try {
        (void)reportTcError(call, kFileNotFound, 1, message);
        FAIL() << "no exception";
    } catch (const proxyExecuteExceptionC& e) {
        // The exception carries a fixed 1 and not NX's error number. Source and description hold
        // the call's text and NX's text for the code.
        EXPECT_EQ(e.code(), 1);
        EXPECT_EQ(e.source().toUtf8(), call);
        EXPECT_EQ(e.description().toUtf8(), "File not found");
        EXPECT_EQ(message.toUtf8(), "File not found") << "filled before the throw";
    }
}

TEST_F(teamcenterCall, theSiteFormTracesTheCallTwiceOnEntry) {
    mzComStringC message;
    const int code = kFileNotFound;
    g_calls = 0;
    // The call text appears twice in the Enter line, but the counter shows that the call itself
    // runs only once. The failure comes back as a code, without an exception.
    EXPECT_EQ(UFMGR_CALL(sideEffect(code), message), kFileNotFound);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(message.toUtf8(), "File not found");
    const std::vector<lineS> written = lines();
    // Only the first two lines and the last one are compared; the size check keeps those accesses
    // within the list.
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ(written[0], (lineS{5000, "Enter Call sideEffect(code):sideEffect(code)"}));
    EXPECT_EQ(written[1], (lineS{5000, "Leave Call sideEffect(code) -> 1020001"}));
    EXPECT_EQ(written.back(), (lineS{40000, "Exception"}));
}

// ---- the public-function form ------------------------------------------------------------------

struct thrownS {
    // A type of its own, not derived from a standard exception, shows that the frame passes on
    // whatever the body throws without converting it.
    int id;
};

void innerBody() {
    MZ_LOG_TRACE("inner body");
}

void inner() {
    UG_PUBLIC_FUNCTION("g()", innerBody());
}

// The arguments choose the path: a negative a throws with b as the id, a nonzero b calls a second
// public function, and b = 0 stays within one frame. The body line is written first, so it appears
// on each path.
int32_t outerBody(int32_t a, int32_t b) {
    MZ_LOG_TRACE("outer body");
    if (a < 0) {
        throw thrownS{b};
    }
    if (b != 0) {
        inner();
    }
    return a + b;
}

int32_t outer(int32_t a, int32_t b) {
    return UG_PUBLIC_FUNCTION("f(a,b)", outerBody(a, b));
}

using publicFunction = vormlibTestC;

TEST_F(publicFunction, opensOneFrameAroundItsBody) {
    // The second round would lack its frame lines if the first had left something behind that
    // suppresses them.
    for (int round = 0; round < 2; ++round) {
        markLog();
        EXPECT_EQ(outer(2, 0), 2);
        EXPECT_EQ(lines(), (std::vector<lineS>{{5000, "Enter Frame f(a,b)"},
                                               {5000, "outer body"},
                                               {5000, "Leave Frame f(a,b)"}}))
            << "round " << round << ": the nested call opens no second frame";
    }
    const std::vector<kivoCoreTestAccess::logLineS> captured = capturedLines();
    EXPECT_NE(captured[0].m_signature.find("outer"), std::string::npos) << "the function's site";

    markLog();
    // With b = 1 the body calls inner, so the frame of g() must open and close completely inside
    // that of f(a,b). The result 2 + 1 still comes back through the frame.
    EXPECT_EQ(outer(2, 1), 3);
    EXPECT_EQ(lines(), (std::vector<lineS>{{5000, "Enter Frame f(a,b)"},
                                           {5000, "outer body"},
                                           {5000, "Enter Frame g()"},
                                           {5000, "inner body"},
                                           {5000, "Leave Frame g()"},
                                           {5000, "Leave Frame f(a,b)"}}))
        << "a public function called from the body has its own frame";
}

TEST_F(publicFunction, anExceptionIsLoggedAndArrivesUnchanged) {
    try {
        (void)outer(-1, 42);
        FAIL() << "no exception";
    } catch (const thrownS& e) {
        EXPECT_EQ(e.id, 42);
    }
    // The frame closes while the exception leaves the body, so the Leave line comes before the one
    // that reports it. The exception is then thrown on and reaches the caller with its id.
    EXPECT_EQ(lines(), (std::vector<lineS>{{5000, "Enter Frame f(a,b)"},
                                           {5000, "outer body"},
                                           {5000, "Leave Frame f(a,b)"},
                                           {40000, "Exception in f(a,b)"}}))
        << "the frame closes before the handler writes";
    markLog();
    // A normal call after the exception must open its frame again, so the way out through an
    // exception has to restore the same state as a normal return.
    EXPECT_EQ(outer(1, 0), 1);
    EXPECT_EQ(lines().front(), (lineS{5000, "Enter Frame f(a,b)"})) << "the toggle is back off";
}

TEST_F(publicFunction, withTracingOffThereIsNoFrameAndNoCatch) {
    setThreshold(40000);
    markLog();
    EXPECT_EQ(outer(2, 1), 3);
    EXPECT_THROW((void)outer(-1, 0), thrownS);
    // The "Exception in" line has level 40000 and would pass this threshold, so the empty list
    // shows that the handler itself is left out when tracing is off.
    EXPECT_EQ(lines(), std::vector<lineS>{}) << "no frame, and no \"Exception in \" line";
    setThreshold(5000);
    markLog();
    EXPECT_EQ(outer(2, 0), 2);
    EXPECT_EQ(lines().size(), 3u) << "frames again once tracing is on";
}

} // namespace

// The sites the error texts name: unit "U", line 121.
namespace {
// clang-format off
int32_t lineSiteWithMessage() {
    // The names ugLine and obj, and the missing blank after the comma in the call, are part of the
    // expected texts, so renaming or reformatting breaks the test. The line directive sets the
    // number of the line right after it; the return statement must therefore follow it directly.
    UF_CURVE_line_t ugLine{{0, 0, 0}, {1, 0, 0}};
    tag_t obj = NULL_TAG;
#line 121 "U"
    return UF_CALL_CARE(UF_CURVE_create_line(&ugLine,&obj), "Error while creating line.");
}

// The function's name is looked for in the logged signature and the parameter's name in the call
// text, so both are fixed by the test. As above, nothing may come between the directive and the
// return.
int32_t careSiteAtLine121(tag_t part) {
#line 121 "U"
    return UF_CALL_CARE(UF_PART_set_display_part(part));
}
// clang-format on
} // namespace
