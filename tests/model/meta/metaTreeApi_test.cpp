// Tests of the tree service access: binding through the binder (and the one message when the
// library is missing), parse errors with their place, the format fixture read and written
// back, locations, the modification stamp, and chains built in creation order.

#include "model/meta/metaTreeApi.h"

#include "model/meta/metaObjectC.h"
#include "runtime/base/KivoStartupLoader.h"

#include "metaTestSupport.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include "os/osMessageBox.h"

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::text;
using metaTestSupport::tokens;

using metaTreeApiTest = metaTreeTestC;

TEST(metaTreeApi, bindsTheServiceOfTheProductFolder) {
    IMetaTreeApi* api = getMetaTreeApi();
    // Stops here on null, because the comparisons below would also hold between null pointers.
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(loadMetaTreeApi(), api) << "both getters share the one cell";
    EXPECT_EQ(api, metaTreeApiTestAccess::service()) << "the library of the product folder";
}

// Runs in a process of its own, before anything has bound the tree service: QUENTAR names a
// folder that holds the core library but not the tree service. Answers 0 when the first tree
// operation showed the one message and every operation then failed in order.
int runWithoutTreeService() {
    // The binder would already have settled its folder if the loader existed, so setting QUENTAR
    // would come too late. Code 2 keeps this wrong set-up apart from code 1, a failed expectation.
    if (KivoStartupLoader::existing() != nullptr) {
        std::cerr << "the loader was made before the test could point it elsewhere\n";
        return 2;
    }
    testSupport::tempFolderC quentar;
    const std::filesystem::path folder = quentar.path() / "bin" / "x86" / "64";
    std::filesystem::create_directories(folder);
    // Only the core library is linked into the folder, so the loader itself can start while the
    // tree service has no file to be bound from.
    std::filesystem::create_symlink(std::filesystem::path(VORMNX_PRODUCT_BIN_DIR) / "KivoCore.so",
                                    folder / "KivoCore.so");
    testSupport::scopedEnvironmentC root("QUENTAR", quentar.path().string());
    testSupport::scopedEnvironmentC noStartEnv("QUENTAR_NOSTARTENV", "1");
    // Has to be alive before the first tree operation, since that operation is what raises the
    // message box.
    osMessageBoxRecorderC boxes;

    // The first operation tries to bind the service and shows the message. Everything after it
    // runs against the failed binding and has to stay silent.
    metaObjectC tree = metaObjectC::loadFromString(text("PART(NAME(\"x\"))"), 1, 0);
    metaObjectC key = metaObjectC::createKeyNode(text("PART"), 1);
    // Each operation has its own neutral answer for failure: no node, handle 0, an empty text, a
    // count or stamp of 0, a null service. The && chain stops at the first wrong answer, so the
    // operations behind it are then not run.
    const bool isOrderly = tree.hasNode() == 0 && key.hasNode() == 0 &&
                           tree.childByName("NAME") == 0 && tree.typeName().isEmpty() &&
                           metaApi::countChain(0) == 0 && metaApi::getStamp() == 0 &&
                           getMetaTreeApi() == nullptr && metaApi::lastError().line == 0;
    // Taken after all the operations, so that a second message raised by a later one is counted
    // too.
    const auto shown = boxes.boxes();
    // The size is tested before shown[0] is read; with no box recorded the || ends there and the
    // index is not evaluated.
    if (!isOrderly || shown.size() != 1 ||
        shown[0].m_text != "Error Load Service:getIMetaTreeApi" ||
        shown[0].m_title != "Fatal KIVO Startup Error") {
        // What goes to stderr here is printed by the death test when the exit code is not the
        // expected one.
        std::cerr << "orderly: " << isOrderly << ", boxes: " << shown.size() << "\n";
        for (const auto& box : shown) {
            std::cerr << box.m_title << ": " << box.m_text << "\n";
        }
        return 1;
    }
    return 0;
}

TEST(metaTreeApi, withoutTheLibraryShowsOneMessageThenFailsInOrder) {
    // The process's binder and service cells are made once; a fresh process gets its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The function returns its code instead of exiting itself, so its locals (the recorder, both
    // environment values, the temporary folder) are destroyed before std::exit runs. The empty
    // pattern matches whatever is on stderr, which leaves the exit code alone to decide.
    EXPECT_EXIT(std::exit(runWithoutTreeService()), ::testing::ExitedWithCode(0), "");
}

