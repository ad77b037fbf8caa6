// Checking scripted picks and highlighting them.
#include "ui/scriptedDialogs.h"

namespace nxstandin {

// Stops at the first tag that fails. An empty list is accepted, and success does not clear a
// mismatch flag set earlier.
bool acceptPicks(sessionC& session, const std::vector<tag_t>& tags, const pickFilterT& allowed) {
    for (tag_t tag : tags) {
        if (session.status(tag) != UF_OBJ_ALIVE) {
            session.ui.interactive.maskMismatch = true;
            return false;
        }
        // Reached only for live tags, so the filter is not asked about dead ones.
        auto [type, subtype] = session.typeOf(tag);
        if (!allowed(type, subtype)) {
            session.ui.interactive.maskMismatch = true;
            return false;
        }
    }
    return true;
}

// Adds to what is highlighted already; earlier highlights stay.
void highlightAll(sessionC& session, const std::vector<tag_t>& tags) {
    session.ui.interactive.highlighted.insert(tags.begin(), tags.end());
}

// Keeps the order of the masks, each row being type, subtype, detail.
std::vector<std::array<int, 3>> maskRows(const std::vector<maskTripleC>& masks) {
    std::vector<std::array<int, 3>> rows;
    rows.reserve(masks.size());
    for (const maskTripleC& mask : masks) {
        rows.push_back({mask.type, mask.subtype, mask.detail});
    }
    return rows;
}

} // namespace nxstandin
