// The end-of-server check of the implementation templates that watch the remoting server (the
// scripting root, command, option callback, event and selection templates): an object of such a
// template still alive when the server stops writes its template's warning line.
#pragma once

#include "runtime/com/mzComServerStateEventC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The templates that carry the check, one warning text each.
enum class observingTemplateE {
    ScriptingRoot,
    Command,
    OptionCallback,
    Event,
    Selection,
};

/// A server-state observer of priority 0, a second base of each object of an observing
/// template: linked for the object's life, it does nothing at server start; at server stop,
/// with tracing at level 5000 enabled, it writes the template's line ("Bad thing will happen
/// soon: C++ CadScriptingRoot not destructed before KivoCadCommTerm" and its kin) at 5000 with
/// the source "KivoCadProxiesCPP" and the template's serverDone signature. Nothing else
/// happens. Made and destroyed on any thread, with its object.
class endOfServerCheckC : public mzComServerStateEventC {
public:
    explicit endOfServerCheckC(observingTemplateE kind);

    uint32_t serverInit() override { return 0; }
    uint32_t serverDone() override;

    /// The line of kind, and the signature it is written with.
    static const char* warningText(observingTemplateE kind);
    static const char* serverDoneSignature(observingTemplateE kind);

private:
    observingTemplateE m_kind;
};

} // namespace KivoCadProxies
