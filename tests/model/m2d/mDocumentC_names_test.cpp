// Tests of the document's name and the generated names: the name read as it is, the short name
// taken or stripped, the catalogue tool's identifier, the checksum form and the counter form,
// each fallback reached through the tool switch of the core library stand-in; the counter shared
// by every thread.

#include "model/m2d/mDocumentC.h"

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

#include "kivoCoreTestAccess.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using kivoCoreTestAccess::helpfuModeGuardC;
using kivoCoreTestAccess::helpfuStats;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// The value stays below 2^32, so it appears whole in the names, which makes the expected counter
// names exact text.
constexpr int64_t kClock = 1700000000;

int64_t fixedClock() {
    return kClock;
}

// Past 32 bits: only the low 32 bits (5) are written.
int64_t wideClock() {
    return (int64_t{1} << 32) + 5;
}

// The counter name that the next counter value gives with the clock value.
std::string counterName(uint32_t counter, int64_t clock = kClock) {
    return "QTR_" + std::to_string(counter) + "_" + std::to_string(clock);
}

// The identifier the stand-in's tool answers for the node's save-ready rendering, asked
// directly; "" when it does not answer.
std::string toolIdOf(metaTreePtrT node, int32_t length) {
    const mzIDispatchC tool = mzIDispatchC::createObject("qtrtools.helpfu");
    mzComVariantArrayC arguments;
    appendArgument(arguments, mzComVariantC(metaObjectC(node, 0).toText(1, 0)));
    // The alphabet passed to the tool is the same set that isToolId accepts; the two must change
    // together.
    appendArgument(arguments, mzComVariantC("abcdefghijklmnopqrstuvwxyz0123456789"));
    appendArgument(arguments, mzComVariantC(length));
    mzComVariantC result;
    mzComStringC id;
    // A failed call and a failed conversion both give "", which isToolId rejects for the lengths
    // 2, 12 and 16 used here.
    if (tool.invokeMethod(text("MD5Calculate"), arguments, &result) != 0 ||
        result.toString(&id) != 0) {
        return "";
    }
    return id.toUtf8();
}

// Both halves are needed: the search for a foreign character finds none in an empty string either,
// so the length check is what turns down an empty answer.
bool isToolId(const std::string& id, size_t length) {
    return id.size() == length &&
           id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos;
}

// Sets the clock of the counter names and puts the previous one back.
class documentNamesTest : public metaTreeTestC {
protected:
    void SetUp() override {
        metaTreeTestC::SetUp();
        // setNameClock hands back the function it replaces. It is kept so that TearDown can
        // restore it, even after a test body has set another clock such as wideClock.
        m_previousClock = setNameClock(&fixedClock);
    }
    // Undoes SetUp in reverse order: the clock first, then the base fixture.
    void TearDown() override {
        (void)setNameClock(m_previousClock);
        metaTreeTestC::TearDown();
    }

private:
    nameClockFn m_previousClock = nullptr;
};

// The limit is inclusive for the name itself: "Bolt" has 4 characters and passes at 4, but at 3
// the short name is used. With limit -1 the name is not cut even at 300 characters, while a short
// name is stripped once it reaches 16: "M6x20-DIN912-A2-" loses its three hyphens and leaves 13.
TEST_F(documentNamesTest, aNameOrShortNameComesBackAsTheCallersAskForIt) {
    const std::string longName(300, 'x');
    struct caseS {
        const char* label;
        std::string document;
        int32_t limit;
        std::string expected;
    };
    const caseS cases[] = {
        {"a name", "DOC(NAME(\"Bolt\"))", -1, "Bolt"},
        {"a long name without limit", "DOC(NAME(\"" + longName + "\"))", -1, longName},
        {"a name within the limit", "DOC(NAME(\"Bolt\"))", 4, "Bolt"},
        {"a short short name, punctuation kept", "DOC(NAME(\"\") SHORTNAME(\"M6x20\"))", -1,
         "M6x20"},
        {"16 characters: stripped to 13", "DOC(NAME(\"\") SHORTNAME(\"M6x20-DIN912-A2-\"))", -1,
         "M6x20DIN912A2"},
        {"a name over the limit takes the short name", "DOC(NAME(\"Bolt\") SHORTNAME(\"M6\"))", 3,
         "M6"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.document);
        mDocumentC document(tree.getNodeHandle(), 0);
        EXPECT_EQ(document.getName(c.limit).toUtf8(), c.expected) << c.label;
    }
}

