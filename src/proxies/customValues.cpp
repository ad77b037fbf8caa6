// The presenting objects of custom values and the read of custom values behind script values.

#include "proxies/internal/customValues.h"

#include "runtime/com/mzIDispatchC.h"

namespace KivoCadProxies {

mzComVariantC presentedValue(const mzComVariantC& custom) {
    mzComPtrT<mzIUnknown> presenter;
    mzIDispatchC callable;
    if (custom.getObject(&presenter) == 0 && presenter.isValid()) {
        callable = mzIDispatchC(presenter);
    }
    mzComVariantC value;
    (void)value.setObject(callable.isValid() ? mzComPtrT<mzIUnknown>(callable)
                                             : mzComPtrT<mzIUnknown>());
    return value;
}

uint32_t readCustomValue(const mzComVariantC& variant, uint32_t typeId, void* out) {
    return resolveDefaultValue(variant).getCustom(typeId, out);
}

} // namespace KivoCadProxies
