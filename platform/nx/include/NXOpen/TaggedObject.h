// Base of every object of the object interface, and the manager that gives the one proxy the
// session keeps for a tag.
#pragma once

#include "../uf_defs.h"

namespace NXOpen {

// A thin proxy: it holds the tag and resolves it on every call, so a proxy of a deleted object
// stays a valid C++ object whose calls throw NXException (object no longer exists).
// Proxies are owned by the session and freed when the session is reset.
class TaggedObject {
public:
    explicit TaggedObject(tag_t tag) : m_tag(tag) {}
    TaggedObject(const TaggedObject&) = delete;
    TaggedObject& operator=(const TaggedObject&) = delete;
    virtual ~TaggedObject() = default;

    tag_t Tag() const { return m_tag; }

private:
    tag_t m_tag;
};

class NXObjectManager {
public:
    /* The session's proxy of tag (made on first use, of the object's class), nullptr for
       NULL_TAG or a tag the session never gave. */
    static TaggedObject* Get(tag_t tag);
};

} // namespace NXOpen
