// C interface: start and end, fail messages, memory, system log, customer defaults and NX
// variables, code set, text mode, part-save callbacks and persistent handles.
#include "uf.h"
#include "uf_tag.h"
#include "uf_text.h"

#include "session/entryGuard.h"

#include <algorithm>
#include <string>

using namespace nxstandin;

extern "C" {

int UF_initialize(void) {
    return ufCall("UF_initialize", [](sessionC& session) {
        ++session.initializeCount;
        return 0;
    });
}

int UF_terminate(void) {
    return ufCall("UF_terminate", [](sessionC& session) {
        if (session.initializeCount > 0) {
            --session.initializeCount;
        }
        return 0;
    });
}

int UF_get_fail_message(int code, char message[133]) {
    return ufCall("UF_get_fail_message", [&](sessionC&) {
        required(message, "message");
        const char* text = failMessageText(code);
        if (!text) {
            copyToBuffer("Unknown error code " + std::to_string(code), message,
                         NX_FAIL_MESSAGE_BUFSIZE);
            return 1;
        }
        copyToBuffer(text, message, NX_FAIL_MESSAGE_BUFSIZE);
        return 0;
    });
}

int UF_get_translated_fail_message(int code, char message[133]) {
    return UF_get_fail_message(code, message);
}

int UF_print_syslog(const char* text, logical flush) {
    (void)flush;
    return ufCall("UF_print_syslog", [&](sessionC& session) {
        session.ui.syslog.emplace_back(required(text, "text"));
        return 0;
    });
}

void* UF_allocate_memory(unsigned int bytes, int* error_code) {
    void* block = nullptr;
    int code = ufCall("UF_allocate_memory", [&](sessionC& session) {
        block = session.allocate(bytes);
        return 0;
    });
    if (error_code) {
        *error_code = code;
    }
    return code == 0 ? block : nullptr;
}

void UF_free(void* block) {
    if (!block) {
        return;
    }
    ufCall("UF_free", [&](sessionC& session) {
        if (!session.memory.release(block)) {
            // Not a block of ours: freeing it could corrupt the caller's heap.
            session.ui.syslog.emplace_back("UF_free: pointer was not allocated by NX");
        }
        return 0;
    });
}

void UF_free_string_array(int count, char** strings) {
    if (!strings) {
        return;
    }
    ufCall("UF_free_string_array", [&](sessionC& session) {
        for (int i = 0; i < count; ++i) {
            if (strings[i]) {
                session.memory.release(strings[i]);
            }
        }
        session.memory.release(strings);
        return 0;
    });
}

int UF_get_customer_default(const char* name, int module_id, char** value) {
    (void)module_id;
    return ufCall("UF_get_customer_default", [&](sessionC& session) {
        required(name, "name");
        required(value, "value");
        auto it = session.customerDefaults.find(name);
        *value = it == session.customerDefaults.end() ? nullptr : session.copyText(it->second);
        return 0;
    });
}

int UF_translate_variable(const char* name, char** value) {
    return ufCall("UF_translate_variable", [&](sessionC& session) {
        required(name, "name");
        required(value, "value");
        const char* found = session.variable(name);
        if (!found) {
            *value = nullptr;
            return 0;
        }
        session.variableValue = found;
        *value = session.variableValue.data();
        return 0;
    });
}

int UF_ask_codeset(int* codeset) {
    return ufCall("UF_ask_codeset", [&](sessionC&) {
        *required(codeset, "codeset") = 0;
        return 0;
    });
}

int UF_ask_application_module(int* module_id) {
    return ufCall("UF_ask_application_module", [&](sessionC& session) {
        *required(module_id, "module_id") = session.applicationModule;
        return 0;
    });
}

int UF_add_callback_function(int reason, UF_callback_fn_t function, void* user_data,
                             void** handle) {
    return ufCall("UF_add_callback_function", [&](sessionC& session) {
        required(handle, "handle");
        if (!function) {
            fail(NX_ERR_INVALID_ARGUMENT, "function is null");
        }
        auto& refused = session.refusedSaveCallbackReasons;
        if (auto it = std::find(refused.begin(), refused.end(), reason); it != refused.end()) {
            refused.erase(it);
            fail(NX_ERR_INVALID_ARGUMENT, "callback reason " + std::to_string(reason) + " refused");
        }
        saveCallbackC callback{session.nextCallbackHandle++, reason, function, user_data};
        session.saveCallbacks.push_back(callback);
        *handle = reinterpret_cast<void*>(callback.handle);
        return 0;
    });
}

int UF_remove_callback_function(void* handle) {
    return ufCall("UF_remove_callback_function", [&](sessionC& session) {
        auto id = reinterpret_cast<uintptr_t>(handle);
        auto& callbacks = session.saveCallbacks;
        for (auto it = callbacks.begin(); it != callbacks.end(); ++it) {
            if (it->handle == id) {
                session.removedSaveCallbackReasons.push_back(it->reason);
                callbacks.erase(it);
                return 0;
            }
        }
        fail(NX_ERR_INVALID_CALLBACK);
    });
}

int UF_TEXT_set_text_mode(int mode) {
    return ufCall("UF_TEXT_set_text_mode", [&](sessionC& session) {
        session.textMode = mode;
        return 0;
    });
}

int UF_TEXT_ask_text_mode(int* mode) {
    return ufCall("UF_TEXT_ask_text_mode", [&](sessionC& session) {
        *required(mode, "mode") = session.textMode;
        return 0;
    });
}

char* UF_TAG_ask_handle_of_tag(tag_t object) {
    return ufValue<char*>("UF_TAG_ask_handle_of_tag", nullptr, [&](sessionC& session) {
        tag_t part = session.owningPart(object);
        const tagEntryC* entry = session.tagEntry(object);
        if (entry->kind == tagEntryC::kindE::Derived) {
            fail(NX_ERR_WRONG_OBJECT_TYPE, "occurrences have no handle of their own");
        }
        uint32_t localId = entry->kind == tagEntryC::kindE::Part ? 0 : entry->localId;
        return session.copyText(session.part(part).state->uuid + ":" + std::to_string(localId));
    });
}

} // extern "C"
