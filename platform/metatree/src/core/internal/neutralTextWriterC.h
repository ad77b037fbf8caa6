// The writer of the neutral text (".kv3"): renders a node's subtree, or a top-level chain, as
// UTF-8 in mode 1 (one node per line, two-space indent, token-only nodes on one line) or mode 0
// (one line), and the token text of a single node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace metatree {

// Takes a long rendering part by part, so it never lies in memory whole.
class textSinkC {
public:
    virtual ~textSinkC() = default;
    // Takes the next part of the text; false stops the writing.
    virtual bool put(std::string_view part) = 0;
};

class neutralTextWriterC {
public:
    // A part is handed to a sink once it holds at least this many bytes (and at the end).
    static constexpr std::size_t kPartBytes = std::size_t{1} << 14;

    // Appends the rendering of the node at `index` with its subtree, followed, when
    // `withFollowing` is set, by the siblings after it. Mode 0 writes one line, any other mode
    // one node per line. Returns false, with the thread's last error set and `text` holding a
    // partial rendering, when the tree holds what the text cannot: a tag that is not a keyword,
    // a token with children or a number that is not finite. Walks without recursion.
    static bool write(std::uint32_t index, bool withFollowing, std::uint32_t mode,
                      std::string& text);
    // The same rendering handed to the sink in parts of about kPartBytes (in mode 1, whole
    // lines), through `buffer`; false as above, or when the sink refused a part.
    static bool write(std::uint32_t index, bool withFollowing, std::uint32_t mode,
                      std::string& buffer, textSinkC& sink);
    // Appends the node's own token: tag, quoted string, number or <variant>; false as above.
    static bool writeToken(std::uint32_t index, std::string& text);

private:
    static bool walk(std::uint32_t index, bool withFollowing, std::uint32_t mode, std::string& text,
                     textSinkC* sink);
};

} // namespace metatree
