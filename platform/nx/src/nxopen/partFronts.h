// The collections and managers a part gives to the object interface (drawing sheets,
// annotations, routing, mechatronics ...): one per part and class, owned by the session's
// record store and made on first use.
#pragma once

#include "records/recordStore.h"
#include "session/sessionC.h"

#include <memory>

namespace nxstandin {

/* The part's front object of class T (made from the part's tag on first use). */
template <class T> T* partFront(sessionC& session, tag_t part, const char* key) {
    session.part(part);
    std::shared_ptr<void>& slot = recordsOf(session).fronts[{part, key}];
    if (!slot) {
        slot = std::make_shared<T>(part);
    }
    return static_cast<T*>(slot.get());
}

} // namespace nxstandin
