// References to objects inside recorded objects (notes, PMI, mechatronics): held in the session
// as "#<tag>", written to the part file as the part's local ids and mapped back to the objects'
// tags when the part is loaded, so a reopened part in a new session names the same objects.
#pragma once

#include "session/sessionC.h"

namespace nxstandin {

/* In the copy of the part about to be written: every reference to an object of the part
   becomes its local id (references to other parts' objects stay as they are). */
void recordedReferencesToFile(const sessionC& session, tag_t part, partStateC& written);

/* After the part was read: every local-id reference becomes the object's tag ("#0" when the
   object is gone). The part's modified flag stays as it was. */
void recordedReferencesFromFile(sessionC& session, tag_t part);

} // namespace nxstandin
