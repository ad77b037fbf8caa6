// Parasolid export. No open Parasolid writer exists: the file written is a placeholder whose
// first line says so ("NXSTANDIN-XT-PLACEHOLDER v1 (not a Parasolid file)"), then the number of
// bodies and each body as the kernel's text.
#pragma once

#include "uf_defs.h"

extern "C" {

/* Writes the bodies of the list to the file (replacing it); an empty list writes no body. */
int UF_PS_export_data(uf_list_p_t bodies, const char* file_name);

} // extern "C"
