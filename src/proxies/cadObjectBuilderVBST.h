// cadObjectBuilderVBST<I>: a builder of the catalogue's object factory that lives in script.
#pragma once

#include "proxies/cadObjectFactoryC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction. Build sends "Build" and reads the
/// answer strictly: an answer that holds no object answering mzIDispatch is the conversion error
/// ("Typeconversion", naming Build), thrown by the failure rule of script calls. Runs on the
/// calling thread.
template <class I> class cadObjectBuilderVBST : public I {
public:
    explicit cadObjectBuilderVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    mzIDispatchC Build() override { return forwardCall<mzIDispatchC>(m_script, "Build"); }

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
