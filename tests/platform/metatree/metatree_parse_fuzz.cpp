// Fuzz target over the neutral text reader: any input either fails with a placed error and
// leaves no node behind, or parses into a tree that renders in both layouts (the indented one
// for inputs of up to 4 KiB) and reads back equal, with a rendering that is stable. Its inputs
// may be long enough to reach the nesting and string limits (see metatree_parse.options); a
// node budget of its own keeps each run's memory small and lets inputs of some hundred
// kilobytes reach the budget's error as well.
#include "core/metaTreeCore.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::uint64_t kNodeBudget = std::uint64_t{1} << 16;
// The indented layout puts two blanks per level before each line, so its text grows with the
// square of the depth (200 MB for 10,000 levels); larger inputs check the one-line layout only.
constexpr std::size_t kIndentedRoundTripBytes = 4096;

bool chainsAreEqual(metatree::nodeHandleT first, metatree::nodeHandleT second) {
    for (; first != 0 && second != 0;
         first = metatree::getNext(first), second = metatree::getNext(second)) {
        if (metatree::compareTrees(first, second, 1) != 0) {
            return false;
        }
    }
    return first == 0 && second == 0;
}

void checkRoundTrip(metatree::nodeHandleT root, std::uint32_t mode) {
    std::string text;
    if (!metatree::renderUtf8(root, text, mode)) {
        std::abort(); // a parsed tree holds nothing the text cannot
    }
    metatree::nodeHandleT again = metatree::parseUtf8(text, kNodeBudget);
    std::string second;
    if (again == 0 || !chainsAreEqual(root, again) || !metatree::renderUtf8(again, second, mode) ||
        second != text) {
        std::abort();
    }
    metatree::releaseNode(again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int64_t live = metatree::liveNodeCount();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    metatree::nodeHandleT root = metatree::parseUtf8(text, kNodeBudget);
    metatree::treeErrorC error = metatree::lastError();
    if (root == 0) {
        if (error.hasError() && (error.line == 0 || error.column == 0)) {
            std::abort(); // a text error always has its place
        }
    } else {
        checkRoundTrip(root, 0);
        if (size <= kIndentedRoundTripBytes) {
            checkRoundTrip(root, 1);
        }
        metatree::releaseNode(root);
    }
    if (metatree::liveNodeCount() != live) {
        std::abort();
    }
    return 0;
}
