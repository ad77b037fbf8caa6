// The Execute protocol of the plug-in's commands: the catalogue's observers learn from the
// command base when a run begins, completes (with its answer) or fails (with an exception
// object), and the run's error reaches the caller.
#pragma once

#include "runtime/com/mzIDispatchC.h"

#include <cstdint>
#include <functional>

namespace KivoCadProxies {

/// Runs hook between the notifications of the command base base, over one new
/// "scripting.dictionary": ClearResults, NotifyObserver("OnBegin", {}), hook, ClearParameters,
/// NotifyObserver("OnComplete", {"Success": answer}); answers the hook's answer. The statuses of
/// these calls are ignored. When hook throws, the parameters are kept and
/// NotifyObserver("OnException", {"Exception": a "qtrtools.exception" with Number, Source and
/// Description}) is sent: a cadExceptionC then reaches the caller as the execute error of code
/// 1 with its source and description; any other error (a script's error, NX's exception ...)
/// is described as well as it can be ("unhandled exception" when it has no text) and rethrown
/// unchanged.
uint32_t runCommandProtocol(const mzIDispatchC& base, const std::function<uint32_t()>& hook);

} // namespace KivoCadProxies
