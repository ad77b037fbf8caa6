// The registrars of the NX utility library's script classes.
#include "vormlib/vormlibLoadStep.h"

#include "vormlib/UGNXBaseProxyC.h"
#include "vormlib/teamcenter/prxNxManagerC.h"

#include "runtime/com/proxyAutoRegisterT.h"

namespace {

template <class X> void makeRegistrar() {
    static const proxyAutoRegisterT<X> registrar;
    (void)registrar;
}

} // namespace

void makeVormlibLoadObjects() {
    makeRegistrar<UGNXBaseProxyC>();
    makeRegistrar<prxNxManagerC>();
}
