// cadConstantFactoryVBSC: the constant factory over the catalogue's running object
// "iface.cadconstantfactory".
#pragma once

#include "proxies/cadConstantFactoryC.h"

namespace KivoCadProxies {

/// Binds the catalogue object once, when it is made (empty when none runs: every call then
/// fails with the runtime's "Call on NULL object"), and forwards every operation by name. The
/// constant getters throw when the call fails (as every script call does) and read the answer
/// leniently: an empty answer or one that does not convert to an integer gives 0 and one
/// warning line at level 10000 naming the constant. The lists read an
/// array strictly (else the failure rule of script calls), each element converted to text.
/// Made anew for each request; runs on the calling thread.
class cadConstantFactoryVBSC final : public cadConstantFactoryC {
public:
    cadConstantFactoryVBSC();

    mzIDispatchC getScriptObject() override { return m_script; }
    int32_t GetAttributeClassConstant(mzComStringC name) override;
    int32_t GetAttributeTypeConstant(mzComStringC name) override;
    int32_t GetFeatureStatusConstant(mzComStringC name) override;
    int32_t GetModelTypeConstant(mzComStringC name) override;
    int32_t GetRepresentationTypeConstant(mzComStringC name) override;
    textListT GetAttributeClasses() override;
    textListT GetAttributeTypes() override;
    textListT GetFeatureStates() override;
    textListT GetModelTypes() override;
    textListT GetRepresentationTypes() override;

private:
    int32_t constant(const char* method, const mzComStringC& name) const;
    textListT names(const char* method) const;

    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
