// The interactive state's tables and the matching of picks against selection masks.
#include "ui/interactiveStateC.h"

#include "NXOpen/MenuBar/MenuButton.h"
#include "NXOpen/WindowHandle.h"

namespace nxstandin {

interactiveStateC::interactiveStateC() {
    // NX's own toggle button of the assemblies application.
    auto assemblies = std::make_unique<menuButtonC>();
    assemblies->name = "UG_APP_ASSEMBLIES";
    assemblies->proxy = std::make_unique<NXOpen::MenuBar::MenuButton>(assemblies->name);
    buttons.push_back(std::move(assemblies));
}

interactiveStateC::~interactiveStateC() = default;

menuButtonC* interactiveStateC::button(const std::string& name) {
    for (auto& entry : buttons) {
        if (entry->name == name) {
            return entry.get();
        }
    }
    return nullptr;
}

resourceTabC* interactiveStateC::tab(int id) {
    for (resourceTabC& entry : tabs) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

namespace {

bool matchesOne(const maskTripleC& mask, int type, int subtype) {
    if (mask.type != type) {
        return false;
    }
    if (type == UF_solid_type) {
        // The detail names faces (20 any, 21 and up one kind) or edges (1 any, 2 to 19 one
        // kind) of solids whatever the subtype says; the kinds are not told apart here, so a
        // mask of one kind takes every face or edge.
        if (mask.detail >= UF_UI_SEL_FEATURE_ANY_FACE) {
            return subtype == UF_solid_face_subtype;
        }
        if (mask.detail >= UF_UI_SEL_FEATURE_ANY_EDGE) {
            return subtype == UF_solid_edge_subtype;
        }
    }
    return mask.subtype == -1 || mask.subtype == subtype;
}

} // namespace

std::vector<maskTripleC> defaultSelectionMasks() {
    // clang-format off
    return {
        {UF_solid_type, UF_solid_body_subtype, UF_UI_SEL_FEATURE_BODY},
        {UF_solid_type, 0, UF_UI_SEL_FEATURE_ANY_FACE},
        {UF_solid_type, 0, UF_UI_SEL_FEATURE_ANY_EDGE},
        {UF_line_type, -1, 0}, {UF_circle_type, -1, 0}, {UF_conic_type, -1, 0},
        {UF_spline_type, -1, 0}, {UF_point_type, -1, 0},
        {UF_datum_axis_type, -1, 0}, {UF_datum_plane_type, -1, 0},
        {UF_component_type, -1, 0}, {UF_section_type, -1, 0},
    };
    // clang-format on
}

bool matchesMask(const std::vector<maskTripleC>& masks, int type, int subtype) {
    for (const maskTripleC& mask : masks) {
        if (matchesOne(mask, type, subtype)) {
            return true;
        }
    }
    return false;
}

} // namespace nxstandin
