// Text mode of the C interface (how texts passed to and from NX are encoded).
#pragma once

#include "uf_defs.h"

extern "C" {

/* Stores the text mode (UF_TEXT_ALL_UTF8 = 2). */
int UF_TEXT_set_text_mode(int mode);
int UF_TEXT_ask_text_mode(int* mode);

} // extern "C"
