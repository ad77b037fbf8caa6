// C interface: the colour palette.
#include "uf_disp.h"

#include "session/entryGuard.h"

using namespace nxstandin;

namespace {

void checkModel(int model) {
    if (model != UF_DISP_rgb_model) {
        fail(NX_ERR_INVALID_ARGUMENT, "colour model " + std::to_string(model));
    }
}

} // namespace

extern "C" {

int UF_DISP_ask_color_count(int* count) {
    return ufCall("UF_DISP_ask_color_count", [&](sessionC& session) {
        *required(count, "count") = session.palette.count();
        return 0;
    });
}

int UF_DISP_ask_color(int index, int model, char** name, double rgb[3]) {
    return ufCall("UF_DISP_ask_color", [&](sessionC& session) {
        required(name, "name");
        required(rgb, "rgb");
        checkModel(model);
        const paletteEntryC& entry = session.palette.entry(index);
        *name = session.copyText(entry.name);
        for (size_t i = 0; i < 3; ++i) {
            rgb[i] = entry.rgb[i];
        }
        return 0;
    });
}

int UF_DISP_set_color(int index, int model, const char* name, const double rgb[3]) {
    return ufCall("UF_DISP_set_color", [&](sessionC& session) {
        required(rgb, "rgb");
        checkModel(model);
        session.palette.define(index, required(name, "name"), {rgb[0], rgb[1], rgb[2]});
        return 0;
    });
}

int UF_DISP_ask_closest_color(int model, const double rgb[3], int method, int* index) {
    return ufCall("UF_DISP_ask_closest_color", [&](sessionC& session) {
        required(rgb, "rgb");
        required(index, "index");
        checkModel(model);
        if (method != UF_DISP_CCM_EUCLIDEAN_DISTANCE) {
            fail(NX_ERR_INVALID_ARGUMENT, "method " + std::to_string(method));
        }
        *index = session.palette.closest({rgb[0], rgb[1], rgb[2]});
        return 0;
    });
}

} // extern "C"
