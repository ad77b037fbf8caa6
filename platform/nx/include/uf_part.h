// Parts of the session: units, names, load state, display part, modified flag, closing.
#pragma once

#include "uf_defs.h"

extern "C" {

/* UF_PART_METRIC (1) or UF_PART_ENGLISH (2). */
int UF_PART_ask_units(tag_t part, int* units);

/* 0 not loaded, 1 fully loaded, 2 partially loaded; a bad name answers an error code (> 2). */
int UF_PART_is_loaded(const char* name);

/* The loaded part of that file name or full path, NULL_TAG when none. */
tag_t UF_PART_ask_part_tag(const char* name);
/* The loaded part whose display name (the leaf) is name, NULL_TAG when none. */
tag_t UF_PART_find_tag_of_display_name(const char* name);

tag_t UF_PART_ask_display_part(void);
/* Makes part the display part and the work part. */
int UF_PART_set_display_part(tag_t part);

/* The part's full path (UTF-8) into name (NX_FILE_SPEC_BUFSIZE bytes). */
int UF_PART_ask_part_name(tag_t part, char name[3469]);
/* The display form of a part file name (its leaf) as an NX-allocated text. */
int UF_PART_file_name_for_display(const char* name, char** display_name);

/* 1 when the part changed since it was opened or saved, else 0 (also for a bad tag). */
logical UF_PART_is_modified(tag_t part);
int UF_PART_set_description(tag_t part, const char* description);

/* Unloads the part (scope 1: with its components); mode 1 closes it also when modified.
   Its objects' tags die; the display and work part move to the next loaded part. */
int UF_PART_close(tag_t part, int scope, int mode);

/* Removes partially loaded parts nothing uses (recorded only). */
int UF_PART_cleanup(int option);

} // extern "C"

// The part-family calls of UF_PART.
#include "uf_fam.h"
