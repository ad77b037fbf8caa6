// Drafting through the C interface: the session's drafting preferences and notes.
#pragma once

#include "uf_defs.h"

extern "C" {

/* Copies the preferences: UF_DRF_INTEGER_PREFERENCES integers, UF_DRF_REAL_PREFERENCES reals
   and two texts of NX_DRF_TEXT_BUFSIZE bytes. */
int UF_DRF_ask_preferences(int integers[], double reals[], char text1[], char text2[]);
/* Replaces the preferences with the arrays and texts given (each set is recorded). */
int UF_DRF_set_preferences(const int integers[], const double reals[], const char* text1,
                           const char* text2);
/* A note of the lines at position (absolute) in the work part, with the text preferences in
   force (integers 30 and 89, reals 3, 44 and 45); orientation 0 is horizontal. */
int UF_DRF_create_note(int line_count, char* lines[], const double position[3], int orientation,
                       tag_t* note);

} // extern "C"
