// Reading and writing the string-service handles of the interface (see internal/coreStrings.h).
// The service is the one of the KivoCore library in this library's own folder, so that the
// plug-in and the tree service share one set of texts.

#include "internal/coreStrings.h"

#include "os/osLibrary.h"
#include "os/osModule.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <new>

namespace metatreeApi {

namespace {

// Receives the units of one text. The string service ignores what append answers, so a failure
// is kept and read afterwards.
class textReceiverC final : public mzIWCharReceiver {
public:
    uint32_t QueryInterface(const mzIIDS& /*iid*/, mzComCellS& /*out*/) override { return 1; }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    uint32_t append(const char16_t* data, int32_t length) override {
        if (length < 0 || (data == nullptr && length > 0)) {
            m_isBroken = true;
            return 1;
        }
        try {
            m_text.append(data, static_cast<std::size_t>(length));
        } catch (const std::bad_alloc&) {
            m_isBroken = true;
            return 1;
        }
        return 0;
    }

    std::u16string m_text;
    bool m_isBroken = false;
};

// Marks this library's own file for the module lookup.
const char s_anchor = 0;

void* bindCoreLibrary() {
    const std::string self = osModulePathOfAddress(&s_anchor);
    if (self.empty()) {
        return nullptr;
    }
    const std::filesystem::path core = std::filesystem::path(self).parent_path() /
                                       (std::string("KivoCore.") + osLibraryExtension());
    return osLoadLibrary(core.string(), nullptr);
}

mzIStringService* requireStringService() {
    mzIStringService* service = coreStringService();
    if (service == nullptr) {
        throw textErrorC("the core library's string service is not available");
    }
    return service;
}

// A new text of the string service holding the units.
mzStringHandle makeText(mzIStringService* service, std::u16string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw textErrorC("a text too long for the string service");
    }
    mzStringHandle made = 0;
    if (service->fromUtf16(text.data(), static_cast<int32_t>(text.size()), &made) != 0 ||
        made == 0) {
        throw textErrorC("the string service refused a text");
    }
    return made;
}

// Joins the text into the cell with the service's assign or append, or hands the cell the new
// text when it holds none.
template <class Join> void joinText(mzStringHandle* cell, std::u16string_view text, Join join) {
    if (cell == nullptr) {
        throw textErrorC("no text to write to");
    }
    mzIStringService* service = requireStringService();
    mzStringHandle made = makeText(service, text);
    if (*cell == 0) {
        *cell = made;
        return;
    }
    const uint32_t status = join(service, *cell, made);
    service->destroy(&made);
    if (status != 0) {
        throw textErrorC("the string service refused to change a text");
    }
}

} // namespace

void* coreLibrarySymbol(const char* symbol) {
    static void* const module = bindCoreLibrary();
    return osLibrarySymbol(module, symbol);
}

mzIStringService* coreStringService() {
    static mzIStringService* const service = bindCoreService<mzIStringService>("getStringService");
    return service;
}

std::u16string readText(mzStringHandle text) {
    if (text == 0) {
        return std::u16string();
    }
    textReceiverC receiver;
    if (requireStringService()->toUtf16(text, &receiver) != 0 || receiver.m_isBroken) {
        throw textErrorC("the string service cannot read a text");
    }
    return std::move(receiver.m_text);
}

void putText(mzStringHandle* cell, std::u16string_view text) {
    joinText(cell, text,
             [](mzIStringService* service, mzStringHandle target, mzStringHandle source) {
                 return service->assign(target, source);
             });
}

void appendText(mzStringHandle* cell, std::u16string_view text) {
    joinText(cell, text,
             [](mzIStringService* service, mzStringHandle target, mzStringHandle source) {
                 return service->append(target, source);
             });
}

} // namespace metatreeApi
