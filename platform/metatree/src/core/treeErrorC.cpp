// The per-thread record of the last parse, load, save or rendering error.
#include "core/treeErrorC.h"

#include "core/textCodec.h"

namespace metatree {

namespace {
thread_local treeErrorC t_lastError;
} // namespace

treeErrorC lastError() {
    return t_lastError;
}

void clearLastError() {
    t_lastError.line = 0;
    t_lastError.column = 0;
    t_lastError.message.clear();
}

void setLastError(std::uint32_t line, std::uint32_t column, std::string_view message) {
    t_lastError.line = line;
    t_lastError.column = column;
    t_lastError.message = fromUtf8(message);
}

} // namespace metatree
