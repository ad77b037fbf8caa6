// cadDialogC, one of the catalogue's own dialogs: configured through named properties, shown
// modal or modeless, and able to lock the user interface while it is open.
#pragma once

#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The dialog interface. Abstract; no state (the dialog's state is the catalogue's). Its one
/// implementation is cadDialogVBST.
class cadDialogC : public proxyInterfaceT<cadDialogC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual bool CanLockUI() = 0;
    virtual int32_t LockUI() = 0;
    virtual int32_t UnlockUI() = 0;
    virtual bool CanShowModal() = 0;
    virtual bool CanShowModeless() = 0;
    virtual bool IsConfiguring() = 0;
    virtual int32_t BeginConfigure() = 0;
    virtual int32_t EndConfigure() = 0;
    virtual mzComVariantC GetProperty(mzComStringC name) = 0;
    virtual int32_t SetProperty(mzComStringC name, mzComVariantC value) = 0;
    virtual int32_t Show() = 0;
    virtual int32_t ShowModal() = 0;
};

/// Null for an empty script, else a new cadDialogVBST around it; no native check is made (a
/// native object is wrapped like any other).
ProxyPtrT<cadDialogC> dispatchToDialog(const mzIDispatchC& script);
/// dispatchToDialog of variantToDispatch: null for an empty value or one without an object.
ProxyPtrT<cadDialogC> variantToDialog(const mzComVariantC& variant);

} // namespace KivoCadProxies
