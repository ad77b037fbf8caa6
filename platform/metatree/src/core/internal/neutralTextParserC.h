// The reader of the neutral text (".kv3"): builds a tree in the node store from UTF-8 text,
// with an explicit stack instead of recursion, the format's limits on nesting, string and
// text size, and a budget of nodes that bounds the memory one parse may take.
#pragma once

#include "core/metaTreeCore.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace metatree {

class neutralTextParserC {
public:
    static constexpr std::uint32_t kMaxDepth = 10000;
    static constexpr std::size_t kMaxStringBytes = std::size_t{64} << 20;
    static constexpr std::uint64_t kMaxTextBytes = std::uint64_t{2} << 30;
    // Read text is given back every span: 128 KiB of a small text, where the rest of the file
    // would count against the tree; 1 MiB of a large one, where giving back costs more time
    // than its last span weighs.
    static constexpr std::ptrdiff_t kGiveBackSpan = std::ptrdiff_t{1} << 17;
    static constexpr std::ptrdiff_t kLargeGiveBackSpan = std::ptrdiff_t{1} << 20;
    static constexpr std::size_t kLargeText = std::size_t{8} << 20;
    // A large text given back may lie in huge pages: it is given back in whole ones.
    static constexpr std::size_t kHugeGiveBackUnit = std::size_t{2} << 20;
    // The default budget: a node for every 4 bytes of text (models average about 8; only long
    // runs of one-digit numbers come close to the densest possible, 2), and 1,048,576 nodes
    // (32 MiB) whatever the size, so that node memory stays within 8 times the text.
    static constexpr std::uint64_t kBytesPerBudgetNode = 4;
    static constexpr std::uint64_t kLeastNodeBudget = std::uint64_t{1} << 20;
    static std::uint64_t defaultNodeBudget(std::uint64_t textBytes) {
        return textBytes / kBytesPerBudgetNode + kLeastNodeBudget;
    }

    // Parses the text (a leading byte-order mark is skipped) and returns the first top-level
    // node, which heads the chain of all of them; 0 for a text without nodes. Malformed text
    // of any kind builds nothing, returns 0 and records the line, column and message as the
    // calling thread's last error; a successful parse clears it. With `mayGiveBack` the text
    // lies in pages of its own that the parser returns to the system once read (they read as
    // zeros afterwards), so a large file does not stay in memory beside its tree. A parse that
    // would build more than `nodeBudget` nodes (0: defaultNodeBudget of the text's size) fails
    // with "too many nodes" at the first node past it.
    static nodeHandleT parse(std::string_view text, bool mayGiveBack = false,
                             std::uint64_t nodeBudget = 0);
};

} // namespace metatree
