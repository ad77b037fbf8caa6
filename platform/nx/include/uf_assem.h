// Assemblies: the work part and work occurrence, occurrences of parts and objects and their
// prototypes, instances, occurrence transforms and reference sets. Occurrence transforms are
// 4x4 with the axes as columns and the translation in column 4 (C matrices elsewhere are rows).
#pragma once

#include "uf_defs.h"

extern "C" {

/* The work part, NULL_TAG when there is none. */
tag_t UF_ASSEM_ask_work_part(void);
/* Makes part the work part (the display part does not change); the work occurrence becomes the
   part's first occurrence in the display part's tree, or none. */
int UF_ASSEM_set_work_part(tag_t part);
/* The same, answering the previous work part. */
int UF_ASSEM_set_work_part_quietly(tag_t part, tag_t* previous);
/* The work occurrence, NULL_TAG when the work part is seen in its own context. */
tag_t UF_ASSEM_ask_work_occurrence(void);
/* Makes a component the work occurrence and its part the work part; NULL_TAG goes back to
   the display part. */
int UF_ASSEM_set_work_occurrence(tag_t occurrence);

/* True for object occurrences and components. */
logical UF_ASSEM_is_occurrence(tag_t object);
/* True for components (part occurrences). */
logical UF_ASSEM_is_part_occurrence(tag_t object);
/* True when part is ancestor or lies in ancestor's tree; part may also be a component of the
   tree. */
logical UF_ASSEM_part_is_descendant(tag_t ancestor, tag_t part);
/* A component's part (NULL_TAG while unloaded), an object occurrence's prototype object, or
   the object itself when it is no occurrence. */
tag_t UF_ASSEM_ask_prototype_of_occ(tag_t occurrence);
/* The component an object occurrence is seen through, NULL_TAG for other objects. */
tag_t UF_ASSEM_ask_part_occurrence(tag_t object_occurrence);
/* The component of an occurrence's parent: of an object occurrence the component it is seen
   through, of a component its parent component (NULL_TAG below the root). Objects that are no
   occurrence answer NX_ERR_NOT_AN_OCCURRENCE. */
int UF_ASSEM_ask_parent_component(tag_t occurrence, tag_t* component);
/* The instance of a component, NULL_TAG for others. */
tag_t UF_ASSEM_ask_inst_of_part_occ(tag_t part_occurrence);
/* The component of an instance below a part occurrence (a root or a component), NULL_TAG
   when the instance is not in the occurrence's part. */
tag_t UF_ASSEM_ask_part_occ_of_inst(tag_t parent_occurrence, tag_t instance);
/* The root occurrence of a part with components, NULL_TAG for a part without. */
tag_t UF_ASSEM_ask_root_part_occ(tag_t part);
/* The components directly below a part occurrence in creation order (NX-allocated array,
   NULL for none); answers their count. */
int UF_ASSEM_ask_part_occ_children(tag_t part_occurrence, tag_t** children);
/* The transform of a component or object occurrence in its tree's part. */
int UF_ASSEM_ask_transform_of_occ(tag_t occurrence, double transform[4][4]);
/* A component's part file, reference set, instance name, origin, axes (rows) and transform
   (columns). Texts: NX_FILE_SPEC_BUFSIZE, NX_OBJECT_NAME_BUFSIZE, NX_OBJECT_NAME_BUFSIZE. */
int UF_ASSEM_ask_component_data(tag_t component, char part_name[3469], char refset_name[513],
                                char instance_name[513], double origin[3], double csys_matrix[9],
                                double transform[4][4]);
/* The file of an instance's part (also while it is not loaded). */
int UF_ASSEM_ask_part_name_of_child(tag_t instance, char part_name[3469]);
/* Loads the part of an instance; *status 0, or the code of why it could not (also answered). */
int UF_ASSEM_ensure_child_loaded(tag_t instance, int* status);
/* The components of part: in parent_part's tree, or anywhere when parent_part is NULL_TAG
   (NX-allocated array); answers their count. */
int UF_ASSEM_ask_occs_of_part(tag_t parent_part, tag_t part, tag_t** occurrences);
/* The occurrences of a prototype object in every loaded tree (NX-allocated); their count. */
int UF_ASSEM_ask_occs_of_entity(tag_t object, tag_t** occurrences);
/* The occurrence of an object (or component) of the work part's tree in the work
   occurrence's tree; the object itself without a work occurrence; NULL_TAG when not shown. */
tag_t UF_ASSEM_get_occ_in_work_occ(tag_t object);

/* A reference set of the work part with an origin, axes (rows) and n members (n 0 allowed); a
   name the part has already answers NX_ERR_REFSET_EXISTS. */
int UF_ASSEM_create_ref_set(const char* name, const double origin[3], const double matrix[9],
                            const tag_t* members, int count, tag_t* refset);
int UF_ASSEM_remove_ref_set_members(tag_t refset, int count, const tag_t* members);
/* Name (NX_OBJECT_NAME_BUFSIZE), origin, axes and the members (NX-allocated, NULL for none). */
int UF_ASSEM_ask_ref_set_data(tag_t refset, char name[513], double origin[3], double matrix[9],
                              int* count, tag_t** members);

} // extern "C"
