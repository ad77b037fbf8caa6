// Tests of the tree service on a generated assembly model of a megabyte or more: the tree
// renders back to text that parses to an equal tree, whole, in parts and through a file, and a
// released tree's node memory serves the next parse, so parsing again does not raise the
// process's peak memory.
#include "metaTreeTestSupport.h"

#include "assemblyModelGeneratorC.h"

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace metatree {
namespace {

using testing::treeGuardC;

std::string model(std::size_t bytes) {
    return metatreeBench::assemblyModelGeneratorC(1).generate(bytes).neutralText;
}

TEST(largeModel, rendersBackToAnEqualTree) {
    treeGuardC parsed(parseUtf8(model(std::size_t{1} << 20)));
    ASSERT_NE(parsed.get(), 0u) << toUtf8(lastError().message);
    for (std::uint32_t mode : {0u, 1u}) {
        std::string rendered;
        ASSERT_TRUE(renderUtf8(parsed.get(), rendered, mode)) << toUtf8(lastError().message);
        treeGuardC reparsed(parseUtf8(rendered));
        ASSERT_NE(reparsed.get(), 0u) << "mode " << mode << ": " << toUtf8(lastError().message);
        EXPECT_TRUE(testing::chainsAreEqual(parsed.get(), reparsed.get())) << "mode " << mode;
        EXPECT_EQ(getNext(parsed.get()), 0u) << "one ASSEMBLY at the top";
    }
}

TEST(largeModel, rendersInPartsTheTextItRendersWhole) {
    treeGuardC parsed(parseUtf8(model(std::size_t{1} << 20)));
    ASSERT_NE(parsed.get(), 0u) << toUtf8(lastError().message);
    for (std::uint32_t mode : {0u, 1u}) {
        std::string whole;
        ASSERT_TRUE(renderUtf8(parsed.get(), whole, mode));
        std::vector<std::string> parts;
        ASSERT_TRUE(renderUtf8Parts(parsed.get(), mode, [&parts](std::string_view part) {
            parts.emplace_back(part);
            return true;
        })) << toUtf8(lastError().message);
        std::string joined;
        for (const std::string& part : parts) {
            joined += part;
        }
        EXPECT_EQ(joined, whole) << "mode " << mode;
        EXPECT_GT(parts.size(), 8u) << "a megabyte comes in parts, mode " << mode;
        if (mode == 1) {
            for (const std::string& part : parts) {
                ASSERT_EQ(part.back(), '\n') << "parts hold whole lines";
            }
        }
    }
}

TEST(largeModel, stopsRenderingWhenThePartsAreRefused) {
    treeGuardC parsed(parseUtf8(model(std::size_t{1} << 20)));
    ASSERT_NE(parsed.get(), 0u) << toUtf8(lastError().message);
    int calls = 0;
    EXPECT_FALSE(renderUtf8Parts(parsed.get(), 1, [&calls](std::string_view) {
        return ++calls < 2; // the second part is refused
    }));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(renderUtf8Parts(0, 1, [](std::string_view) { return true; }));
    EXPECT_EQ(toUtf8(lastError().message), "no node to write");
}

TEST(largeModel, savesAFileThatLoadsBackToAnEqualTree) {
    treeGuardC parsed(parseUtf8(model(std::size_t{1} << 20)));
    ASSERT_NE(parsed.get(), 0u) << toUtf8(lastError().message);
    testSupport::tempFolderC folder;
    std::filesystem::path file = folder.file("model.kv3");
    ASSERT_EQ(saveFile(parsed.get(), file, 1, 0), 1) << toUtf8(lastError().message);
    std::string whole;
    ASSERT_TRUE(renderUtf8(parsed.get(), whole, 1));
    EXPECT_EQ(testSupport::readFileBytes(file), whole);
    treeGuardC loaded(loadFile(file));
    ASSERT_NE(loaded.get(), 0u) << toUtf8(lastError().message);
    EXPECT_TRUE(testing::chainsAreEqual(parsed.get(), loaded.get()));
}

// The line of the last node of the chain's last subtree, the node read last.
std::uint32_t lastNodeLine(nodeHandleT node) {
    while (getNext(node) != 0 || getFirstChild(node) != 0) {
        node = getNext(node) != 0 ? getNext(node) : getFirstChild(node);
    }
    return getLocation(node);
}

// A file is read a window at a time: a file gives the tree, the lines and the errors its text
// gives in memory, whatever crosses from one window into the next (the windows are 128 KiB).
TEST(largeModel, loadsAFileAsItsTextParses) {
    // After "ROOT(\n" and `before`, the next line starts 32 bytes before the first window ends.
    const std::size_t window = std::size_t{128} << 10;
    const std::string filler = "  A(1 2.5 \"three\")\n";
    std::string before;
    while (before.size() + filler.size() < window - 32 - 6) {
        before += filler;
    }
    before.resize(window - 32 - 6 - 1, ' ');
    before += '\n';
    const std::string longLine = "  L(" + std::string(300000, '7') + ".5)\n";
    struct caseC {
        const char* label;
        std::string text;
    };
    const caseC cases[] = {
        {"a string spanning lines across the window's end",
         "ROOT(\n" + before + "  S(\"" + std::string(20, 'x') + "\n" + std::string(60, 'y') +
             "\")\n" + before + ")\n"},
        {"a variant spanning lines across the window's end",
         "ROOT(\n" + before + "  V(<str \"" + std::string(10, 'x') + "\r\n\">\n <i4\n 7>)\n)\n"},
        {"a line longer than the window", "ROOT(\n" + before + longLine + before + ")\n"},
        {"line ends of all kinds", "ROOT(\r\n" + before + "  B(1)\r  C(2)\r\n" + before + ")"},
        {"an error past the first windows", "ROOT(\n" + before + before + "  B(1.2.3)\n)\n"},
        {"an error in a string past the window's end",
         "ROOT(\n" + before + "  S(\"" + std::string(10, 'x') + "\n\\q\")\n)\n"},
        {"an unclosed node at the file's end", "ROOT(\n" + before + before},
        {"a byte-order mark", "\xEF\xBB\xBFROOT(\n" + before + ")"},
    };
    testSupport::tempFolderC folder;
    for (const caseC& c : cases) {
        std::filesystem::path file = folder.file("model.kv3");
        ASSERT_TRUE(testSupport::writeFileBytes(file, c.text));
        treeGuardC parsed(parseUtf8(c.text));
        treeErrorC parseError = lastError();
        treeGuardC loaded(loadFile(file));
        treeErrorC loadError = lastError();
        EXPECT_EQ(loaded.get() != 0, parsed.get() != 0) << c.label;
        EXPECT_EQ(toUtf8(loadError.message), toUtf8(parseError.message)) << c.label;
        EXPECT_EQ(loadError.line, parseError.line) << c.label;
        EXPECT_EQ(loadError.column, parseError.column) << c.label;
        if (parsed.get() != 0 && loaded.get() != 0) {
            EXPECT_TRUE(testing::chainsAreEqual(loaded.get(), parsed.get())) << c.label;
            EXPECT_EQ(lastNodeLine(loaded.get()), lastNodeLine(parsed.get())) << c.label;
        }
    }
}

// The process's peak resident memory in KiB (VmHWM), or -1 when it cannot be read.
long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Sets the process's peak back to its present resident memory.
bool resetPeak() {
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    refs.flush();
    return static_cast<bool>(refs);
}

TEST(largeModel, parsingAgainAfterAReleaseDoesNotRaiseThePeak) {
    const std::string text = model(std::size_t{2} << 20);
    if (!resetPeak() || peakKilobytes() < 0) {
        GTEST_SKIP() << "the peak memory of the process cannot be reset or read here";
    }
    long peaks[2] = {0, 0};
    for (long& peak : peaks) {
        resetPeak();
        nodeHandleT root = parseUtf8(text);
        ASSERT_NE(root, 0u) << toUtf8(lastError().message);
        releaseNode(root);
        peak = peakKilobytes();
    }
    EXPECT_LE(peaks[1], peaks[0] + peaks[0] / 20)
        << "peak of the first parse " << peaks[0] << " KiB, of the second " << peaks[1] << " KiB";
}

} // namespace
} // namespace metatree
