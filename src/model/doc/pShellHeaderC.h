// pShellHeaderC, the root of a check-out file ("CHECKINOUT"), through which its shell document
// is reached.
#pragma once

#include "model/doc/pShellBaseC.h"
#include "model/doc/pShellDocBaseC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A view over a "CHECKINOUT" node; an owning header releases the whole loaded tree. Copy rule
/// as metaObjectC.
class pShellHeaderC : public pShellBaseC {
public:
    /// Views (owns 0) or owns the node.
    pShellHeaderC(metaTreePtrT node, int32_t owns) : pShellBaseC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    pShellHeaderC(const metaObjectC& other, int32_t ownsOverride)
        : pShellBaseC(other, ownsOverride) {}
    ~pShellHeaderC() override = default;

    static mzComStringC keyword() { return mzComStringC("CHECKINOUT"); }

    /// The "DOCUMENT" child (appended empty when missing), not owning.
    pShellDocBaseC getDocument() {
        return pShellDocBaseC(childByKey(pShellDocBaseC::keyword()), 0);
    }
};
