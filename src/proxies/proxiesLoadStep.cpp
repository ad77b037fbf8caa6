// The registrars of the scripting interface core.

#include "proxies/proxiesLoadStep.h"

#include "proxies/cadAttributeC.h"
#include "proxies/cadAttributeUtilsC.h"
#include "proxies/cadCommandC.h"
#include "proxies/cadCommandManagerC.h"
#include "proxies/cadConstantFactoryC.h"
#include "proxies/cadDialogC.h"
#include "proxies/cadDialogCallbackC.h"
#include "proxies/cadDialogManagerC.h"
#include "proxies/cadEventC.h"
#include "proxies/cadEventManagerC.h"
#include "proxies/cadExportHistoryEntryC.h"
#include "proxies/cadExportManagerC.h"
#include "proxies/cadManagerC.h"
#include "proxies/cadObjectC.h"

#include "runtime/com/proxyAutoRegisterT.h"

namespace KivoCadProxies {

namespace {

template <class I> void makeRegistrar() {
    static const proxyAutoRegisterT<I> registrar;
    (void)registrar;
}

} // namespace

void makeProxiesLoadObjects() {
    makeRegistrar<cadObjectC>();
    makeRegistrar<cadAttributeC>();
    makeRegistrar<cadAttributeUtilsC>();
    makeRegistrar<cadCommandC>();
    makeRegistrar<cadCommandManagerC>();
    makeRegistrar<cadConstantFactoryC>();
    makeRegistrar<cadDialogManagerC>();
    makeRegistrar<cadDialogC>();
    makeRegistrar<cadDialogCallbackC>();
    makeRegistrar<cadEventC>();
    makeRegistrar<cadEventManagerC>();
    makeRegistrar<cadManagerC>();
    makeRegistrar<cadExportHistoryEntryC>();
    makeRegistrar<cadExportManagerC>();
}

} // namespace KivoCadProxies
