// The writer of the neutral text (".kv3"): renders a node's subtree, or a top-level chain, as
// UTF-8 in mode 1 (one node per line, two-space indent, token-only nodes on one line) or mode 0
// (one line), and the token text of a single node.
#pragma once

#include <cstdint>
#include <string>

namespace metatree {

class neutralTextWriterC {
public:
    // Appends the rendering of the node at `index` with its subtree, followed, when
    // `withFollowing` is set, by the siblings after it. Mode 0 writes one line, any other mode
    // one node per line. Returns false, with the thread's last error set and `text` holding a
    // partial rendering, when the tree holds what the text cannot: a tag that is not a keyword,
    // a token with children or a number that is not finite. Walks without recursion.
    static bool write(std::uint32_t index, bool withFollowing, std::uint32_t mode,
                      std::string& text);
    // Appends the node's own token: tag, quoted string, number or <variant>; false as above.
    static bool writeToken(std::uint32_t index, std::string& text);
};

} // namespace metatree
