// The shared parts of the engine's objects called by name: their live count, the reading of a
// call's name and arguments, the writing of its result, and the engine's error objects.

#include "internal/kivoCallable.h"

#include "internal/kivoStringService.h"
#include "internal/kivoVariantService.h"
#include "kivocore/mzIException.h"

#include <new>
#include <utility>

namespace {

std::atomic<int32_t> g_live{0};

// An error object of the engine: texts and code fixed at construction.
class kivoErrorC final : public kivoHeapObjectT<mzIException> {
public:
    kivoErrorC(std::u16string source, std::u16string description, int32_t code)
        : kivoHeapObjectT({"mzIException"}), m_source(std::move(source)),
          m_description(std::move(description)), m_code(code) {}

    uint32_t source(std::u16string& out) override {
        out = m_source;
        return 0;
    }
    uint32_t description(std::u16string& out) override {
        out = m_description;
        return 0;
    }
    uint32_t getInner(mzComCellS& out) override {
        kivoHandOut(out, nullptr);
        return 0;
    }
    // The engine's errors are the innermost of their chains.
    uint32_t setInner(mzIUnknown*) override { return 1; }
    uint32_t code(int32_t& out) override {
        out = m_code;
        return 0;
    }

private:
    std::u16string m_source;
    std::u16string m_description;
    int32_t m_code;
};

} // namespace

uint32_t kivoLiveCallableObjects() {
    return uint32_t(g_live.load());
}

void kivoCountCallableObject(int32_t delta) {
    g_live += delta;
}

std::u16string kivoCallName(const mzComStringC& name) {
    std::u16string units;
    (void)kivoReadText(*mzHandleCellOf(name), &units);
    return units;
}

bool kivoIsMember(const std::u16string& name, const char16_t* member) {
    const auto fold = [](char16_t u) { return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u; };
    size_t i = 0;
    for (; i < name.size() && member[i] != u'\0'; ++i) {
        if (fold(name[i]) != fold(member[i])) {
            return false;
        }
    }
    return i == name.size() && member[i] == u'\0';
}

std::vector<kivoValueC> kivoCallArguments(const mzComVariantArrayC& arguments) {
    std::vector<kivoValueC> elements;
    if (!kivoReadArray(*mzHandleCellOf(arguments), &elements)) {
        elements.clear();
    }
    return elements;
}

bool kivoSetCallResult(mzComVariantC& result, kivoValueC value) {
    return kivoWriteVariant(mzHandleCellOf(result), std::move(value));
}

uint32_t kivoCallFailed(mzComCellS& error, std::u16string source, std::u16string description,
                        int32_t code) {
    kivoHandOut(error, nullptr);
    // Without memory for the error object the cell stays empty: the code still tells.
    error.pointer = new (std::nothrow) kivoErrorC(std::move(source), std::move(description), code);
    return uint32_t(code);
}
