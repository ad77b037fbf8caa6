// The registrars of the NX feature proxies' script classes (see featureLoadObjects.h).

#include "proxy/features/featureLoadObjects.h"

#include "proxy/features/AxisFeatureDefinition.h"
#include "proxy/features/ComponentFeatureDefinition.h"
#include "proxy/features/CsysFeatureDefinition.h"
#include "proxy/features/PlaneFeatureDefinition.h"
#include "proxy/features/UnknownFeatureDefinition.h"

#include "runtime/com/proxyAutoRegisterT.h"

namespace KivoCadProxies::UGNX {

void makeFeatureLoadObjects() {
    static const proxyAutoRegisterT<AxisFeatureDefinition> axis;
    static const proxyAutoRegisterT<ComponentFeatureDefinition> component;
    static const proxyAutoRegisterT<CsysFeatureDefinition> csys;
    static const proxyAutoRegisterT<PlaneFeatureDefinition> plane;
    static const proxyAutoRegisterT<UnknownFeatureDefinition> unknown;
}

} // namespace KivoCadProxies::UGNX
