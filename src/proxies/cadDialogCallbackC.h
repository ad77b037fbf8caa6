// cadDialogCallbackC, a target that a catalogue dialog notifies with two objects.
#pragma once

#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The dialog callback interface. Abstract; no state. Its one implementation is
/// cadDialogCallbackVBST; scripts must pass both objects of OnNotify as objects.
class cadDialogCallbackC : public proxyInterfaceT<cadDialogCallbackC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual int32_t OnNotify(mzIDispatchC sender, mzIDispatchC argument) = 0;
};

/// Null for an empty script, a native callback itself, else a new cadDialogCallbackVBST.
template <>
ProxyPtrT<cadDialogCallbackC> wrapScriptObject<cadDialogCallbackC>(const mzIDispatchC& script);

} // namespace KivoCadProxies
