// The session's colour palette: 216 entries {name, rgb in 0..1}. Index 6 is yellow.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace nxstandin {

struct paletteEntryC {
    std::string name;
    std::array<double, 3> rgb{};
};

// Owned by the session; guarded by the session mutex.
class paletteC {
public:
    paletteC();

    int count() const { return static_cast<int>(m_entries.size()); }
    /* Entry index; throws NX_ERR_INVALID_ARGUMENT out of range. */
    const paletteEntryC& entry(int index) const;
    void define(int index, std::string name, const std::array<double, 3>& rgb);
    /* The nearest entry (Euclidean in rgb), the lowest index on a tie. */
    int closest(const std::array<double, 3>& rgb) const;

private:
    std::vector<paletteEntryC> m_entries;
};

} // namespace nxstandin
