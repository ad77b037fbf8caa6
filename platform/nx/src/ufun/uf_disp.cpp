// C interface: the colour palette, display suppression and regeneration, and pictures of the
// display part's work view.
#include "uf_disp.h"

#include "geom/displayPicture.h"
#include "session/entryGuard.h"
#include "ui/partViews.h"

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

int UF_DISP_set_display(int display_code) {
    return ufCall("UF_DISP_set_display", [&](sessionC& session) {
        if (display_code != UF_DISP_SUPPRESS_DISPLAY &&
            display_code != UF_DISP_UNSUPPRESS_DISPLAY) {
            fail(NX_ERR_INVALID_ARGUMENT, "display code " + std::to_string(display_code));
        }
        session.ui.displaySuppressed = display_code == UF_DISP_SUPPRESS_DISPLAY;
        return 0;
    });
}

int UF_DISP_regenerate_display(void) {
    return ufCall("UF_DISP_regenerate_display", [](sessionC& session) {
        ++session.ui.displayRegenerations;
        return 0;
    });
}

int UF_DISP_regenerate_view(tag_t view) {
    return ufCall("UF_DISP_regenerate_view", [&](sessionC& session) {
        if (partOfView(session, view) != NULL_TAG) {
            viewOfTag(session, view); // a view of a closed part is dead
        } else if (session.typeOf(view).first != UF_stand_in_view_type) {
            fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(view) + " is no view");
        }
        ++session.ui.viewRegenerations;
        return 0;
    });
}

int UF_DISP_create_image(const char* name, int format, int background) {
    return ufCall("UF_DISP_create_image", [&](sessionC& session) {
        required(name, "name");
        if (format != UF_DISP_BMP && format != UF_DISP_JPEG) {
            fail(NX_ERR_INVALID_ARGUMENT, "image format " + std::to_string(format));
        }
        if (background != UF_DISP_ORIGINAL) {
            fail(NX_ERR_INVALID_ARGUMENT, "image background " + std::to_string(background));
        }
        if (session.displayPart == NULL_TAG) {
            fail(NX_ERR_PART_NOT_LOADED, "there is no display part to take an image of");
        }
        writeDisplayPicture(session, std::string(name) + (format == UF_DISP_BMP ? ".bmp" : ".jpg"),
                            format == UF_DISP_BMP);
        return 0;
    });
}

} // extern "C"
