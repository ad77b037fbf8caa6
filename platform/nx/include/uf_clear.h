// Clearance datasets: named objects of a part whose first object list holds the bodies of the
// part and, as occurrences, of its components.
#pragma once

#include "uf_defs.h"

extern "C" {

/* The part's dataset of that name; *dataset NULL_TAG when there is none. */
int UF_CLEAR_find_dataset(tag_t part, const char* name, tag_t* dataset);
int UF_CLEAR_create_dataset(tag_t part, const char* name, tag_t* dataset);
/* List 1: the bodies (NX-allocated array, NULL for none), *type UF_CLEAR_LIST_BODIES; list 2
   is empty; other lists answer NX_ERR_NO_DATASET_LIST. */
int UF_CLEAR_ask_obj_list(tag_t dataset, int list, int* type, int* count, tag_t** objects);
int UF_CLEAR_delete_dataset(tag_t dataset);

} // extern "C"
