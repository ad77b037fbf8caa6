// The session's colour palette, display suppression and regeneration, and images of the
// display.
#pragma once

#include "uf_defs.h"

extern "C" {

/* Number of palette entries. */
int UF_DISP_ask_color_count(int* count);
/* Name (NX-allocated) and rgb (0..1) of entry index in colour model UF_DISP_rgb_model. */
int UF_DISP_ask_color(int index, int model, char** name, double rgb[3]);
/* Redefines entry index; rgb values are stored as given. */
int UF_DISP_set_color(int index, int model, const char* name, const double rgb[3]);
/* Index of the entry nearest to rgb (Euclidean; ties give the lowest index). */
int UF_DISP_ask_closest_color(int model, const double rgb[3], int method, int* index);

/* Suppresses (UF_DISP_SUPPRESS_DISPLAY) or resumes (UF_DISP_UNSUPPRESS_DISPLAY) the updates
   of the graphics display; any other value answers NX_ERR_INVALID_ARGUMENT. */
int UF_DISP_set_display(int display_code);
/* Regenerates the graphics display (counted). */
int UF_DISP_regenerate_display(void);
/* Regenerates one view (counted); a tag that is no view answers NX_ERR_WRONG_OBJECT_TYPE. */
int UF_DISP_regenerate_view(tag_t view);

/* Writes a picture of the display part's work view to name plus ".bmp" (UF_DISP_BMP, 24 bits)
   or ".jpg" (UF_DISP_JPEG, quality 90), of the graphics window's size (640 x 480 unless a test
   control sets it): the solid bodies the view shows, shaded in their colours over the session's
   background (white), seen along the view's -Z. Background code UF_DISP_ORIGINAL only. */
int UF_DISP_create_image(const char* name, int format, int background);

/* Highlights (1) or unhighlights (0) a live object. */
int UF_DISP_set_highlight(tag_t object, int highlight);

} // extern "C"
