// Part families through the C interface: the family of a template part, its rows (members)
// and columns, member parts made from rows, and the family-instance object a member part
// holds. Also declared here (and reached through uf_part.h): the UF_PART_* family calls.
#pragma once

#include "uf_defs.h"

extern "C" {

// The size of a family's table.
typedef struct UF_FAM_family_data_s {
    int member_count;    // rows
    int attribute_count; // columns (the two keys first)
} UF_FAM_family_data_t;

// One row's or one column's texts (NX-allocated; free with UF_FAM_free_member_data).
typedef struct UF_FAM_member_data_s {
    int value_count;
    char** values;
} UF_FAM_member_data_t;

/* The family and row of a family-instance object or of a member part; a template that is not
   loaded answers NX_ERR_PART_NOT_LOADED. Outputs are untouched on failure. */
int UF_FAM_ask_instance_data(tag_t instance, tag_t* family, int* member_index);
int UF_FAM_ask_family_data(tag_t family, UF_FAM_family_data_t* data);
/* The row's cells in column order; a row out of range answers NX_ERR_FAMILY_ROW. */
int UF_FAM_ask_member_row_data(tag_t family, int row, UF_FAM_member_data_t* data);
/* The column's cells in row order; a column out of range answers NX_ERR_FAMILY_COLUMN. */
int UF_FAM_ask_member_column_data(tag_t family, int column, UF_FAM_member_data_t* data);
/* Frees the values and clears the record. */
int UF_FAM_free_member_data(UF_FAM_member_data_t* data);
/* Gives the template the row's values (expressions, feature suppression, attributes) and
   rebuilds it. */
int UF_FAM_apply_instance(tag_t family, int row);

int UF_PART_is_family_template(tag_t part, logical* is_template);
int UF_PART_is_family_instance(tag_t part, logical* is_instance);
/* The families of a template part (alloc; none: count 0 and NULL). */
int UF_PART_ask_families(tag_t part, int* count, tag_t** families);
/* The family-instance object of a member part (type UF_no_c_type); NULL_TAG for another
   part. */
int UF_PART_ask_family_instance(tag_t part, tag_t* instance);
/* The full path of a row's member part when the member is loaded or its file is in the save
   folder (alloc), NULL otherwise. The two options are not looked at. */
int UF_PART_find_family_instance(tag_t family, int row, logical option1, logical option2,
                                 char** part_name);
/* The template file name of a member part (NX_FILE_SPEC_BUFSIZE bytes), relative to the
   member's folder: "block.prt" for a template beside the member, "../lib/block.prt" for one
   elsewhere; a Teamcenter name as it is. */
int UF_PART_ask_template_filename(tag_t part, char template_name[NX_FILE_SPEC_BUFSIZE]);
/* The folder members are written to (default: the template's folder). */
int UF_PART_set_family_save_dir(tag_t family, const char* folder);
/* The member part of the row: loaded, opened from the save folder, or made from the template
   with the row applied and saved there as "<row name>.prt"; answers the part and its
   family-instance object. */
int UF_PART_create_family_instance(tag_t family, int row, tag_t* part, tag_t* instance);

} // extern "C"
