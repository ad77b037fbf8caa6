// UGNX::OptionCallback, the NX side's option callback: it answers every option query of the
// catalogue's option manager from NX customer defaults and refuses every attempt to set one.
#pragma once

#include "proxy/cadOptionCallbackImplT.h"

#include "proxies/cadOptionCallbackC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

/// No state: every answer is read from NX when asked. Any key is taken as the name of an NX
/// customer default of module 0 (a name over 396 characters is looked up by its first 396); an
/// unset default, or one NX cannot answer, is an empty text. Scripts see it as a
/// "cadOptionCallbackC"; its set operations keep the template's refusal. Made by the option
/// manager and then owned by the catalogue's manager, which holds the only reference. Calls run
/// on the thread that delivers them.
class OptionCallback : public cadOptionCallbackImplT<cadOptionCallbackC> {
protected:
    /// True when the default's text is not empty.
    bool onHasOption(mzComStringC key) override;
    /// The default's text.
    mzComStringC onGetStringOption(mzComStringC key) override;
    /// The text as a decimal 32-bit integer (0 when it is none).
    int32_t onGetIntegerOption(mzComStringC key) override;
    /// The text as a double (0.0 when it is none).
    double onGetDoubleOption(mzComStringC key) override;
    /// True only when the text in upper case is "TRUE".
    bool onGetBooleanOption(mzComStringC key) override;
};

} // namespace KivoCadProxies::UGNX
