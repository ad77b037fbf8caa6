// The session's colour palette.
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

} // extern "C"
