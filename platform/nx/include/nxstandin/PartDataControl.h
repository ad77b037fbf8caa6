// Test controls over what a part records of itself: its history events, as a part file written
// by another NX or user leaves them, and user attributes of a type number the object interface
// does not write. Used only by tests; the plug-in never includes this header.
#pragma once

#include "../uf_defs.h"

#include <string>
#include <vector>

namespace nxstandin::testctl {

// One event of a part's history as BasePart::GetHistoryInformation answers it.
struct historyEventSpecC {
    std::string time; // any text, also empty
    std::string user;
    int version = 0;
    std::string event = "save";
};
/* Replaces the history of the loaded part by events, in that order (empty: no history); the
   part's modified state stays. Anything but a loaded part throws. */
void setPartHistory(tag_t part, const std::vector<historyEventSpecC>& events);

/* Gives the object (or part) a string-valued user attribute of that title whose type number is
   type as NX reports it (NXObject::AttributeInformation::Type), such as a type a later NX has
   and the object interface's setters refuse. A title in use is replaced. */
void plantAttributeOfType(tag_t object, const std::string& title, int type,
                          const std::string& text);

} // namespace nxstandin::testctl
