// The test controls over a part's history and raw attribute types (see PartDataControl.h).
#include "nxstandin/PartDataControl.h"

#include "session/attributeC.h"
#include "session/partStateC.h"
#include "testctl/internal/controlCall.h"

namespace nxstandin::testctl {

// Replaces a part's history with given events, and plants a text attribute under a type number of
// the caller's choice, both by writing straight into the session's editable state.
void setPartHistory(tag_t part, const std::vector<historyEventSpecC>& events) {
    control([&](sessionC& session) {
        // Read before editPart and put back at the end, so an unmodified part still counts as
        // unmodified afterwards.
        const bool wasModified = session.part(part).state->modified;
        partStateC& state = session.editPart(part); // copied when an undo mark shares it
        state.history.clear();
        for (const historyEventSpecC& event : events) {
            state.history.push_back({event.event, event.time, event.user, event.version});
        }
        state.modified = wasModified;
    });
}

void plantAttributeOfType(tag_t object, const std::string& title, int type,
                          const std::string& text) {
    control([&](sessionC& session) {
        std::vector<attributeC>& attributes = session.editAttributes(object);
        // Attributes of this title go first, so the planted one is the only one left with it.
        std::erase_if(attributes, [&](const attributeC& a) { return a.title == title; });
        attributeC planted;
        planted.title = title;
        planted.type = type;
        // The text is stored as text whatever the type number says.
        planted.values.push_back({false, 0, 0.0, text});
        attributes.push_back(planted);
    });
}

} // namespace nxstandin::testctl
