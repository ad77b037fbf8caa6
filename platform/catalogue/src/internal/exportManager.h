// The state behind "iface.cadexportmanager", shared with the catalogue commands that read it:
// per CAD instance (by object identity) the export history, the export mode, the callback
// handlers, the CAD export handlers and the registered instance object.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "kivocat/ScriptObject.h"

namespace kivocat::internal {

/// One CAD export handler: the texts it answers for and the command that exports.
struct exportHandlerRowS {
    std::u16string format;
    std::u16string subFormat;
    std::u16string mode;
    std::u16string environment;
    std::u16string commandName;
    variantC handler;
};

struct cadInstanceS {
    const mzIUnknown* identity = nullptr;
    variantC instance;   // the instance as given (holds a reference until it unregisters)
    variantC registered; // the object of RegisterCadInstance
    bool isRegistered = false;
    std::vector<std::pair<std::u16string, objectRefC>> history; // by name, in order
    variantC mode = variantC(u"");
    std::vector<std::vector<variantC>> callbackHandlers; // 4 texts and the handler
    std::vector<exportHandlerRowS> exportHandlers;
};

/// The record of the instance (made when new); call with the lock held.
cadInstanceS& cadInstance(const variantC& instance);
/// The instances in order of their first use (a record stays where it is while others are
/// added).
std::deque<cadInstanceS>& cadInstances();
void clearExportManager();

/// The command of the first export handler that fits, the instance's rows first (an empty text
/// or "*" in a row fits anything; texts compare without case), then the catalogue's default row
/// (META3DV2, positive, any mode, any environment: "LoadKV3"); "" when none fits. A null
/// instance looks at the rows of every instance.
std::u16string exportHandlerCommand(const mzIUnknown* instance, std::u16string_view format,
                                    std::u16string_view subFormat, std::u16string_view mode,
                                    std::u16string_view environment);

/// Adds a history entry (replacing one of the same name); the entry object.
objectRefC addHistoryEntry(cadInstanceS& record, const std::u16string& name,
                           const std::u16string& displayName, const variantC& metaObject,
                           const variantC& options);

objectRefC makeExportManager();

} // namespace kivocat::internal
