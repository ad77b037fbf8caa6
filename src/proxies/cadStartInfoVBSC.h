// cadStartInfoVBSC: the cadStartInfoC of a script object of the catalogue.
#pragma once

#include "proxies/cadStartInfoC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; no other state. Forwards every
/// operation by its row's name, except that the configuration name is read as the catalogue's
/// "GetconfigurationName"; texts and integers are read strictly, the enhanced properties as an
/// object (empty for an answer without one). Failures throw by the failure rule of script
/// calls. Free-threaded: calls from any thread run on that thread, without a lock of its own.
class cadStartInfoVBSC final : public cadStartInfoC {
public:
    explicit cadStartInfoVBSC(const mzIDispatchC& script) : m_script(script) { setFreeThreaded(); }

    mzIDispatchC getScriptObject() override { return m_script; }
    mzComStringC GetProxyName() override;
    int32_t SetProxyName(mzComStringC name) override;
    mzComStringC GetConfigurationName() override;
    int32_t SetConfigurationName(mzComStringC name) override;
    int32_t GetRequestLevel() override;
    int32_t SetRequestLevel(int32_t level) override;
    mzComStringC GetCadStartupCommand() override;
    int32_t SetCadStartupCommand(mzComStringC command) override;
    mzComStringC GetCadStartupParameters() override;
    int32_t SetCadStartupParameters(mzComStringC parameters) override;
    mzComStringC GetCadWorkingDirectory() override;
    int32_t SetCadWorkingDirectory(mzComStringC directory) override;
    int32_t GetCadTimeout() override;
    int32_t SetCadTimeout(int32_t timeout) override;
    mzIDispatchC GetEnhancedProperties() override;
    int32_t SetEnhancedProperties(mzIDispatchC properties) override;

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
