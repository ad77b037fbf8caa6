// Undo marks: each mark keeps the content of the parts changed while it was the newest, as it
// was before the change; undoing puts back every part's content at the mark (tags of restored
// objects are unchanged, newer objects' tags die).
#include "session/sessionC.h"

#include "session/nxErrorC.h"

#include <algorithm>
#include <set>

namespace nxstandin {

int sessionC::setMark(bool visible, const std::string& name) {
    undoMarkC mark;
    mark.id = nextMarkId++;
    mark.visible = visible;
    mark.name = name;
    mark.firstTagAfter = m_nextTag;
    marks.push_back(std::move(mark));
    return marks.back().id;
}

void sessionC::journalPart(tag_t tag) {
    if (marks.empty() || tag >= marks.back().firstTagAfter) {
        return;
    }
    auto slot = parts.find(tag);
    if (slot != parts.end()) {
        (void)marks.back().parts.emplace(tag, slot->second.state);
    }
}

std::shared_ptr<partStateC> sessionC::stateAtMark(std::vector<undoMarkC>::const_iterator mark,
                                                  tag_t part) const {
    if (part >= mark->firstTagAfter) {
        return nullptr;
    }
    for (auto later = mark; later != marks.end(); ++later) {
        if (auto kept = later->parts.find(part); kept != later->parts.end()) {
            return kept->second;
        }
    }
    auto loaded = parts.find(part);
    return loaded == parts.end() ? nullptr : loaded->second.state;
}

std::vector<tag_t>
sessionC::partsChangedSinceMark(std::vector<undoMarkC>::const_iterator mark) const {
    // Only a part some journal from the mark on holds can have changed, besides the newer ones.
    std::set<tag_t> changed;
    for (auto later = mark; later != marks.end(); ++later) {
        for (const auto& [tag, kept] : later->parts) {
            auto loaded = parts.find(tag);
            if (loaded != parts.end() && stateAtMark(mark, tag) != loaded->second.state) {
                changed.insert(tag);
            }
        }
    }
    for (auto newer = parts.lower_bound(mark->firstTagAfter); newer != parts.end(); ++newer) {
        changed.insert(newer->first);
    }
    return {changed.begin(), changed.end()};
}

void sessionC::undoToMark(int id) {
    auto it = std::find_if(marks.begin(), marks.end(),
                           [id](const undoMarkC& mark) { return mark.id == id; });
    if (it == marks.end()) {
        fail(NX_ERR_UNKNOWN_UNDO_MARK, "mark " + std::to_string(id));
    }
    // Parts opened after the mark stay as they are; parts closed since stay closed. The
    // earliest journal from the mark on holds a part's content at the mark.
    std::set<tag_t> restored;
    for (auto later = it; later != marks.end(); ++later) {
        for (const auto& [tag, state] : later->parts) {
            auto loaded = parts.find(tag);
            if (tag < it->firstTagAfter && loaded != parts.end() && restored.insert(tag).second) {
                loaded->second.state = state;
            }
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
    // What the mark kept is the content at the mark before it too, for each part loaded then
    // that the mark before kept nothing of.
    if (it != marks.begin()) {
        undoMarkC& before = *(it - 1);
        for (auto& [tag, state] : it->parts) {
            if (tag < before.firstTagAfter) {
                (void)before.parts.emplace(tag, std::move(state));
            }
        }
    }
    marks.erase(it);
}

} // namespace nxstandin
