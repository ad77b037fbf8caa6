// cadCommandManagerVBST<I>: the command manager that keeps its commands in a catalogue script
// object; complete, and the base of the NX command managers.
#pragma once

#include "proxies/cadCommandManagerC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction. Roots and commands travel as
/// their script objects (a null one as the empty value); failures throw by the failure rule
/// of script calls. Runs on the calling thread.
template <class I> class cadCommandManagerVBST : public I {
public:
    explicit cadCommandManagerVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    int32_t RegisterCommand(ProxyPtrT<cadScriptingRootC> root,
                            ProxyPtrT<cadCommandC> command) override {
        return forwardCall<int32_t>(m_script, "RegisterCommand", objectToVariant(root),
                                    objectToVariant(command));
    }
    int32_t UnregisterCommand(ProxyPtrT<cadScriptingRootC> root,
                              ProxyPtrT<cadCommandC> command) override {
        return forwardCall<int32_t>(m_script, "UnregisterCommand", objectToVariant(root),
                                    objectToVariant(command));
    }
    bool HasCommand(ProxyPtrT<cadScriptingRootC> root, mzComStringC name) override {
        return forwardCall<bool>(m_script, "HasCommand", objectToVariant(root), name);
    }
    /// Null when the script answers nothing that is an object; never a conversion error.
    ProxyPtrT<cadCommandC> GetCommand(ProxyPtrT<cadScriptingRootC> root,
                                      mzComStringC name) override {
        return variantToCommand(
            forwardCall<mzComVariantC>(m_script, "GetCommand", objectToVariant(root), name));
    }
    /// The names in the script's order; an element without a text form becomes "".
    textListT GetRegisteredCommandNames(ProxyPtrT<cadScriptingRootC> root) override {
        return arrayToTextList(forwardCall<mzComVariantArrayC>(
            m_script, "GetRegisteredCommandNames", objectToVariant(root)));
    }

protected:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
