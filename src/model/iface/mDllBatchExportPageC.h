// mDllBatchExportPageC, the option page of unattended batch runs that this system defines
// itself ("OPTPAGEBATCHEXPORT"): whether messages of the CAD system are suppressed, after how
// many parts the CAD system restarts, how long one step may take, and whether the settings
// apply to all CAD formats; shown in "Trovane", "Vaultrix" and "batchconvert".
#pragma once

#include "model/iface/mBaseDllC.h"
#include "model/iface/mDllIfaceOptionPageC.h"
#include "model/iface/mDllIfaceOptionsC.h"

#include <cstdint>

/// A batch export page: an ordinary option page once built. Owns bit and copy rule as
/// metaObjectC.
class mDllBatchExportPageC : public mDllIfaceOptionPageC {
public:
    /// Views the other façade's node by the copy rule with the owns override (-1 keeps the
    /// source's bit, so an owning source's tree is cloned for the page). A node without "ID"
    /// gets the default content; a node that has an "ID" is left as it is.
    mDllBatchExportPageC(const metaObjectC& other, int32_t ownsOverride);

    static mzComStringC getClassName() { return keyword(); }

    /// A batch export page over a new free "OPTPAGE" node, owning it when the flag is set (else
    /// the caller hands the node on).
    static mDllBatchExportPageC create(int32_t owns);
    /// Appends a new batch export page to the descriptor's transfer pages, also when it holds
    /// one already.
    static void addTo(mBaseDllC& descriptor);

    /// The values of "batchmode", "batchrestartlimit" and "batchtimeout" on the option tree's
    /// first page "OPTPAGEBATCHEXPORT" (ID ignoring case), truncated toward zero: the "VAL"
    /// token, else the "DEFVAL" token. 0 when the tree has no such page or item ("TRANSFEROPTPAGES"
    /// is appended when missing).
    static int32_t getMode(mDllIfaceOptionsC options);
    static int32_t getRestartLimit(mDllIfaceOptionsC options);
    static int32_t getTimeout(mDllIfaceOptionsC options);

private:
    void writeDefaultContent();
};
