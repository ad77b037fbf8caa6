// The calls the catalogue makes into the plug-in, for tests and nxhost scenarios: the five
// framework signals fired through the connections the application made, calls by name on the
// application object the framework holds, and the request dictionary of "ConvertFile". Every
// driver call is journaled under the label "driver".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kivocat/ScriptObject.h"
#include "kivocat/TestControl.h"
#include "kivocat/Variant.h"

namespace kivocat::driver {

/// The five signals, in the order an application connects them.
inline constexpr const char16_t* kSignals[] = {
    u"commandLineInitialized()", u"guiInitialized()", u"scriptingInitialized()",
    u"applicationInitialized()", u"applicationTerminated()"};

/// Calls the handler of every connection of signal (by name, flags 1) in connection order;
/// answers 0 when every call answered 0 (also when nothing is connected), else the first
/// failing call's code. *called (when given) receives the number of handlers called.
uint32_t fireSignal(std::u16string_view signal, uint32_t* called = nullptr);

/// The application object the framework holds (an object value), empty when none is held.
variantC application();

/// Calls the application object's method name (flags 1) / reads its property (flags 2). With
/// no application held: status 1 and the error "no application object is held".
testctl::callResultS appCall(std::u16string_view name, const std::vector<variantC>& args = {});
testctl::callResultS appGet(std::u16string_view name);

/// A new "scripting.dictionary" holding the request of "ConvertFile": "command", "source",
/// "target" (texts) and "batched" (a boolean).
objectRefC convertRequest(std::u16string command, std::u16string source, std::u16string target,
                          bool batched);

} // namespace kivocat::driver
