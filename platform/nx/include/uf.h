// Core of the C interface: start and end, fail messages, NX-allocated memory, the system log,
// customer defaults and NX variables, the code set, the application and part-save callbacks.
// Every function returns 0 on success (unless it says otherwise) and never throws.
#pragma once

#include "uf_defs.h"

extern "C" {

/* A part-save callback: reason is the UF_*_reason constant, application_data points to a
   tag_t holding the saved part, user_data is what was given at registration. */
typedef int (*UF_callback_fn_t)(int reason, const void* application_data, void* user_data);

int UF_initialize(void);
int UF_terminate(void);

/* Writes the text of code into message (NX_FAIL_MESSAGE_BUFSIZE bytes, cut to fit). An unknown
   code writes "Unknown error code <n>" and returns 1. */
int UF_get_fail_message(int code, char message[133]);
int UF_get_translated_fail_message(int code, char message[133]);

/* Appends a line to the system log. */
int UF_print_syslog(const char* text, logical flush);

/* NX-allocated memory: blocks the C interface returns are freed by the caller with UF_free. */
void* UF_allocate_memory(unsigned int bytes, int* error_code);
void UF_free(void* block);
void UF_free_string_array(int count, char** strings);

/* The customer default of that name as an NX-allocated text, or NULL when it is not set. */
int UF_get_customer_default(const char* name, int module_id, char** value);

/* The value of an NX variable: the session's table first, then the process environment.
   NULL when neither has it. The text stays owned by the session until the next call. */
int UF_translate_variable(const char* name, char** value);

/* The code set of texts (0 = UTF-8). */
int UF_ask_codeset(int* codeset);

/* The application the user is in: UF_APP_MODELING (40) or UF_APP_ASSEMBLIES (48). */
int UF_ask_application_module(int* module_id);

/* Registers a part-save callback for reason; handle identifies it for removal. */
int UF_add_callback_function(int reason, UF_callback_fn_t function, void* user_data, void** handle);
int UF_remove_callback_function(void* handle);

/* A function loaded at run time: the library is loaded (and stays loaded) and function is the
   address of symbol in it. A library that cannot be loaded answers NX_ERR_LIBRARY_NOT_LOADED,
   a missing symbol NX_ERR_SYMBOL_NOT_FOUND; function is then untouched. */
typedef void (*UF_load_f_p_t)(void);
int UF_load_library(const char* library_name, const char* symbol_name, UF_load_f_p_t* function);

/* Asks NX to end after the current call (recorded for the host program). */
void UF_sys_exit(void);

} // extern "C"
