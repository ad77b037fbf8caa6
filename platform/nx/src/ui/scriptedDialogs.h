// Helpers of the scripted dialogs shared by the C interface and the object interface: taking
// the next answer of a queue, checking picks against what the dialog allows, and highlighting.
#pragma once

#include "session/sessionC.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace nxstandin {

/* The next answer of queue; none sets the exhausted flag and answers nullopt. */
template <class T> std::optional<T> takeAnswer(sessionC& session, std::deque<T>& queue) {
    if (queue.empty()) {
        session.ui.interactive.scriptExhausted = true;
        return std::nullopt;
    }
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

/* Runs a scripted hook (re-entrant calls happen here). */
inline void runHook(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

using pickFilterT = std::function<bool(int type, int subtype)>;

/* True when every tag is a live object the filter takes; otherwise sets the mask-mismatch
   flag and answers false. */
bool acceptPicks(sessionC& session, const std::vector<tag_t>& tags, const pickFilterT& allowed);

/* Adds the objects to the highlight set. */
void highlightAll(sessionC& session, const std::vector<tag_t>& tags);

/* The masks as the inspectors show them. */
std::vector<std::array<int, 3>> maskRows(const std::vector<maskTripleC>& masks);

} // namespace nxstandin
