// pShellDocBaseRootC: the CAD identity and the depth-first search for a document by it (see
// pShellDocBaseRootC.h).

#include "model/doc/pShellDocBaseRootC.h"

#include "model/doc/pShellDocBaseC.h"

// Finds a document in a tree of nested documents by comparing identities and recursing through the
// member sets.
mzComStringC pShellDocBaseRootC::getCadIdent() {
    return readText("CADIDENT");
}

pShellDocBaseC pShellDocBaseRootC::findDocument(const mzComStringC& cadIdent) {
    if (hasNode() == 0) {
        return pShellDocBaseC();
    }
    if (getCadIdent() == cadIdent) {
        return pShellDocBaseC(getNodeHandle(), 0);
    }
    // childNamedAt is used instead of childByKey so that searching a document without members does
    // not append an empty set.
    const metaTreePtrT members = childNamedAt(pShellMemberSetC::keyword());
    if (members == 0) {
        return pShellDocBaseC();
    }
    const pShellMemberSetC set(members, 0);
    for (int32_t i = 0; i < set.count(); ++i) {
        // Each member searches its own subtree, so a deep match in an earlier member wins over a
        // later sibling.
        pShellDocBaseC found = set.getAt(i).findDocument(cadIdent);
        if (found.hasNode() != 0) {
            return found;
        }
    }
    return pShellDocBaseC();
}
