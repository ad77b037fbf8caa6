// Reference sets of a built part: the sets the creation options ask for, the name of the
// default set, and a set of a part found by name.
#pragma once

#include "model/doc/mDocumentCreationOptionSettingsC.h"

#include "runtime/com/mzComStringC.h"

namespace NXOpen {
class BasePart;
class ReferenceSet;
} // namespace NXOpen

/// The reference sets of one NX part (the held part; the object does not own it).
class nxRefSetC {
public:
    explicit nxRefSetC(NXOpen::BasePart* part) : m_part(part) {}

    /// For each option whose KEY begins with "REFSET" (with case), in option order, with VAL
    /// "kind:name[:...]": the held part's objects of that kind word go into the set of that name
    /// (upper-cased, trimmed), which is made in the held part when missing. A kind "default" (any
    /// case) makes nothing; a kind without objects gets a level-75 warning marked as a loss; an
    /// entry that names no set ("kind", "kind:") a level-25 one; a set NX refuses to make is
    /// deleted again with a level-25 warning (none for NX's code 650030). Each warning names the
    /// option's place in the model. NX errors while adding to an existing set pass to the caller.
    void createRefSets(mDocumentCreationOptionSettingsC& settings);
    /// findReferenceSet in the held part.
    NXOpen::ReferenceSet* getRefSetByName(const mzComStringC& name);

private:
    NXOpen::BasePart* m_part;
};

/// The part's reference set of that name (ignoring case): among its reference sets first, then
/// among its objects of type 64; nullptr when none or for a null part.
NXOpen::ReferenceSet* findReferenceSet(NXOpen::BasePart* part, const mzComStringC& name);

/// Whether a REFSET option's kind is "default" exactly; the first one's name, upper-cased (not
/// trimmed), goes to name. Nothing is told.
bool findDefaultRefSet(mDocumentCreationOptionSettingsC& settings, mzComStringC* name);
/// The name of the first REFSET option whose kind is "default" exactly (findDefaultRefSet's).
/// Without one, a level-50 warning and "MODEL".
mzComStringC getDefaultRefSet(mDocumentCreationOptionSettingsC& settings);
