// cadOptionCallbackImplT<I>, the implementation template of option callbacks: the nine
// operations of the callback interface as thunks that run protected hooks through the shared
// invoker rule, the hooks' defaults, and the end-of-server check of the template.
#pragma once

#include "proxies/cadExceptionC.h"
#include "proxies/cadOptionCallbackC.h"
#include "proxies/endOfServerCheckC.h"
#include "proxies/proxyInvokers.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// Derives from I (cadOptionCallbackC) and from the end-of-server check of the option callback
/// template (linked for the object's life). Holds no script object: the object itself is its
/// script object. Each thunk copies its arguments and runs its hook by the invoker rule, so a
/// cadExceptionC of a hook reaches the script as an error of the same number, source and
/// description. Default hooks: onHasOption answers false; the other eight throw
/// cadExceptionC {-1, "cadOptionCallbackImplT", "Not Implemented"}. The threads of I.
template <class I> class cadOptionCallbackImplT : public I, public endOfServerCheckC {
public:
    cadOptionCallbackImplT() : endOfServerCheckC(observingTemplateE::OptionCallback) {}

    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }

    bool HasOption(mzComStringC key) final {
        return invokeMemberHook(*this, &cadOptionCallbackImplT::onHasOption, std::move(key));
    }
    mzComStringC GetStringOption(mzComStringC key) final {
        return invokeMemberHook(*this, &cadOptionCallbackImplT::onGetStringOption, std::move(key));
    }
    int32_t GetIntegerOption(mzComStringC key) final {
        return invokeMemberHook(*this, &cadOptionCallbackImplT::onGetIntegerOption, std::move(key));
    }
    double GetDoubleOption(mzComStringC key) final {
        return invokeMemberHook(*this, &cadOptionCallbackImplT::onGetDoubleOption, std::move(key));
    }
    bool GetBooleanOption(mzComStringC key) final {
        return invokeMemberHook(*this, &cadOptionCallbackImplT::onGetBooleanOption, std::move(key));
    }
    int32_t SetStringOption(mzComStringC key, mzComStringC value) final {
        return invokeMemberHook(*this, &cadOptionCallbackImplT::onSetStringOption, std::move(key),
                                std::move(value));
    }
    int32_t SetIntegerOption(mzComStringC key, int32_t value) final {
        return invokeMemberHook(*this, &cadOptionCallbackImplT::onSetIntegerOption, std::move(key),
                                value);
    }
    int32_t SetDoubleOption(mzComStringC key, double value) final {
        return invokeMemberHook(*this, &cadOptionCallbackImplT::onSetDoubleOption, std::move(key),
                                value);
    }
    int32_t SetBooleanOption(mzComStringC key, bool value) final {
        return invokeMemberHook(*this, &cadOptionCallbackImplT::onSetBooleanOption, std::move(key),
                                value);
    }

protected:
    virtual bool onHasOption(mzComStringC /*key*/) { return false; }
    virtual mzComStringC onGetStringOption(mzComStringC /*key*/) { notImplemented(); }
    virtual int32_t onGetIntegerOption(mzComStringC /*key*/) { notImplemented(); }
    virtual double onGetDoubleOption(mzComStringC /*key*/) { notImplemented(); }
    virtual bool onGetBooleanOption(mzComStringC /*key*/) { notImplemented(); }
    virtual int32_t onSetStringOption(mzComStringC /*key*/, mzComStringC /*value*/) {
        notImplemented();
    }
    virtual int32_t onSetIntegerOption(mzComStringC /*key*/, int32_t /*value*/) {
        notImplemented();
    }
    virtual int32_t onSetDoubleOption(mzComStringC /*key*/, double /*value*/) { notImplemented(); }
    virtual int32_t onSetBooleanOption(mzComStringC /*key*/, bool /*value*/) { notImplemented(); }

private:
    [[noreturn]] static void notImplemented() {
        throw cadExceptionC(-1, mzComStringC(u"cadOptionCallbackImplT"),
                            mzComStringC(u"Not Implemented"));
    }
};

} // namespace KivoCadProxies
