// A neutral model node written to a file of its own in the temporary folder, for looking at a
// model the exchange layer handles, and the guard that removes such a file again.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "metatree/IMetaTreeApi.h"

namespace KivoCadComm {

/// Writes node's tree (one node per line) to a new file "dumpmeta<unique>.kv3" of the temporary
/// folder, made for this call only, and answers its path; the empty text when no file could be
/// made (nothing is then written anywhere else).
mzComStringC dumpMetaTree(metaTreePtrT node);

/// Removes the file of the path it holds when destroyed (nothing for the empty path).
class tempFileGuardC {
public:
    explicit tempFileGuardC(mzComStringC path) : m_path(static_cast<mzComStringC&&>(path)) {}
    ~tempFileGuardC();
    tempFileGuardC(const tempFileGuardC&) = delete;
    tempFileGuardC& operator=(const tempFileGuardC&) = delete;

    const mzComStringC& path() const { return m_path; }

private:
    mzComStringC m_path;
};

} // namespace KivoCadComm
