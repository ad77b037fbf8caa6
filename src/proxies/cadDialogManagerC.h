// cadDialogManagerC, the catalogue's assistant dialog manager: it knows its dialogs by name
// and creates them.
#pragma once

#include "proxies/cadDialogC.h"
#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The dialog manager interface. Abstract; no state. Its one implementation is
/// cadDialogManagerVBST.
class cadDialogManagerC : public proxyInterfaceT<cadDialogManagerC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual int32_t GetCountDialogs() = 0;
    virtual textListT GetDialogNames() = 0;
    virtual bool HasDialog(mzComStringC name) = 0;
    virtual ProxyPtrT<cadDialogC> CreateDialog(mzComStringC name) = 0;
    virtual ProxyPtrT<cadDialogC> CreateToolDialog(mzComStringC name) = 0;
};

/// Null for an empty script, else a new cadDialogManagerVBST around it (no native check).
ProxyPtrT<cadDialogManagerC> dispatchToDialogManager(const mzIDispatchC& script);

} // namespace KivoCadProxies
