// The reader of the neutral text (".kv3"): builds a tree in the node store from UTF-8 text,
// with an explicit stack instead of recursion and the format's limits on nesting, string and
// text size.
#pragma once

#include "core/metaTreeCore.h"

#include <cstdint>
#include <string_view>

namespace metatree {

class neutralTextParserC {
public:
    static constexpr std::uint32_t kMaxDepth = 10000;
    static constexpr std::size_t kMaxStringBytes = std::size_t{64} << 20;
    static constexpr std::uint64_t kMaxTextBytes = std::uint64_t{2} << 30;

    // Parses the text (a leading byte-order mark is skipped) and returns the first top-level
    // node, which heads the chain of all of them; 0 for a text without nodes. Malformed text
    // of any kind builds nothing, returns 0 and records the line, column and message as the
    // calling thread's last error; a successful parse clears it.
    static nodeHandleT parse(std::string_view text);
};

} // namespace metatree
