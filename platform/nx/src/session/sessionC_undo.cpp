// Undo marks: a mark keeps a pointer to every loaded part's content; undoing puts those
// contents back (tags of restored objects are unchanged, newer objects' tags die).
#include "session/sessionC.h"

#include "session/nxErrorC.h"

#include <algorithm>

namespace nxstandin {

int sessionC::setMark(bool visible, const std::string& name) {
    undoMarkC mark;
    mark.id = nextMarkId++;
    mark.visible = visible;
    mark.name = name;
    for (const auto& [tag, slot] : parts) {
        mark.parts.emplace(tag, slot.state);
    }
    marks.push_back(std::move(mark));
    return marks.back().id;
}

void sessionC::undoToMark(int id) {
    auto it = std::find_if(marks.begin(), marks.end(),
                           [id](const undoMarkC& mark) { return mark.id == id; });
    if (it == marks.end()) {
        fail(NX_ERR_UNKNOWN_UNDO_MARK, "mark " + std::to_string(id));
    }
    // Parts opened after the mark stay as they are; parts closed since stay closed.
    for (const auto& [tag, state] : it->parts) {
        auto loaded = parts.find(tag);
        if (loaded != parts.end()) {
            loaded->second.state = state;
        }
    }
    marks.erase(it + 1, marks.end());
}

void sessionC::deleteMark(int id) {
    auto it = std::find_if(marks.begin(), marks.end(),
                           [id](const undoMarkC& mark) { return mark.id == id; });
    if (it == marks.end()) {
        fail(NX_ERR_UNKNOWN_UNDO_MARK, "mark " + std::to_string(id));
    }
    marks.erase(it);
}

} // namespace nxstandin
