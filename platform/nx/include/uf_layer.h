// Layers and layer categories of the work part.
#pragma once

#include "uf_defs.h"

extern "C" {

int UF_LAYER_ask_work_layer(int* layer);
/* UF_LAYER_WORK_LAYER (1), ACTIVE (2), REFERENCE (3) or INACTIVE (4). */
int UF_LAYER_ask_status(int layer, int* status);
/* Status 1 makes layer the work layer (the old one becomes active). */
int UF_LAYER_set_status(int layer, int status);

/* The category of that name, NULL_TAG when none. */
int UF_LAYER_ask_category_tag(const char* name, tag_t* category);
/* A new category; a name in use answers NX_ERR_CATEGORY_EXISTS. */
int UF_LAYER_create_category(const UF_LAYER_category_info_t* info, tag_t* category);

/* Next object of the work part on layer after *object (start and end with NULL_TAG). */
int UF_LAYER_cycle_by_layer(int layer, tag_t* object);

} // extern "C"
