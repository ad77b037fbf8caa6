// The reader of the neutral text (".kv3"): builds a tree in the node store from UTF-8 text,
// with an explicit stack instead of recursion, the format's limits on nesting, string and
// text size, and a budget of nodes that bounds the memory one parse may take.
#pragma once

#include "core/metaTreeCore.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace metatree {

class neutralTextParserC {
public:
    static constexpr std::uint32_t kMaxDepth = 10000;
    static constexpr std::size_t kMaxStringBytes = std::size_t{64} << 20;
    static constexpr std::uint64_t kMaxTextBytes = std::uint64_t{2} << 30;
    // The default budget: a node for every 4 bytes of text (models average about 8; only long
    // runs of one-digit numbers come close to the densest possible, 2), and 1,048,576 nodes
    // (32 MiB) whatever the size, so that node memory stays within 8 times the text; but never
    // more than 33,554,432 nodes, whatever the size: a node with its line takes 24 to 28 bytes,
    // so the largest model accepted takes at most about 0.93 GB, where a file of 2 GiB would
    // otherwise take some 18 GB.
    static constexpr std::uint64_t kBytesPerBudgetNode = 4;
    static constexpr std::uint64_t kLeastNodeBudget = std::uint64_t{1} << 20;
    static constexpr std::uint64_t kMostNodes = std::uint64_t{1} << 25;
    static std::uint64_t defaultNodeBudget(std::uint64_t textBytes) {
        return std::min(textBytes / kBytesPerBudgetNode + kLeastNodeBudget, kMostNodes);
    }
    // What a model takes beside its nodes counts against the same ceiling: each 24 bytes (a
    // node's) that a name new to the text, a string too long to lie in its node or a variant
    // takes count as a node more, against the budget the caller gave, else against kMostNodes,
    // so no model takes much more than kMostNodes nodes' memory whatever its shape. The first
    // kFreeChargedNodes of them (1.5 MiB) are not counted, so the few names of a model of the
    // most nodes do not take from its nodes.
    static constexpr std::uint64_t kBytesPerChargedNode = 24;
    static constexpr std::uint64_t kFreeChargedNodes = 65536;
    static constexpr std::uint64_t chargedNodes(std::size_t bytes) {
        return (bytes + kBytesPerChargedNode - 1) / kBytesPerChargedNode;
    }
    // What a block of `bytes` from the C heap takes, its header and rounding included.
    static constexpr std::size_t heapBytes(std::size_t bytes) {
        return std::max<std::size_t>(32, (bytes + 8 + 15) & ~std::size_t{15});
    }

    // Parses the text (a leading byte-order mark is skipped) and returns the first top-level
    // node, which heads the chain of all of them; 0 for a text without nodes. Malformed text
    // of any kind builds nothing, returns 0 and records the line, column and message as the
    // calling thread's last error; a successful parse clears it. A parse that would build more
    // than `nodeBudget` nodes (0: defaultNodeBudget of the text's size), or whose nodes with
    // what it takes beside them (chargedNodes) come to more than `nodeBudget` (0: kMostNodes)
    // and kFreeChargedNodes, fails with "too many nodes" at the first node past it.
    static nodeHandleT parse(std::string_view text, std::uint64_t nodeBudget = 0);
    // The same for the text of a file open for reading, read to its end a window at a time into
    // one buffer used again for every window, so the file never lies in memory whole (only a
    // line, or a string or variant, longer than the window makes it grow). `sizeGuess` is the
    // file's size as it was opened, for the default budget (which grows if the file is longer);
    // a file that cannot be read on, or is larger than 2 GiB, fails without a place.
    static nodeHandleT parseFile(int fd, std::uint64_t sizeGuess, std::uint64_t nodeBudget = 0);
};

} // namespace metatree
