// Memory the C interface hands to its callers (freed by them with UF_free), counted so tests
// can prove every returned block was freed.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace nxstandin {

// Owned by the session; guarded by the session mutex. Blocks still live at reset are freed.
class allocationsC {
public:
    allocationsC() = default;
    allocationsC(const allocationsC&) = delete;
    allocationsC& operator=(const allocationsC&) = delete;
    ~allocationsC();

    /* A zero-filled block; throws NX_ERR_NO_MEMORY (also when a failure was injected). */
    void* allocate(size_t bytes, bool& failNext);
    /* Frees a block of ours; false (and nothing freed) for any other pointer. */
    bool release(void* block);
    /* The size of a live block of ours, 0 for any other pointer. */
    size_t blockSize(const void* block) const {
        auto it = m_live.find(const_cast<void*>(block));
        return it == m_live.end() ? 0 : it->second;
    }
    char* copyText(const std::string& text, bool& failNext);
    size_t live() const { return m_live.size(); }

private:
    std::unordered_map<void*, size_t> m_live;
};

} // namespace nxstandin
