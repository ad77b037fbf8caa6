// Groups through the C interface: objects of one part collected under a group object (type
// UF_group_type); a group may hold groups.
#pragma once

#include "uf_defs.h"

extern "C" {

/* A new group of the objects (all of one part; none: an empty group of the work part). */
int UF_GROUP_create_group(tag_t* objects, int count, tag_t* group);
/* Deletes the group and every group inside it; their members stay. */
int UF_GROUP_ungroup_all(tag_t group);
/* The first group (in creation order) holding the object directly, NULL_TAG for none. */
int UF_GROUP_ask_group_of_tag(tag_t object, tag_t* group);
/* Every group holding the object, directly or through groups (alloc; NULL when none). */
int UF_GROUP_ask_all_owning_groups(tag_t object, int* count, tag_t** groups);

} // extern "C"
