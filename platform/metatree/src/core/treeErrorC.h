// The last error of the calling thread: where a text failed to parse (line and column, both
// 1-based) or why a file could not be read, written or a tree rendered, with its message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace metatree {

// A plain value. Line and column are 0 when the error has no place in a text (a file that
// cannot be opened, a tree that cannot be rendered).
struct treeErrorC {
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    std::u16string message; // empty: no error

    bool hasError() const { return !message.empty(); }
};

// A copy of the calling thread's last error. Every parse, load, save and rendering first clears
// it, so after a success it holds no error.
treeErrorC lastError();

void clearLastError();
// Records an error for the calling thread; the message is UTF-8.
void setLastError(std::uint32_t line, std::uint32_t column, std::string_view message);

} // namespace metatree