// getName is not a pure read. The missing NAME is appended as the last child and stays empty, so a
// tree rendered after the call differs from the parsed one, although the returned text comes from
// SHORTNAME.
TEST_F(documentNamesTest, readingTheNameLeavesAnEmptyNameWhereItWasMissing) {
    metaObjectC tree = parsed("DOC(SHORTNAME(\"M6x20\"))");
    mDocumentC document(tree.getNodeHandle(), 0);
    EXPECT_EQ(document.getName(-1).toUtf8(), "M6x20");
    EXPECT_EQ(rendered(tree.getNodeHandle()), "DOC(SHORTNAME(\"M6x20\") NAME())");
    // The start value -1 shows that the call itself writes the 1.
    int32_t found = -1;
    EXPECT_EQ(document.getShortName(&found).toUtf8(), "M6x20");
    EXPECT_EQ(found, 1);
}

// The short name is ten hyphens plus "abc123", 16 characters, so it is stripped; the 6 characters
// left are too few to serve as a name. Only then is the tool asked, and the checksum is the step
// after the tool.
TEST_F(documentNamesTest, fewSurvivorsTakeTheToolsIdOrElseTheChecksumOfTheWholeName) {
    const std::string source = "DOC(NAME(\"\") SHORTNAME(\"----------abc123\"))";
    {
        metaObjectC tree = parsed(source);
        mDocumentC document(tree.getNodeHandle(), 0);
        // The tool works on the rendering of the node, so the expected id is asked for on the same
        // tree and with 16, the length that getName(-1) uses.
        const std::string expected = toolIdOf(tree.getNodeHandle(), 16);
        ASSERT_TRUE(isToolId(expected, 16)) << expected;
        EXPECT_EQ(document.getName(-1).toUtf8(), expected) << "6 survivors: the tool's id";
    }
    // Switched off only now, because the block above needs the tool to answer.
    const helpfuModeGuardC absent(kivoHelpfuModeE::Absent);
    metaObjectC tree = parsed(source);
    mDocumentC document(tree.getNodeHandle(), 0);
    EXPECT_EQ(document.getName(-1).toUtf8(), "QTR_3097222557")
        << "the CRC-32 of the unstripped name, ten digits";
}

// The form is "QTR_" plus the checksum padded with zeros to ten digits, so it can be longer than
// the limit asked for. Here a name must stay below the limit to be kept: "ab" passes at 3, "abc"
// does not. At -1 the bound is 16: 15 characters left after stripping are accepted, 16 are not.
// "abc-defghi" keeps 9 characters, below its limit of 10, and still gets the checksum because so
// few are left.
TEST_F(documentNamesTest, theChecksumFormHasFourteenCharactersWhateverTheLimit) {
    struct caseS {
        const char* name;
        int32_t limit;
        const char* expected;
    };
    const caseS cases[] = {
        {"abc", 3, "QTR_0891568578"},
        {"abc", 0, "QTR_0891568578"},
        {"ab", 3, "ab"},
        {"", 0, "QTR_0000000000"},
        {"abcdefghij-klmno", -1, "abcdefghijklmno"},
        {"abcdefghij-klmnop", -1, "QTR_0839316611"},
        {"abc-defghi", 10, "QTR_1461496134"},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(shortenPlainName(text(c.name), c.limit).toUtf8(), c.expected)
            << c.name << " / " << c.limit;
    }
}

TEST_F(documentNamesTest, theChecksumIsTheOneOfTheChecksumRecords) {
    const std::string bytes = "123456789";
    // This is the well-known check value of CRC-32 for the digits 1 to 9, so it pins polynomial,
    // bit order and final inversion at once.
    EXPECT_EQ(computeCrc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
              0xCBF43926u);
    // No bytes give 0, even with a null pointer; this is why an empty name reads QTR_0000000000 in
    // the test above.
    EXPECT_EQ(computeCrc32(nullptr, 0), 0u);
}

TEST_F(documentNamesTest, aDocumentWithoutNamesTakesTheNextCounterValueAndTheClock) {
    // With the tool answering, a document without names would take the tool's id and leave the
    // counter alone.
    const helpfuModeGuardC absent(kivoHelpfuModeE::Absent);
    metaObjectC tree = parsed("DOC(NAME(\"\") SHORTNAME(\"\"))");
    mDocumentC document(tree.getNodeHandle(), 0);
    // The counter is shared by the whole process and other tests move it, so the expectations are
    // relative to the value read here. It is raised before use: the first name carries before + 1,
    // and asking the same document again gives a different name.
    const uint32_t before = nameCounter.load();
    EXPECT_EQ(document.getName(-1).toUtf8(), counterName(before + 1));
    EXPECT_EQ(document.getName(-1).toUtf8(), counterName(before + 2));
    EXPECT_EQ(makeUniqueName().toUtf8(), counterName(before + 3)) << "one counter for both";
    (void)setNameClock(&wideClock);
    // The counter runs on when the clock changes: the fourth value is paired with 5, what is left
    // of 2^32 + 5 in 32 bits.
    EXPECT_EQ(makeUniqueName().toUtf8(), counterName(before + 4, 5)) << "the clock's low bits";
}

