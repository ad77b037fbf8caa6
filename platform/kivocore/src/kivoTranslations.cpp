// The core library's translation catalogue: translations by domain and text, read by the
// string service's translate.

#include "internal/kivoTranslations.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

struct catalogueS {
    std::mutex lock;
    std::map<std::pair<std::u16string, std::u16string>, std::u16string> entries; // guarded
};

catalogueS& catalogue() {
    static auto* const instance = new catalogueS;
    return *instance;
}

} // namespace

bool kivoFindTranslation(const std::u16string& domain, const std::u16string& text,
                         std::u16string* translation) {
    catalogueS& c = catalogue();
    std::lock_guard guard(c.lock);
    const auto it = c.entries.find({domain, text});
    if (it == c.entries.end()) {
        return false;
    }
    *translation = it->second;
    return true;
}

extern "C" __attribute__((visibility("default"))) void
kivoTestAddTranslation(const char16_t* domain, const char16_t* text, const char16_t* translation) {
    catalogueS& c = catalogue();
    std::lock_guard guard(c.lock);
    if (domain == nullptr) {
        c.entries.clear();
        return;
    }
    if (text != nullptr && translation != nullptr) {
        c.entries[{domain, text}] = translation;
    }
}