TEST_F(metaTreeApiTest, reportsParseErrorsWithLineAndColumn) {
    struct caseS {
        const char* m_text;
        uint32_t m_line;
        // Columns count characters from 1, not bytes. In N("ä" <i4 x>) the x is the 11th
        // character; counting the two UTF-8 bytes of ä would give 12. For a bad token the column
        // is its start, as with the opening quote in column 3 of the unterminated string.
        uint32_t m_column;
        const char* m_message;
    };
    // clang-format off
    const caseS cases[] = {
        {"PART(\n  ITEMS(\n    X()\n", 4, 1,  "expected ')' to close ITEMS opened at line 2"},
        {"A()\n)",                     2, 1,  "unexpected ')' with no node open"},
        {"A(\"abc)",                   1, 3,  "unterminated string"},
        {"P(\n  1.2.3)",               2, 3,  "invalid number '1.2.3'"},
        {"N(\"ä\" <i4 x>)",            1, 11, "invalid i4 value 'x'"},
        {"A()B()",                     1, 4,  "expected white space between nodes"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = metaObjectC::loadFromString(text(c.m_text), 1, 0);
        EXPECT_EQ(tree.hasNode(), 0) << c.m_text;
        // Read once directly after the failed load, so that message, line and column all belong to
        // the same failure.
        const metaTreeLastErrorC error = metaApi::lastError();
        EXPECT_EQ(error.message.toUtf8(), c.m_message) << c.m_text;
        EXPECT_EQ(error.line, c.m_line) << c.m_text;
        EXPECT_EQ(error.column, c.m_column) << c.m_text;
    }
    // A file that cannot be opened reports through the same last error as a parse failure, with
    // the system's own text for the reason behind the colon.
    metaObjectC missing = metaObjectC::loadFromFile(text("/nonexistent-folder/model.kv3"), 1, 0);
    EXPECT_EQ(missing.hasNode(), 0);
    EXPECT_EQ(metaApi::lastError().message.toUtf8(),
              "cannot open the file: No such file or directory");
}

TEST_F(metaTreeApiTest, formatFixtureReadsAndRendersBackByteIdentical) {
    const std::string fixture = testSupport::readFileBytes(VORMNX_FORMAT_FIXTURE);
    // An unreadable or empty fixture must not pass for a match of two empty texts.
    ASSERT_FALSE(fixture.empty());
    metaObjectC fromFile = metaObjectC::loadFromFile(text(VORMNX_FORMAT_FIXTURE), 1, 0);
    ASSERT_NE(fromFile.hasNode(), 0) << metaApi::lastError().message.toUtf8();
    // Compares the whole text with the raw bytes of the file, so a change of indentation or line
    // ends in the writer fails here as much as a changed value.
    EXPECT_EQ(fromFile.toText(1, 0).toUtf8(), fixture);

    // Rendering then parsing gives an equal tree.
    metaObjectC reparsed = metaObjectC::loadFromString(fromFile.toText(0, 0), 1, 0);
    ASSERT_NE(reparsed.hasNode(), 0);
    // Walks both top-level chains in step. The || keeps the loop going until both have ended, so a
    // surplus node on either side is still compared, against 0, instead of being passed over.
    for (metaTreePtrT a = fromFile.getNodeHandle(), b = reparsed.getNodeHandle(); a != 0 || b != 0;
         a = metaApi::getNext(a), b = metaApi::getNext(b)) {
        EXPECT_EQ(metaApi::compareNodes(a, b, 1), 0) << metaTestSupport::rendered(a);
    }
}

TEST_F(metaTreeApiTest, locationsAreTheLinesWhereTokensStart) {
    // The text has five lines: A( on 1, B(1) on 2, a blank one on 3, C( on 4 and "x" on 5. The
    // blank line has to be counted, and C and its string have to differ although one is the child
    // of the other.
    metaObjectC tree = parsed("A(\n  B(1)\n\n  C(\n    \"x\"))");
    const metaTreePtrT b = tree.childNamedAt(text("B"));
    const metaTreePtrT c = tree.childNamedAt(text("C"));
    EXPECT_EQ(metaApi::getLocation(tree.getNodeHandle()), 1u);
    EXPECT_EQ(metaApi::getLocation(b), 2u);
    EXPECT_EQ(metaApi::getLocation(metaApi::getFirstChild(b)), 2u);
    EXPECT_EQ(metaApi::getLocation(c), 4u);
    EXPECT_EQ(metaApi::getLocation(metaApi::getFirstChild(c)), 5u);
    // The parsed text holds no MADE, so there is no line to report. Since lines count from 1, the
    // 0 cannot be confused with a real place.
    EXPECT_EQ(metaApi::getLocation(tree.childByName("MADE")), 0u) << "not from a text";
}

TEST_F(metaTreeApiTest, stampChangesOnEveryEditAndOnlyThen) {
    metaObjectC tree = parsed("A(B(1) C(\"x\") D())");
    const metaTreePtrT b = tree.childNamedAt(text("B"));
    const metaTreePtrT c = tree.childNamedAt(text("C"));
    const metaTreePtrT d = tree.childNamedAt(text("D"));
    // The edits capture this by reference: it is still 0 when the table is built and gets its node
    // when newNamedNode runs.
    metaTreePtrT made = 0;
    struct editS {
        const char* m_label;
        std::function<void()> m_edit;
    };
    // The order matters, as later edits use what earlier ones left. E is made, put under D,
    // filled, taken out again and then released; once detached it no longer goes with the tree,
    // and without the release the fixture would count it as left alive. F stays under D so that
    // removeChildren has something to remove.
    const editS edits[] = {
        {"setTag", [&] { metaApi::setTag(b, text("BB")); }},
        {"setInt", [&] { metaApi::setInt(metaApi::getFirstChild(b), 2); }},
        {"setString", [&] { metaApi::setString(metaApi::getFirstChild(c), text("y")); }},
        {"newNamedNode", [&] { made = metaApi::newNamedNode(text("E")); }},
        {"appendChildren", [&] { metaApi::appendChildren(made, d); }},
        {"createNamedChild", [&] { metaApi::createNamedChild(d, text("F"), 0); }},
        {"copyContent", [&] { metaApi::copyContent(made, b); }},
        {"detach", [&] { metaApi::detach(made); }},
        {"releaseNode", [&] { metaApi::releaseNode(made); }},
        {"removeChildren", [&] { metaApi::removeChildren(d); }},
    };
    for (const editS& e : edits) {
        // Read afresh before each edit and only tested for a difference, so an edit may move the
        // stamp by more than one.
        const int32_t before = metaApi::getStamp();
        e.m_edit();
        EXPECT_NE(metaApi::getStamp(), before) << e.m_label;
    }
    const int32_t before = metaApi::getStamp();
    (void)tree.typeName();
    (void)tree.childCount();
    (void)tree.toText(1, 0);
    EXPECT_EQ(metaApi::getStamp(), before) << "reading changes nothing";
}

TEST_F(metaTreeApiTest, chainsBuiltInCreationOrderReadBackInOrder) {
    using linkT = bool (*)(metaTreePtrT, metaTreePtrT);
    // Both functions take the new node first and the node it is linked to second, which lets one
    // loop test them through the same pointer type.
    const struct {
        const char* m_label;
        linkT m_link;
    } links[] = {{"insertAfter", &metaApi::insertAfter},
                 {"appendSibling", &metaApi::appendSibling}};
    for (const auto& l : links) {
        metaObjectC parent = parsed("VALUES()");
        // Kept as the head of the chain, which belongs to no parent until appendChildren links it
        // in below.
        const metaTreePtrT first = metaApi::newIntToken(1);
        metaTreePtrT previous = first;
        for (int32_t value : {2, 3}) {
            const metaTreePtrT next = metaApi::newIntToken(value);
            // Links each token to the one made just before it, 2 to 1 and then 3 to 2. If the
            // anchor stayed at 1, inserting directly behind it would give 1, 3, 2.
            EXPECT_TRUE(l.m_link(next, previous)) << l.m_label;
            previous = next;
        }
        // Handing over the head brings its siblings along: one call gives the parent all three
        // children, and the tree then releases them with itself.
        EXPECT_TRUE(metaApi::appendChildren(first, parent.getNodeHandle())) << l.m_label;
        EXPECT_EQ(tokens(metaApi::getFirstChild(parent.getNodeHandle())),
                  (std::vector<std::string>{"1", "2", "3"}))
            << l.m_label;
        EXPECT_EQ(parent.childCount(), 3) << l.m_label;
        // Positions count from 0 at the node passed in: 0 answers the node itself, 2 the last of
        // three, and 3, one past the end, answers 0.
        EXPECT_EQ(metaApi::getSiblingAt(first, 0), first) << l.m_label;
        EXPECT_EQ(metaApi::getSiblingAt(first, 2), previous) << l.m_label;
        EXPECT_EQ(metaApi::getSiblingAt(first, 3), 0u) << l.m_label;
    }
    // Handle 0 stands for an empty chain: it counts 0 nodes, and even position 0 has no node.
    EXPECT_EQ(metaApi::countChain(0), 0);
    EXPECT_EQ(metaApi::getSiblingAt(0, 0), 0u);
    metaObjectC childless = parsed("EMPTY()");
    EXPECT_EQ(childless.childCount(), 0);
}

} // namespace