// The clock stands still, so two names can differ only by their counter value. A value handed out
// twice would give the same text twice and collapse in the set, leaving fewer than 8 x 1000 = 8000
// entries.
TEST_F(documentNamesTest, everyThreadGetsCounterValuesOfItsOwn) {
    constexpr int32_t kThreads = 8;
    constexpr int32_t kNames = 1000;
    std::vector<std::vector<std::string>> names(kThreads);
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < kThreads; ++t) {
        // The outer vector has its full size before the first thread starts, and each thread
        // appends to its own list, so no lock is needed. The index t is captured by value because
        // the loop goes on changing it.
        threads.emplace_back([&names, t] {
            for (int32_t i = 0; i < kNames; ++i) {
                names[t].push_back(makeUniqueName().toUtf8());
            }
        });
    }
    // All threads must have ended before their lists are read below.
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<std::string> distinct;
    for (const std::vector<std::string>& list : names) {
        distinct.insert(list.begin(), list.end());
    }
    EXPECT_EQ(distinct.size(), size_t(kThreads) * kNames);
}

// With both names empty there is no text to take a checksum of, so an absent, failing or silent
// tool leads straight to the counter form.
TEST_F(documentNamesTest, theToolSwitchDecidesBetweenTheToolsIdAndTheCounterForm) {
    struct caseS {
        const char* label;
        kivoHelpfuModeE mode;
        bool toolId;
    };
    const caseS cases[] = {
        {"absent", kivoHelpfuModeE::Absent, false},
        {"failing", kivoHelpfuModeE::Failing, false},
        {"answering nothing", kivoHelpfuModeE::Empty, false},
        {"answering", kivoHelpfuModeE::Normal, true},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed("DOC(NAME() SHORTNAME() PREFS(UNITBASE(1)))");
        mDocumentC document(tree.getNodeHandle(), 0);
        // Asked before the mode is switched, while the tool still answers.
        const std::string expectedId = toolIdOf(tree.getNodeHandle(), 16);
        // Declared inside the loop body, so each case has a guard of its own that ends with the
        // case.
        const helpfuModeGuardC mode(c.mode);
        const uint32_t before = nameCounter.load();
        const std::string name = document.getName(-1).toUtf8();
        if (c.toolId) {
            EXPECT_EQ(name, expectedId) << c.label;
            EXPECT_TRUE(isToolId(name, 16)) << c.label;
            // When the id is used, the counter must stand still; taking a value in advance would
            // leave gaps in the numbering.
            EXPECT_EQ(nameCounter.load(), before) << c.label << ": no counter value used";
        } else {
            EXPECT_EQ(name, counterName(before + 1)) << c.label;
        }
    }
}

TEST_F(documentNamesTest, anEmptyViewRendersNothingAndMakesNoTool) {
    // The statistics are running totals, so the test compares two snapshots instead of expecting
    // zero.
    const kivoHelpfuStatsS before = helpfuStats();
    EXPECT_EQ(md5IdOfNode(0, 16).toUtf8(), "");
    const kivoHelpfuStatsS after = helpfuStats();
    EXPECT_EQ(after.created, before.created);
    EXPECT_EQ(after.calls, before.calls);
}

TEST_F(documentNamesTest, theToolIsAskedForTheLimitInForce) {
    // Two hyphens reach the limit of 2 and strip to nothing, so the tool is asked, and for 2
    // characters rather than the usual 16.
    metaObjectC tree = parsed("DOC(NAME(\"\") SHORTNAME(\"--\"))");
    EXPECT_EQ(shortenName(tree.getNodeHandle(), text("--"), 2).toUtf8(),
              toolIdOf(tree.getNodeHandle(), 2));
    // Taken after the comparison above, whose own requests to the tool would otherwise be counted.
    const kivoHelpfuStatsS before = helpfuStats();
    const std::string id = md5IdOfNode(tree.getNodeHandle(), 12).toUtf8();
    EXPECT_TRUE(isToolId(id, 12)) << id;
    const kivoHelpfuStatsS after = helpfuStats();
    EXPECT_EQ(after.created, before.created + 1) << "a new tool per call";
    EXPECT_EQ(after.calls, before.calls + 1);
}

} // namespace
