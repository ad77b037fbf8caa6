// The class records of the selection context and its finished callback, the stub of the
// context's finished-callback getter, and their wraps.

#include "proxies/cadSelectionContextC.h"

#include "proxies/cadSelectionContextVBST.h"

namespace KivoCadProxies {

// Ties the selection context and its finished callback to their script methods and turns script
// objects or variants into proxies of either. The stub goes the other way, from the callback's
// proxy back to a script object in a variant.
mzComVariantC contextFinishedCallbackStub(cadSelectionContextC& self) {
    const ProxyPtrT<cadSelectionContextFinishedC> callback = self.GetContextFinishedCallback();
    mzComVariantC value;
    // The null test must come first, since getScriptObject is called through the pointer.
    setVariantDispatch(value, callback ? callback->getScriptObject() : mzIDispatchC());
    return value;
}

// The parent must match the base class in the header: OnQueryFinished is in the parent's table,
// not in CAD_SELECTION_CONTEXT_ROWS.
KV_SELECTION_RECORD(cadSelectionContextC, cadSelectionQueryFinishedC, CAD_SELECTION_CONTEXT_ROWS)
KV_SELECTION_RECORD(cadSelectionContextFinishedC, proxyObjectC, CAD_SELECTION_CONTEXT_FINISHED_ROWS)

template <>
ProxyPtrT<cadSelectionContextC> wrapScriptObject<cadSelectionContextC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadSelectionContextC, cadSelectionContextVBST<cadSelectionContextC>>(
        script);
}

template <>
ProxyPtrT<cadSelectionContextFinishedC>
wrapScriptObject<cadSelectionContextFinishedC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadSelectionContextFinishedC,
                         cadSelectionContextFinishedVBST<cadSelectionContextFinishedC>>(script);
}

ProxyPtrT<cadSelectionContextC> variantToSelectionContext(const mzComVariantC& variant) {
    return variantToProxy<cadSelectionContextC>(variant);
}

ProxyPtrT<cadSelectionContextFinishedC>
variantToSelectionContextFinished(const mzComVariantC& variant) {
    // Null when the variant holds no object, so test before calling OnContextFinished.
    return variantToProxy<cadSelectionContextFinishedC>(variant);
}

} // namespace KivoCadProxies
