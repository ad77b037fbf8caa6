// The object by which the variant service presents a custom value to a script: called by name,
// its default member answers the value itself, so that a script handing the object back where a
// value is expected hands back the value.

#include "internal/kivoCallable.h"
#include "internal/kivoVariantService.h"

#include <utility>

namespace {

constexpr const char16_t* kPresenterSource = u"KIVO.CustomValue";

class kivoCustomPresenterC final : public kivoCallableT<mzIDispatch> {
public:
    explicit kivoCustomPresenterC(kivoValueC value)
        : kivoCallableT({"mzIDispatch"}), m_value(std::move(value)) {}

    uint32_t invokeByName(const mzComStringC& name, uint32_t flags, const mzComVariantArrayC&,
                          mzComVariantC& result, mzComCellS& error) override {
        const std::u16string member = kivoCallName(name);
        if (!member.empty() || (flags & kDispatchPropertyPut) != 0) {
            return kivoCallFailed(error, kPresenterSource, u"'" + member + u"' is not a member", 4);
        }
        return kivoSetCallResult(result, m_value) ? 0 : 1;
    }

private:
    const kivoValueC m_value; // never changed: any thread may call
};

} // namespace

mzIUnknown* kivoNewCustomPresenter(const kivoValueC& value) {
    return new kivoCustomPresenterC(value);
}
