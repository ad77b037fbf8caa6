// The catalogue link's load-time objects in their order.

#include "link/linkLoadStep.h"

#include "link/KivoCadCommCleanupC.h"
#include "link/cadApplicationProxyC.h"
#include "link/cadMeasureProxyC.h"
#include "link/linkState.h"
#include "link/menuObjectCache.h"
#include "link/ownerTargetC.h"

#include "runtime/com/proxyAutoRegisterT.h"

namespace KivoCadComm {

namespace {

// Builds the link's load-time objects by calling their accessors one after another. The accessors
// here each hold a function-local static, so the first call constructs it, a later call finds it
// made, and destruction runs in the reverse order of construction.
const KivoCadCommCleanupC& cleanupObserver() {
    static const KivoCadCommCleanupC observer;
    return observer;
}

const proxyAutoRegisterT<cadApplicationProxyC>& applicationRegistrar() {
    static const proxyAutoRegisterT<cadApplicationProxyC> registrar;
    return registrar;
}

const proxyAutoRegisterT<KivoCadXchg::ownerTargetC>& ownerTargetRegistrar() {
    static const proxyAutoRegisterT<KivoCadXchg::ownerTargetC> registrar;
    return registrar;
}

// The measuring objects' class, registered when the server starts.
const proxyAutoRegisterT<KivoCadXchg::cadMeasureProxyC>& measureRegistrar() {
    static const proxyAutoRegisterT<KivoCadXchg::cadMeasureProxyC> registrar;
    return registrar;
}

} // namespace

// The order of these calls decides the order of construction only while nothing has used the
// accessors before; an earlier use would make that object sooner and let it go later at unload. A
// new object belongs where its construction has to fall.
void makeLinkLoadObjects() {
    (void)linkApplicationObject();
    (void)linkApplicationName();
    (void)cleanupObserver();
    (void)applicationRegistrar();
    (void)menuObjectCache();
}

void makeExchangeLinkLoadObjects() {
    (void)ownerTargetRegistrar();
    (void)measureRegistrar();
}

} // namespace KivoCadComm
