// The session's Teamcenter connection in the object interface: the default folder and the
// builders of create operations. Every method throws NX_ERR_PDM_NOT_ACTIVE while Teamcenter
// is not active.
#pragma once

#include "../NXString.h"

namespace NXOpen::PDM {

class PartOperationCreateBuilder;

// One instance, owned by the session.
class PdmSession {
public:
    /* The folder new items go into, by its path from the root ("Home/Projects/P1"); a path
       that does not resolve throws NX_ERR_PDM_NOT_FOUND and keeps the folder. */
    void SetDefaultFolder(const NXString& folderPath);
    /* A builder of a create operation (operation type 2); the caller destroys it (Destroy)
       or hands it to FileNew::SetPartOperationCreateBuilder, whose Destroy frees it too.
       Another operation type throws NX_ERR_INVALID_ARGUMENT. */
    PartOperationCreateBuilder* CreateCreateOperationBuilder(int operationType);
};

} // namespace NXOpen::PDM
