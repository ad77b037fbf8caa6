// The core library's environment service (objects that are made and freed, nothing more) and
// its resolver service, which expands environment references in texts from the process
// environment, so that what the plug-in put there (the values it took from the host at load)
// is what a reference resolves to.

#include "internal/kivoEnvService.h"

#include "internal/kivoGuard.h"
#include "internal/kivoHandleTableT.h"
#include "internal/kivoStringService.h"
#include "kivocore/kivoServiceObjectT.h"
#include "os/osEnvironment.h"
#include "os/osText.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

using kivoGuard::guardedStatus;

struct environmentObjectS {
    uint64_t argument = 0;
};

kivoHandleTableT<environmentObjectS>& environments() {
    static auto* const table = new kivoHandleTableT<environmentObjectS>(0xE70000001);
    return *table;
}

// The variable's value, its name matched without regard to case as on Windows.
std::optional<std::u16string> valueOf(std::u16string_view name) {
    const std::string bytes = osWideToMultiByte(osCodePage::Utf8, name);
    const std::optional<std::string> value = osGetEnvironmentVariableIgnoringCase(bytes.c_str());
    if (!value) {
        return std::nullopt;
    }
    return osMultiByteToWide(osCodePage::Utf8, *value);
}

bool isNameUnit(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
           (unit >= u'0' && unit <= u'9') || unit == u'_';
}

// A reference starting at text[at] ("%NAME%", "$NAME", "$(NAME)" or "${NAME}"): its length and
// the name; length 0 when none starts there.
size_t referenceAt(std::u16string_view text, size_t at, std::u16string_view* name) {
    if (text[at] == u'%') {
        const size_t close = text.find(u'%', at + 1);
        if (close == std::u16string_view::npos || close == at + 1) {
            return 0;
        }
        *name = text.substr(at + 1, close - at - 1);
        return close - at + 1;
    }
    if (text[at] != u'$' || at + 1 >= text.size()) {
        return 0;
    }
    const char16_t open = text[at + 1];
    if (open == u'(' || open == u'{') {
        const size_t close = text.find(open == u'(' ? u')' : u'}', at + 2);
        if (close == std::u16string_view::npos || close == at + 2) {
            return 0;
        }
        *name = text.substr(at + 2, close - at - 2);
        return close - at + 1;
    }
    size_t end = at + 1;
    while (end < text.size() && isNameUnit(text[end])) {
        ++end;
    }
    *name = text.substr(at + 1, end - at - 1);
    return end - at > 1 ? end - at : 0;
}

// One pass over the text: each reference with a value is replaced; values are not expanded
// again, references without a value stay as they are.
std::u16string resolved(std::u16string_view text) {
    std::u16string out;
    size_t at = 0;
    while (at < text.size()) {
        std::u16string_view name;
        const size_t length = referenceAt(text, at, &name);
        const std::optional<std::u16string> value =
            length != 0 ? valueOf(name) : std::optional<std::u16string>();
        if (value) {
            out += *value;
            at += length;
            continue;
        }
        out += text[at];
        ++at;
    }
    return out;
}

class kivoEnvServiceC final : public kivoServiceObjectT<mzIEnvService> {
public:
    kivoEnvServiceC() : kivoServiceObjectT("mzIEnvService") {}

    uint32_t create(uint64_t argument, mzEnvHandle* out) override {
        return guardedStatus([&]() -> uint32_t {
            if (out == nullptr) {
                return 1;
            }
            auto object = std::make_shared<environmentObjectS>();
            object->argument = argument;
            *out = environments().add(std::move(object));
            return 0;
        });
    }
    uint32_t release(mzEnvHandle environment) override {
        return guardedStatus([&] { return environments().remove(environment) ? 0u : 1u; });
    }
    uint32_t reservedQuery5(mzEnvHandle, uint64_t, uint64_t*) override { return 1; }
    uint32_t reservedQuery6(mzEnvHandle, uint8_t, uint32_t, uint8_t*) override { return 1; }
};

// The selection flags name the plug-in's variable sources; this library knows only the
// process environment, which every selection includes, so they change nothing here.
class kivoResolverServiceC final : public kivoServiceObjectT<mzIResolverService> {
public:
    kivoResolverServiceC() : kivoServiceObjectT("mzIResolverService") {}

    uint32_t resolve(mzStringHandle input, mzStringHandle* result, uint32_t) override {
        return guardedStatus([&]() -> uint32_t {
            std::u16string text;
            return kivoReadText(input, &text) && kivoMakeText(resolved(text), result) ? 0u : 1u;
        });
    }
    uint32_t reserved4(const void*, uint64_t) override { return 1; }
    uint32_t reserved5(const void*, uint64_t) override { return 1; }
};

} // namespace

mzIEnvService* kivoEnvService() {
    static kivoEnvServiceC* const service = new kivoEnvServiceC;
    return service;
}

mzIResolverService* kivoResolverService() {
    static kivoResolverServiceC* const service = new kivoResolverServiceC;
    return service;
}
