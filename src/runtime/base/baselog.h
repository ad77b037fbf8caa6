// The base log: a diagnostic log below every other service (no singleton, lock, string service
// or core library), written only while ENABLE_BASELOG names a file. It records singletons as
// they are created and destroyed, and module clean-ups.
#pragma once

#include <cstdint>
#include <string_view>

// Every call reads ENABLE_BASELOG afresh and returns at once when it is unset or empty. Lines
// go to that file as UTF-16LE without byte-order mark, each "[%10d][%10d] %s\n" with process
// id, thread id and text. A writer that finds the file held by another retries for up to 1.5 s
// and then drops the line. Nothing here reports an error. Any thread may call.

// True when ENABLE_BASELOG is set and not empty.
bool baselog_enabled();
// Appends one line; a text over 4070 units is replaced by "baselog_message(): LOG FAILURE".
void baselog_message(std::u16string_view text);
// Appends the record of a singleton change: phase 0 instantiated, 1 destroying, any other
// value destroyed. typeName is 8-bit text; codeAddress identifies the module that is named.
void baselog_singleton_changed(const char* typeName, const void* codeAddress, int32_t priority,
                               int32_t phase);
// Appends the record of a module clean-up.
void baselog_global_cleanup(std::u16string_view modulePath);
