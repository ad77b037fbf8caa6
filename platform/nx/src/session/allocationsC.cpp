// NX-allocated blocks over malloc/free with a live table.
#include "session/allocationsC.h"

#include "session/nxErrorC.h"

#include "uf_defs.h"

#include <cstdlib>
#include <cstring>

namespace nxstandin {

allocationsC::~allocationsC() {
    for (auto& [block, size] : m_live) {
        std::free(block);
    }
}

void* allocationsC::allocate(size_t bytes, bool& failNext) {
    if (failNext) {
        failNext = false;
        fail(NX_ERR_NO_MEMORY, "injected allocation failure");
    }
    void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (!block) {
        fail(NX_ERR_NO_MEMORY, std::to_string(bytes) + " bytes");
    }
    m_live.emplace(block, bytes);
    return block;
}

bool allocationsC::release(void* block) {
    auto it = m_live.find(block);
    if (it == m_live.end()) {
        return false;
    }
    std::free(block);
    m_live.erase(it);
    return true;
}

char* allocationsC::copyText(const std::string& text, bool& failNext) {
    char* copy = static_cast<char*>(allocate(text.size() + 1, failNext));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace nxstandin
