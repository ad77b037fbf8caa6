// cadObjectFactoryVBSC: the catalogue's object factory "iface.cadobjectfactory", which builds the
// catalogue's base objects by builder name, as a service object of the factory interface.
#pragma once

#include "proxies/cadObjectFactoryC.h"

namespace KivoCadProxies {

/// Binds the running object once, when made (empty when none runs: every call then fails with
/// the runtime's "Call on NULL object"). Forwards by name with method flags, roots and builders
/// as their script objects (the empty value for null); "CreateInProcessObject" and
/// "GetInProcessObject" go out as the catalogue spells them, "createInProcesObject" and
/// "getInProcessObject". Integer and array answers are read strictly (failures throw by the
/// failure rule of script calls); Build and the in-process objects answer empty, without error,
/// when the answer holds no object. Made anew by each user; runs on the calling thread.
class cadObjectFactoryVBSC final : public cadObjectFactoryC {
public:
    cadObjectFactoryVBSC();

    mzIDispatchC getScriptObject() override { return m_script; }
    int32_t RegisterBuilder(ProxyPtrT<cadScriptingRootC> root, mzComStringC name,
                            ProxyPtrT<cadObjectBuilderC> builder) override;
    int32_t RegisterBuilder(mzComStringC name, ProxyPtrT<cadObjectBuilderC> builder) override;
    int32_t UnregisterBuilder(ProxyPtrT<cadScriptingRootC> root, mzComStringC name) override;
    int32_t UnregisterBuilder(mzComStringC name) override;
    textListT GetBuilderNames(ProxyPtrT<cadScriptingRootC> root) override;
    textListT GetBuilderNames() override;
    mzIDispatchC Build(mzComStringC builderName) override;
    mzIDispatchC CreateInProcessObject(mzComStringC name) override;
    mzIDispatchC GetInProcessObject(mzComStringC name) override;

private:
    mzIDispatchC m_script;
};

/// A new factory service's Build(builderName), the service released after the call.
mzIDispatchC buildWithObjectFactory(const mzComStringC& builderName);

} // namespace KivoCadProxies
