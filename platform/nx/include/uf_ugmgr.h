// Teamcenter through the C interface: encoded part names and their command-line form, items,
// revisions and their part files, numbering, folders, configuration rules, the autolock flag and
// the PDM server. Every call fails with NX_ERR_PDM_NOT_ACTIVE while Teamcenter is not active
// (except UF_is_ugmanager_active and the name conversions).
#pragma once

#include "uf_defs.h"

/* Encoded names: "@DB/<number>/<revision>" names an item revision's master part file,
   "@DB/<number>/<revision>/<type>/<name>" another dataset of it ("altrep" ...). */
inline constexpr int UF_UGMGR_PARTNO_BUFSIZE = 129;
inline constexpr int UF_UGMGR_PARTREV_BUFSIZE = 129;
inline constexpr int UF_UGMGR_FTYPE_BUFSIZE = 129;
inline constexpr int UF_UGMGR_FNAME_BUFSIZE = 129;
inline constexpr int UF_UGMGR_NAME_BUFSIZE = 129;

/* One part file asked for and what Teamcenter knows of it. In a request, either file_name (an
   encoded name) or part_number with part_revision, file_type ("master", "altrep") and
   dataset_name is given. In a result every text is NX-allocated (UF_free each, then the
   array): the encoded name, number, revision, dataset name, dataset type text ("UGMASTER",
   "UGALTREP"), file type, item type and the vault file; exists is 1 when the dataset resolves,
   not_an_alternate 1 for a master, status 0 or the code of the failure, attribute_count the
   part attributes its file holds (-1 when there is no file). */
typedef struct UF_UGMGR_part_file_info_s {
    char* file_name;
    char* part_number;
    char* part_revision;
    char* dataset_name;
    char* type_text;
    char* file_type;
    char* item_type;
    char* vault_file;
    int exists;
    int not_an_alternate;
    int status;
    int attribute_count;
} UF_UGMGR_part_file_info_t;

extern "C" {

/* *is_active answers whether the session runs under Teamcenter. */
int UF_is_ugmanager_active(logical* is_active);

/* Splits an encoded name; an invalid one answers NX_ERR_INVALID_ENCODED_NAME and leaves every
   buffer untouched. Buffers hold UF_UGMGR_*_BUFSIZE bytes; type and name are "" for a master. */
int UF_UGMGR_decode_part_file_name(const char* encoded, char* part_number, char* part_revision,
                                   char* file_type, char* file_name);
/* The encoded name of a master (type and name null or "") or of another dataset; encoded holds
   NX_FILE_SPEC_BUFSIZE bytes. */
int UF_UGMGR_encode_part_filename(const char* part_number, const char* part_revision,
                                  const char* file_type, const char* file_name, char* encoded);
/* "<number>/<revision>" of an encoded name (alloc); another name is answered unchanged. */
int UF_UGMGR_convert_file_name_to_cli(const char* file_name, char** cli_name);
/* The encoded name of a command-line name "<number>/<revision>" (alloc); another text is
   answered unchanged. */
int UF_UGMGR_convert_name_from_cli(const char* cli_name, char** file_name);

/* The item of that number, NULL_TAG in *part when there is none. */
int UF_UGMGR_ask_part_tag(const char* part_number, tag_t* part);
/* One result per request, in order (alloc: each text and the array). */
int UF_UGMGR_resolve_part_file_infos(int count, const UF_UGMGR_part_file_info_t* requests,
                                     UF_UGMGR_part_file_info_t** results);
/* The revisions of an item in creation order (alloc). */
int UF_UGMGR_list_part_revisions(tag_t part, int* count, tag_t** revisions);
/* revision_id holds UF_UGMGR_PARTREV_BUFSIZE bytes. */
int UF_UGMGR_ask_part_revision_id(tag_t revision, char* revision_id);
/* The datasets of a revision: their types ("master", "altrep") and names (alloc). */
int UF_UGMGR_list_part_rev_files(tag_t revision, int* count, char*** file_types,
                                 char*** file_names);
int UF_UGMGR_list_config_rules(int* count, char*** rules);
/* The rule in force (alloc). */
int UF_UGMGR_ask_config_rule(char** rule);

/* The next free item number ("0000101" ...) into part_number (UF_UGMGR_PARTNO_BUFSIZE bytes);
   *modifiable answers whether the user may change it. The first argument is a number pattern
   and must be "". */
int UF_UGMGR_assign_part_number(const char* pattern, const char* item_type, char* part_number,
                                logical* modifiable);
/* The next revision of the item ("A" for a new item, then "B" ...). */
int UF_UGMGR_assign_part_rev(const char* part_number, const char* item_type, char* revision,
                             logical* modifiable);
/* A new item revision of the encoded target name whose master is a copy of the seed part
   (a loaded part or a file, by name); the new part is loaded and saved into the vault. An item
   that exists answers NX_ERR_PDM_ITEM_EXISTS. */
int UF_UGMGR_new_part_from_template(const char* target, const char* item_type, const char* seed,
                                    tag_t* part);

int UF_UGMGR_list_folder_contents(tag_t folder, int* count, tag_t** contents);
/* UF_UGMGR_type_folder, UF_UGMGR_type_part or UF_UGMGR_type_part_revision; subtype 0. */
int UF_UGMGR_ask_object_type(tag_t object, int* type, int* subtype);
/* name holds UF_UGMGR_NAME_BUFSIZE bytes. */
int UF_UGMGR_ask_folder_name(tag_t folder, char* name);
/* The home folder of the user ("" for the session's user). */
int UF_UGMGR_ask_user_folder(const char* user, tag_t* folder);
int UF_UGMGR_ask_root_folder(tag_t* folder);
/* The folder new items are put in. */
int UF_UGMGR_set_default_folder(tag_t folder);

int UF_UGMGR_ask_autolock_status(logical* status);
int UF_UGMGR_set_autolock_status(logical status);
/* Records the call; *output_code and *output (alloc) are what a test scripted (0 and ""). */
int UF_UGMGR_invoke_pdm_server(int function, const char* input, int* output_code, char** output);

} // extern "C"
