#include "nxQueries.h"

#include "uf_disp.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"

#include <cmath>
#include <limits>

namespace nxQueries {

std::vector<tag_t> takeListItems(uf_list_p_t list) {
    std::vector<tag_t> items;
    int count = 0;
    (void)UF_MODL_ask_list_count(list, &count);
    for (int i = 0; i < count; ++i) {
        tag_t item = NULL_TAG;
        (void)UF_MODL_ask_list_item(list, i, &item);
        items.push_back(item);
    }
    (void)UF_MODL_delete_list(&list);
    return items;
}

double volumeInMm3(tag_t body) {
    double props[47] = {};
    if (UF_MODL_ask_mass_props_3d(&body, 1, 1, UF_MODL_kilograms_millimeters, 1.0, 1, nullptr,
                                  props, nullptr) != 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return props[1];
}

bool isPlanarFacing(tag_t face, const std::array<double, 3>& normal) {
    int type = 0;
    double point[3] = {};
    double direction[3] = {};
    double box[6] = {};
    double radius = 0.0;
    double radiusData = 0.0;
    int sense = 1;
    if (UF_MODL_ask_face_data(face, &type, point, direction, box, &radius, &radiusData, &sense) !=
            0 ||
        type != UF_MODL_PLANAR_FACE) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (std::abs(direction[i] * sense - normal[i]) > 1e-9) {
            return false;
        }
    }
    return true;
}

tag_t planarFaceFacing(tag_t body, const std::array<double, 3>& normal) {
    uf_list_p_t faces = NULL_TAG;
    if (UF_MODL_ask_body_faces(body, &faces) != 0) {
        return NULL_TAG;
    }
    tag_t found = NULL_TAG;
    for (const tag_t face : takeListItems(faces)) {
        found = isPlanarFacing(face, normal) ? face : found;
    }
    return found;
}

int closestColor(double r, double g, double b) {
    const double rgb[3] = {r, g, b};
    int index = -1;
    (void)UF_DISP_ask_closest_color(UF_DISP_rgb_model, rgb, UF_DISP_CCM_EUCLIDEAN_DISTANCE, &index);
    return index;
}

} // namespace nxQueries
