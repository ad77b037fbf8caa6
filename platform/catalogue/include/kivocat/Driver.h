// The calls the catalogue makes into the plug-in, for tests and nxhost scenarios: the five
// framework signals fired through the connections the application made, calls by name on the
// application object the framework holds, the request dictionary of "ConvertFile", the
// measuring object, the plug-in's scripting root and its commands, the placement session of
// the place-manager dialog, and the dialog and remote-connection callbacks. Every driver call
// is journaled under the label "driver".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

/// Calls member of object by name (flags 1), as the catalogue's scripts call the plug-in's
/// objects; journaled under the member's own name.
testctl::callResultS call(const variantC& object, std::u16string_view member,
                          const std::vector<variantC>& args = {});

/// A new "scripting.dictionary" holding the request of "ConvertFile": "command", "source",
/// "target" (texts) and "batched" (a boolean).
objectRefC convertRequest(std::u16string command, std::u16string source, std::u16string target,
                          bool batched);

/// Names with values, in order (command parameters and results, placement documents).
using namedValuesT = std::vector<std::pair<std::u16string, variantC>>;

// Measuring.
/// The application object's "GetObject"("iface.measure") (a new measuring object per call),
/// empty when it gives none.
variantC measureObject();
/// Calls member of the measuring object (MeasureDistanceChainStart, MeasureEnd, MeasureAbort,
/// MeasureCallbackHandlerSet, MeasureConfigure) with args.
testctl::callResultS measure(const variantC& measuring, std::u16string_view member,
                             const std::vector<variantC>& args = {});
/// A measure callback handler as the catalogue's dialog gives one: LockUI and UnlockUI answer 1,
/// MeasureCallbackUpdate(text, text) answers 1 and keeps its texts in "Updates" (an array),
/// GetProperty(name) answers what SetProperty(name, value) stored (SetProperty answers 1).
objectRefC makeMeasureHandler();

// The scripting root and its commands.
/// The plug-in's root: the running object "iface.ugnx", else the adapter last handed to an
/// "iface.cadinstanceref"; empty when neither.
variantC root();
struct commandRunS {
    testctl::callResultS execute; // the Execute call
    namedValuesT results;         // GetResult of each of GetResultNames, after Execute
    std::optional<errorS> error;  // the first failing call before Execute, if any
};
/// Runs a command object as the catalogue does: SetParameter(name, value) for each parameter in
/// order, Execute, then the results.
commandRunS runCommandOn(const variantC& command, const namedValuesT& parameters);
/// Runs the plug-in's command name: "iface.cadcommandmanager".GetCommand(root(), name), then
/// runCommandOn. An error when there is no root, no manager or no such command.
commandRunS runCommand(std::u16string_view name, const namedValuesT& parameters);

// The placement session of the place-manager dialog.
/// Opens the dialog with the placed document's and the target assembly's fields (the results
/// of the commands that ask for them).
void openPlacement(namedValuesT placedDocument, namedValuesT targetAssembly = {});
/// Opens the dialog on the document of a neutral file: "MetaDocument" (first of the placed
/// document's fields) is a meta object over the file's tree, which the session holds until it
/// closes. A file that does not load gives an error naming it with the line, column and
/// message of the tree service, and the dialog stays as it was.
testctl::callResultS openPlacementOnFile(const std::u16string& documentFile,
                                         namedValuesT placedDocument,
                                         namedValuesT targetAssembly = {});
/// A meta object over node, as the dialog hands out the placed document ("MetaDocument" of the
/// placed-document fields): it answers "prxMetaBaseI" with node, which stays the caller's, and
/// GetTag with the node's tag.
objectRefC metaDocument(uint64_t node);
/// Closes the dialog: the callback's "OnDialogClosed" is called once.
testctl::callResultS closePlacement();
/// The registered strategies with their GetInternalName and GetName, in registration order.
struct strategyInfoS {
    std::u16string internalName;
    std::u16string name;
    variantC strategy;
};
std::vector<strategyInfoS> strategies();
/// Runs the strategy at index on placement as the dialog does: "Supports"(placement); when it
/// answers true, "PrepareExecute", "Execute"(placement) (its answer is the errors text) and
/// "EndExecute". supported false when Supports did not answer true (nothing else is called).
struct strategyRunS {
    bool supported = false;
    testctl::callResultS execute;
    std::optional<errorS> error; // the first failing call, if any
};
strategyRunS runStrategy(int32_t index, const variantC& placement);
/// A placement as the dialog makes one: GetName, GetType, GetPreviewPath, GetCountParameters,
/// GetParameter(i), GetParameterByName(name), AddParameter(parameter),
/// GetCountComponentPathEntries, GetComponentPathEntry(i), AddComponentPathEntry(entry);
/// its parameters answer GetName, GetType, GetValue and SetValue(value).
objectRefC makePlacement(std::u16string name, std::u16string type, namedValuesT parameters);
/// A collection of placements: GetName, GetCountPlacements, GetPlacement(i),
/// GetPlacementbyName(name), AddPlacement(placement), ClearPlacements.
objectRefC makePlacementCollection(std::u16string name);

// Dialog and remote-connection callbacks.
/// Calls callback."OnNotify"(a, b), as a catalogue dialog notifies its plug-in callback.
testctl::callResultS notifyDialog(const variantC& callback, const variantC& a, const variantC& b);
/// Delivers item to the owner of a "qtrtools.remotecadconn": the owner's method named by the
/// connection's insertHandler / cancelHandler, or "UpdateHandler", with the item.
testctl::callResultS remoteInsert(const variantC& connection, const variantC& item);
testctl::callResultS remoteCancel(const variantC& connection, const variantC& item);
testctl::callResultS remoteUpdate(const variantC& connection, const variantC& item);
/// An item the catalogue delivers: Export(target, a, b) and Export(connection, target) answer 1
/// and write nothing (a test that needs the file writes it).
objectRefC makeRemoteItem();

} // namespace kivocat::driver
