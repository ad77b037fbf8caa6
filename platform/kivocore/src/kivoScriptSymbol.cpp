// The engine's class "MZSCR.Symbol": a script symbol reference holding one value. Writing its
// default member stores the value and sets flag bit 0 (the reference stands for its value);
// reading or calling it gives the value. "Flags" reads and writes the flags.

#include "internal/kivoCallable.h"
#include "internal/kivoEngine.h"

#include <cstdint>
#include <mutex>
#include <utility>

namespace {

constexpr const char16_t* kSymbolSource = u"MZSCR.Symbol";

class kivoScriptSymbolC final : public kivoCallableT<mzScriptSymbolRefI> {
public:
    kivoScriptSymbolC() : kivoCallableT({"mzIDispatch", "mzScriptSymbolRefI"}) {}

    uint32_t invokeByName(const mzComStringC& name, uint32_t flags,
                          const mzComVariantArrayC& arguments, mzComVariantC& result,
                          mzComCellS& error) override {
        std::lock_guard guard(m_lock);
        const std::u16string member = kivoCallName(name);
        std::vector<kivoValueC> values = kivoCallArguments(arguments);
        const bool isPut = (flags & kDispatchPropertyPut) != 0;
        if (member.empty() || kivoIsMember(member, u"Flags")) {
            if (isPut && values.empty()) {
                return kivoCallFailed(error, kSymbolSource, u"no value to store", 1);
            }
            if (member.empty()) {
                return isPut ? store(std::move(values.front())) : answer(result, m_value);
            }
            int32_t newFlags = 0;
            if (isPut && !values.front().toInt(&newFlags)) {
                return kivoCallFailed(error, kSymbolSource, u"flags must be a number", 1);
            }
            return isPut ? (m_flags = newFlags, 0u) : answer(result, kivoValueC::ofInt(m_flags));
        }
        return kivoCallFailed(error, kSymbolSource, u"'" + member + u"' is not a member", 4);
    }

    uint32_t referencedValue(mzComVariantC& out) override {
        std::lock_guard guard(m_lock);
        return kivoSetCallResult(out, m_value) ? 0 : 1;
    }
    uint32_t referenceFlags(int32_t* out) override {
        if (out == nullptr) {
            return 1;
        }
        std::lock_guard guard(m_lock);
        *out = m_flags;
        return 0;
    }

private:
    uint32_t store(kivoValueC value) {
        m_value = std::move(value);
        m_flags |= 1;
        return 0;
    }
    static uint32_t answer(mzComVariantC& result, const kivoValueC& value) {
        return kivoSetCallResult(result, value) ? 0 : 1;
    }

    std::mutex m_lock; // guards the value and the flags: any thread may call
    kivoValueC m_value;
    int32_t m_flags = 0;
};

} // namespace

mzIUnknown* kivoNewScriptSymbol() {
    return new kivoScriptSymbolC;
}
