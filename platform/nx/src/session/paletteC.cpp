// The built-in palette: sixteen named entries, then a 6x6x6 colour cube named "Color <i>".
#include "session/paletteC.h"

#include "session/nxErrorC.h"

#include "uf_defs.h"

namespace nxstandin {

namespace {

constexpr int kPaletteSize = 216;

struct namedColorC {
    const char* name;
    double r, g, b;
};

// clang-format off
const namedColorC kNamedColors[] = {
    {"Background",   0.0,   0.0,   0.0},
    {"White",        1.0,   1.0,   1.0},
    {"Red",          1.0,   0.0,   0.0},
    {"Green",        0.0,   1.0,   0.0},
    {"Blue",         0.0,   0.0,   1.0},
    {"Cyan",         0.0,   1.0,   1.0},
    {"Yellow",       1.0,   1.0,   0.0},
    {"Magenta",      1.0,   0.0,   1.0},
    {"Medium Gray",  0.5,   0.5,   0.5},
    {"Light Gray",   0.75,  0.75,  0.75},
    {"Dark Gray",    0.25,  0.25,  0.25},
    {"Black",        0.0,   0.0,   0.0},
    {"Orange",       1.0,   0.5,   0.0},
    {"Dark Red",     0.5,   0.0,   0.0},
    {"Dark Green",   0.0,   0.5,   0.0},
    {"Dark Blue",    0.0,   0.0,   0.5},
};
// clang-format on

} // namespace

paletteC::paletteC() {
    for (const namedColorC& color : kNamedColors) {
        m_entries.push_back({color.name, {color.r, color.g, color.b}});
    }
    for (int i = static_cast<int>(m_entries.size()); i < kPaletteSize; ++i) {
        int cube = i - 16;
        double r = (cube / 36) % 6 / 5.0;
        double g = (cube / 6) % 6 / 5.0;
        double b = cube % 6 / 5.0;
        m_entries.push_back({"Color " + std::to_string(i), {r, g, b}});
    }
}

const paletteEntryC& paletteC::entry(int index) const {
    if (index < 0 || index >= count()) {
        fail(NX_ERR_INVALID_ARGUMENT, "colour index " + std::to_string(index));
    }
    return m_entries[static_cast<size_t>(index)];
}

void paletteC::define(int index, std::string name, const std::array<double, 3>& rgb) {
    entry(index); // range check
    m_entries[static_cast<size_t>(index)] = {std::move(name), rgb};
}

int paletteC::closest(const std::array<double, 3>& rgb) const {
    int best = 0;
    double bestDistance = -1.0;
    for (int i = 0; i < count(); ++i) {
        const auto& c = m_entries[static_cast<size_t>(i)].rgb;
        double d = 0.0;
        for (size_t k = 0; k < 3; ++k) {
            d += (c[k] - rgb[k]) * (c[k] - rgb[k]);
        }
        if (bestDistance < 0.0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace nxstandin
