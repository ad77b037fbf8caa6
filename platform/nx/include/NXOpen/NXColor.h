// Colours of the session's palette as a part's colour manager finds them by name.
#pragma once

#include "../uf_defs.h"
#include "NXString.h"

#include <map>
#include <memory>

namespace NXOpen {

namespace Features {
class ColorFeatureBuilder;
}

// One palette entry; owned by the colour manager that found it.
class NXColor {
public:
    /* The entry's name ("Yellow", "Color 57" ...) as it is now. */
    NXString Label() const;

private:
    friend class ColorManager;
    friend class Features::ColorFeatureBuilder;
    explicit NXColor(int index) : m_index(index) {}
    int m_index;
};

class ColorManager {
public:
    explicit ColorManager(tag_t part) : m_part(part) {}
    ColorManager(const ColorManager&) = delete;
    ColorManager& operator=(const ColorManager&) = delete;
    ~ColorManager();

    /* The palette entry of that name (exact compare; the lowest index when several share it);
       an unknown name throws NXException NX_ERR_COLOR_NOT_FOUND. */
    NXColor* Find(const NXString& name);

private:
    tag_t m_part;
    std::map<int, std::unique_ptr<NXColor>> m_colors;
};

} // namespace NXOpen
