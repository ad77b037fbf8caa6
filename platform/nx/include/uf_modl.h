// Modelling helpers: tag lists, updates, the modelling tolerance and expressions of the work
// part.
#pragma once

#include "uf_defs.h"

extern "C" {

/* Lists keep order and duplicates; every list a call returns is deleted by the caller. */
int UF_MODL_create_list(uf_list_p_t* list);
int UF_MODL_put_list_item(uf_list_p_t list, tag_t item);
int UF_MODL_ask_list_count(uf_list_p_t list, int* count);
/* Item at index (0-based); out of range answers NX_ERR_LIST_INDEX. */
int UF_MODL_ask_list_item(uf_list_p_t list, int index, tag_t* item);
/* Deletes the list and sets *list to 0. */
int UF_MODL_delete_list(uf_list_p_t* list);

/* Rebuilds the features of the work part whose expressions changed since their last build;
   NX_ERR_UPDATE_FAILED when a feature fails (its error stays on the feature). */
int UF_MODL_update(void);
/* Rebuilds every feature of the work part. */
int UF_MODL_update_all_features(void);

/* The work part's modelling distance tolerance. */
int UF_MODL_ask_distance_tolerance(double* tolerance);

/* "name=rhs" of the work part's expression into text (NX_EXPRESSION_BUFSIZE bytes); absent
   answers NX_ERR_EXPRESSION_NOT_FOUND with an empty text. */
int UF_MODL_ask_exp(const char* name, char text[3072]);
/* "name=rhs" of an expression object as an NX-allocated text. */
int UF_MODL_ask_exp_tag_string(tag_t expression, char** text);
/* Splits "name=rhs" into NX-allocated texts and finds the work part's expression of that
   name (NULL_TAG when none). */
int UF_MODL_dissect_exp_string(const char* text, char** lhs, char** rhs, tag_t* expression);

} // extern "C"
