// Helpers of the entry boundary.
#include "session/entryGuard.h"

#include <algorithm>
#include <cstring>

namespace nxstandin {

void noteInternalFailure(const char* callName, const char* what) noexcept {
    try {
        sessionC::instance().ui.syslog.push_back(std::string("internal error in ") + callName +
                                                 ": " + what);
    } catch (...) {
        // The log itself failed (no memory): the caller still gets NX_ERR_INTERNAL.
    }
}

NXOpen::NXException nxException(int code, const std::string& detail) {
    nxErrorC error(code, detail);
    return NXOpen::NXException(code, error.what());
}

void copyToBuffer(const std::string& text, char* buffer, size_t size) {
    if (size == 0) {
        return;
    }
    size_t length = std::min(text.size(), size - 1);
    // Do not cut a UTF-8 sequence: step back over continuation bytes.
    while (length > 0 && length < text.size() &&
           (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        --length;
    }
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

tag_t* copyTagArray(sessionC& session, const std::vector<tag_t>& tags) {
    if (tags.empty()) {
        return nullptr;
    }
    auto* array = static_cast<tag_t*>(session.allocate(tags.size() * sizeof(tag_t)));
    std::copy(tags.begin(), tags.end(), array);
    return array;
}

char** copyTextArray(sessionC& session, const std::vector<std::string>& texts) {
    if (texts.empty()) {
        return nullptr;
    }
    auto* array = static_cast<char**>(session.allocate(sizeof(char*) * texts.size()));
    std::fill(array, array + texts.size(), nullptr);
    try {
        for (size_t i = 0; i < texts.size(); ++i) {
            array[i] = session.copyText(texts[i]);
        }
    } catch (...) {
        releaseTextArray(session, array, texts.size());
        throw;
    }
    return array;
}

void releaseTextArray(sessionC& session, char** texts, size_t count) {
    if (!texts) {
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        if (texts[i]) {
            session.memory.release(texts[i]);
        }
    }
    session.memory.release(texts);
}

int answerList(sessionC& session, tag_t* list, std::vector<tag_t> items) {
    required(list, "list");
    *list = session.newList(std::move(items));
    return 0;
}

} // namespace nxstandin
