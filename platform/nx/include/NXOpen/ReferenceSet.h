// Reference sets: named sets of a part's objects that a component shows.
#pragma once

#include "NXObject.h"

#include <vector>

namespace NXOpen {

class ReferenceSet : public NXObject {
public:
    using NXObject::NXObject;

    /* A name another set of the part has, or "Entire Part" / "Empty", throws
       NX_ERR_REFSET_EXISTS. */
    void SetName(const NXString& name) override;
    /* Objects of the set's part (repeats are kept once); another part's throw. */
    void AddObjectsToReferenceSet(const std::vector<NXObject*>& objects);
    void RemoveObjectsFromReferenceSet(const std::vector<NXObject*>& objects);
    std::vector<NXObject*> AskAllDirectMembers();
};

} // namespace NXOpen
