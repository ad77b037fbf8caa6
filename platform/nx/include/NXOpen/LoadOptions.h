// The session's part load options (PartCollection::LoadOptions).
#pragma once

#include "NXString.h"

#include <vector>

namespace NXOpen {

// One instance, owned by the session.
class LoadOptions {
public:
    /* The reference sets NX tries, in order, when a component is added; the stand-in's are
       fixed: "MODEL", "Entire Part", "Empty". */
    std::vector<NXString> GetDefaultReferenceSets();
};

} // namespace NXOpen
