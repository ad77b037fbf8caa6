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
