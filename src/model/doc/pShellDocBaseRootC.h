// pShellDocBaseRootC, the part of a shell document ("DOCUMENT") that names it: its CAD identity
// and the search for a document by identity through its members at any depth.
#pragma once

#include "model/doc/pShellBaseC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class pShellDocBaseC;

/// A view over a "DOCUMENT" node. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node.
class pShellDocBaseRootC : public pShellBaseC {
public:
    pShellDocBaseRootC() = default;
    /// Views (owns 0) or owns the node.
    pShellDocBaseRootC(metaTreePtrT node, int32_t owns) : pShellBaseC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    pShellDocBaseRootC(const metaObjectC& other, int32_t ownsOverride)
        : pShellBaseC(other, ownsOverride) {}
    ~pShellDocBaseRootC() override = default;

    /// "CADIDENT", the name of the part's file in the pool folder (appended empty when
    /// missing); "" when it holds no string.
    mzComStringC getCadIdent();
    /// This document or the first member document, at any depth, whose CAD identity equals the
    /// identity case-sensitively (include pShellDocBaseC.h): depth first, a document before its
    /// members, each member with all its descendants before the next. Every document looked at
    /// gets an empty "CADIDENT" when it has none; "MEMBERS" is never added. Not owning; an empty
    /// view when none.
    pShellDocBaseC findDocument(const mzComStringC& cadIdent);
};
