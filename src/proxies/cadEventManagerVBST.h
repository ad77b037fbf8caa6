// cadEventManagerVBST<I>: the event manager kept in a catalogue script object; complete, and
// the base of the NX event manager.
#pragma once

#include "proxies/cadEventManagerC.h"
#include "proxies/cadObjectFactoryVBSC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction. Events and option managers
/// travel as their script objects (a null one as the empty value); results are read strictly;
/// failures throw by the failure rule of script calls. Runs on the calling thread.
template <class I> class cadEventManagerVBST : public I {
public:
    explicit cadEventManagerVBST(const mzIDispatchC& script) : m_script(script) {}
    /// The script object is a new "iface.cadeventmanagerbase" of the catalogue's object
    /// factory (empty when the factory makes none).
    cadEventManagerVBST()
        : m_script(buildWithObjectFactory(mzComStringC(u"iface.cadeventmanagerbase"))) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    int32_t GetCountEvents() override { return forwardCall<int32_t>(m_script, "GetCountEvents"); }
    /// The script's array unchanged (its elements are not converted).
    mzComVariantArrayC GetEventNames() override {
        return forwardCall<mzComVariantArrayC>(m_script, "GetEventNames");
    }
    /// Null for an answer without an object; a native event itself.
    ProxyPtrT<cadEventC> GetEvent(mzComStringC name) override {
        return variantToEvent(forwardCall<mzComVariantC>(m_script, "GetEvent", name));
    }
    int32_t RegisterEvent(mzComStringC name, ProxyPtrT<cadEventC> event) override {
        return forwardCall<int32_t>(m_script, "RegisterEvent", name, objectToVariant(event));
    }
    int32_t UnregisterEvent(mzComStringC name) override {
        return forwardCall<int32_t>(m_script, "UnregisterEvent", name);
    }
    int32_t DisableEvent(mzComStringC name) override {
        return forwardCall<int32_t>(m_script, "DisableEvent", name);
    }
    int32_t EnableEvent(mzComStringC name) override {
        return forwardCall<int32_t>(m_script, "EnableEvent", name);
    }
    int32_t DisableAllEvents() override {
        return forwardCall<int32_t>(m_script, "DisableAllEvents");
    }
    int32_t EnableAllEvents() override { return forwardCall<int32_t>(m_script, "EnableAllEvents"); }
    int32_t RegisterCadOptions(ProxyPtrT<cadOptionManagerC> options) override {
        return forwardCall<int32_t>(m_script, "RegisterCadOptions", objectToVariant(options));
    }
    int32_t UnregisterCadOptions() override {
        return forwardCall<int32_t>(m_script, "UnregisterCadOptions");
    }

protected:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
