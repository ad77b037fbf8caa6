// cadObjectFactoryVBSC: the factory's lookup and Build.

#include "proxies/cadObjectFactoryVBSC.h"

#include "proxies/proxyConversions.h"

namespace KivoCadProxies {

cadObjectFactoryVBSC::cadObjectFactoryVBSC()
    : m_script(mzIDispatchC::getObject("iface.cadobjectfactory", 0)) {}

mzIDispatchC cadObjectFactoryVBSC::Build(const mzComStringC& builderName) const {
    return variantToDispatch(forwardCall<mzComVariantC>(m_script, "Build", builderName));
}

} // namespace KivoCadProxies
