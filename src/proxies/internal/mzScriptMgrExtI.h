// The catalogue script manager's native extension, as the plug-in calls it: the interface
// "mzScriptMgrExtI" of "qtrtools.scriptmanager", through which the root loads its script package.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "kivocore/mzIUnknown.h"

#include <cstdint>

/// The script manager's native extension (identity "mzScriptMgrExtI"). Its namespace, name and
/// layout are the binary contract with the catalogue.
struct mzScriptMgrExtI : mzIUnknown {
    /// Loads the script package named package with flag and options; the two out cells are
    /// left as the catalogue sets them. 0 when the package is loaded.
    virtual uint32_t loadPackage(int32_t flag, const mzComStringC& package,
                                 const mzComStringC& options, mzComCellS& first,
                                 mzComCellS& second) = 0;

protected:
    ~mzScriptMgrExtI() = default;
};
