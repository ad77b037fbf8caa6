// "qtrtools.scriptmanager": the catalogue's script manager. By name it answers "Modules", the
// collection of the script modules the catalogue's script engine holds (one collection for the
// process: a module loaded through one manager is found through any other). Its native
// interface "mzScriptMgrExtI" loads script packages.
#pragma once

#include <string>
#include <vector>

#include "kivocat/ScriptObject.h"
#include "kivocore/mzIUnknown.h"

/// The script manager's native extension (identity "mzScriptMgrExtI"). Its namespace, name and
/// layout are the binary contract with the plug-in, which declares the same interface.
struct mzScriptMgrExtI : mzIUnknown {
    /// Loads the script package named package; flag and options are kept, the two out cells are
    /// left empty. 0 when the package is loaded (every name loads here).
    virtual uint32_t loadPackage(int32_t flag, const mzComStringC& package,
                                 const mzComStringC& options, mzComCellS& first,
                                 mzComCellS& second) = 0;

protected:
    ~mzScriptMgrExtI() = default;
};

namespace kivocat::internal {

/// One package load: the flag and the two texts.
struct packageLoadS {
    int32_t flag = 0;
    std::u16string package;
    std::u16string options;
};

struct scriptManagerStateS {
    std::vector<std::pair<std::u16string, objectRefC>> m_modules; // by name, in load order
    std::vector<packageLoadS> m_packageLoads;
};
scriptManagerStateS& scriptManagerState();
void clearScriptManager();

objectRefC makeScriptManager();

} // namespace kivocat::internal
