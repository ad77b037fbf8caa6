// rcBuildContextC: the report of classes left out of a build (see internal/rcBuildContextC.h).

#include "model/rc/internal/rcBuildContextC.h"

#include "runtime/com/mzLogChannel.h"

#include <algorithm>

// Logs a class or array property that a build leaves out, once per name: names already reported
// are kept in the context and end the call early.
void rcBuildContextC::reportLeftOut(const mzComStringC& name, rcNestingChainC::refusalE refusal,
                                    bool isArray) {
    // Only the name is compared, so a second report with another refusal or array flag stays
    // silent too.
    if (std::find(m_reported.begin(), m_reported.end(), name) != m_reported.end()) {
        return;
    }
    m_reported.push_back(name);
    const mzComStringC reason =
        refusal == rcNestingChainC::refusalE::Cycle
            ? mzComStringC("' is left out of the instance: it leads back to itself")
            : mzComStringC("' is left out of the instance: it nests deeper than 64 levels");
    const mzComStringC what =
        isArray ? mzComStringC("Runtime class array property '") : mzComStringC("Runtime class '");
    MZ_LOG_ERROR(what + name + reason);
}
