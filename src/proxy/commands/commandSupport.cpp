// What the NX commands share (see internal/commandSupport.h).

#include "proxy/commands/internal/commandSupport.h"

#include "proxy/model/ModelRepresentation.h"

#include "buildercommon/nxText.h"
#include "link/scriptModules.h"

#include "uf_mb.h"

namespace KivoCadProxies::UGNX {

// Supplies the NX commands with ready-made refusals, all with code -1 and source "NX", and with
// two lookups: the assemblies toggle and the plug-in's own representation behind a pointer.
// requireNativeRepresentation builds on nativeRepresentation and turns its null into an exception.
cadExceptionC nxCommandError(const char* text) {
    return cadExceptionC(-1, mzComStringC(u"NX"), zTR(text));
}

cadExceptionC familyInstanceNotFound() {
    return cadExceptionC(
        -1, mzComStringC(u"NX"),
        KivoCadComm::translateStaticResourceText("Konnte Familientabelleninstanz nicht finden."));
}

int32_t assembliesToggleState() {
    // Both values start at 0 because the statuses are dropped. If NX writes neither, the answer is
    // 0, and placePart goes on with the placement.
    int button = 0;
    int state = 0;
    (void)UF_MB_ask_button_id("UG_APP_ASSEMBLIES", &button);
    (void)UF_MB_ask_toggle_state(button, &state);
    return state;
}

ModelRepresentation*
nativeRepresentation(const ProxyPtrT<cadModelRepresentationC>& representation) {
    return dynamic_cast<ModelRepresentation*>(representation.get());
}

ModelRepresentation&
requireNativeRepresentation(const ProxyPtrT<cadModelRepresentationC>& representation) {
    ModelRepresentation* native = nativeRepresentation(representation);
    if (native == nullptr) {
        throw cadExceptionC(-1, mzComStringC(u"NX"),
                            mzComStringC(u"Given Model Representation Is Invalid"));
    }
    // The reference points into the object held by the argument, so the caller must keep that
    // pointer while using it.
    return *native;
}

} // namespace KivoCadProxies::UGNX
