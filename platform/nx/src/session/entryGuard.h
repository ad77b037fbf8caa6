// The boundary of every entry point: take the session lock, note the call, answer an injected
// failure, run the body and turn every failure into the form of the interface: a return code
// for the C interface (nothing ever escapes it), NXOpen::NXException for the object interface.
#pragma once

#include "session/nxErrorC.h"
#include "session/sessionC.h"

#include "NXOpen/NXException.h"
#include "uf_defs.h"

#include <new>
#include <string>
#include <vector>

namespace nxstandin {

/* Notes an internal failure (a bug of the stand-in) in the system log. */
void noteInternalFailure(const char* callName, const char* what) noexcept;

/* The NXException of an error code with an optional detail. */
NXOpen::NXException nxException(int code, const std::string& detail = {});

/* Runs body(session) for a C function returning a status: 0, the body's code, or the code
   of the failure. */
template <class F> int ufCall(const char* callName, F&& body) noexcept {
    try {
        std::lock_guard<std::recursive_mutex> lock(sessionC::mutex());
        sessionC& session = sessionC::instance();
        if (int injected = session.enter(callName)) {
            return injected;
        }
        return body(session);
    } catch (const nxErrorC& error) {
        return error.code();
    } catch (const std::bad_alloc&) {
        return NX_ERR_NO_MEMORY;
    } catch (const std::exception& error) {
        noteInternalFailure(callName, error.what());
        return NX_ERR_INTERNAL;
    } catch (...) {
        noteInternalFailure(callName, "unknown exception");
        return NX_ERR_INTERNAL;
    }
}

/* Runs body(session) for a C function that answers a value: failureValue on any failure. */
template <class T, class F> T ufValue(const char* callName, T failureValue, F&& body) noexcept {
    T result = failureValue;
    int code = ufCall(callName, [&](sessionC& session) {
        result = body(session);
        return 0;
    });
    return code == 0 ? result : failureValue;
}

/* Runs body(session) for a method of the object interface; failures throw NXException. */
template <class F>
auto openCall(const char* callName, F&& body) -> decltype(body(std::declval<sessionC&>())) {
    std::lock_guard<std::recursive_mutex> lock(sessionC::mutex());
    sessionC& session = sessionC::instance();
    if (int injected = session.enter(callName)) {
        throw nxException(injected, "injected failure");
    }
    try {
        return body(session);
    } catch (const NXOpen::NXException&) {
        throw;
    } catch (const nxErrorC& error) {
        throw nxException(error.code(), error.detail());
    } catch (const std::bad_alloc&) {
        throw nxException(NX_ERR_NO_MEMORY);
    } catch (const std::exception& error) {
        noteInternalFailure(callName, error.what());
        throw nxException(NX_ERR_INTERNAL, error.what());
    }
}

/* Copies text into a caller's buffer of size bytes, cut at a character boundary to fit. */
void copyToBuffer(const std::string& text, char* buffer, size_t size);

/* An NX-allocated copy of the tags (freed with UF_free), NULL for none. */
tag_t* copyTagArray(sessionC& session, const std::vector<tag_t>& tags);

/* NX-allocated copies of the texts (freed with UF_free_string_array), NULL for none; nothing
   stays allocated when an allocation fails. */
char** copyTextArray(sessionC& session, const std::vector<std::string>& texts);
/* Frees count texts of an array copyTextArray made (null entries skipped) and the array. */
void releaseTextArray(sessionC& session, char** texts, size_t count);

/* Answers a new tag list of the items through *list (a required argument); returns 0. */
int answerList(sessionC& session, tag_t* list, std::vector<tag_t> items);

/* A required argument: throws NX_ERR_INVALID_ARGUMENT naming it when it is null. */
template <class P> P* required(P* pointer, const char* name) {
    if (!pointer) {
        fail(NX_ERR_INVALID_ARGUMENT, std::string(name) + " is null");
    }
    return pointer;
}

/* The count items of an array argument (required when count > 0); a negative count throws
   NX_ERR_INVALID_ARGUMENT naming it. */
template <class T> std::vector<T> arrayArgument(const T* items, int count, const char* name) {
    if (count < 0) {
        fail(NX_ERR_INVALID_ARGUMENT, std::string(name) + " count " + std::to_string(count));
    }
    if (count == 0) {
        return {};
    }
    required(items, name);
    return std::vector<T>(items, items + count);
}

} // namespace nxstandin
