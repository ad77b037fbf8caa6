// Walks over the objects of one part that the assembly layer keeps: the live objects whose
// payload is of one kind (optionally by name), and the live tags of a list of local ids.
#pragma once

#include "geom/geomObjects.h"

#include <string>
#include <vector>

namespace nxstandin {

/* The part's objects with a payload of kind T, in creation order. */
template <class T> std::vector<tag_t> objectsOfKind(const sessionC& session, tag_t part) {
    std::vector<tag_t> found;
    for (const auto& record : session.part(part).state->objects) {
        if (record->as<T>()) {
            found.push_back(record->tag);
        }
    }
    return found;
}

/* The first of the part's objects of kind T with that name, NULL_TAG when there is none. */
template <class T>
tag_t findObjectOfKind(const sessionC& session, tag_t part, const std::string& name) {
    for (const auto& record : session.part(part).state->objects) {
        if (record->as<T>() && record->name == name) {
            return record->tag;
        }
    }
    return NULL_TAG;
}

/* The tags of the part's objects with these local ids, leaving out the ones that are gone. */
inline std::vector<tag_t> liveTagsOf(const sessionC& session, tag_t part,
                                     const std::vector<uint32_t>& localIds) {
    std::vector<tag_t> tags;
    for (uint32_t id : localIds) {
        if (tag_t tag = tagOfLocal(session, part, id)) {
            tags.push_back(tag);
        }
    }
    return tags;
}

} // namespace nxstandin
