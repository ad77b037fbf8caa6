// The object interface's proxies: one per tag, owned by the session, of the class the tag's
// object has. A deleted object's proxy stays and its calls throw; the proxies of a closed part,
// its objects and views and what is derived from it go with the part, as NX frees them (a
// pointer kept past the close is not to be used; the tag gives a new proxy whose calls throw).
// Layers that add classes (features, bodies, components) add rows to the factory table in
// proxies.cpp.
#pragma once

#include "session/nxErrorC.h"
#include "session/sessionC.h"

#include "NXOpen/TaggedObject.h"

#include <vector>

namespace nxstandin {

/* The proxy of tag (made on first use), nullptr for NULL_TAG or a tag never given. */
NXOpen::TaggedObject* proxyOf(sessionC& session, tag_t tag);

/* The proxy of tag as T; throws NX_ERR_WRONG_OBJECT_TYPE when it is not one. */
template <class T> T* proxyAs(sessionC& session, tag_t tag) {
    if (tag == NULL_TAG) {
        return nullptr;
    }
    T* object = dynamic_cast<T*>(proxyOf(session, tag));
    if (!object) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(tag));
    }
    return object;
}

/* The tag of an object passed to a method; a null object throws NX_ERR_INVALID_ARGUMENT. */
tag_t tagOf(const NXOpen::TaggedObject* object, const char* argument);

/* The tags of objects passed to a method, in order; a null one throws as tagOf, naming what. */
template <class T> std::vector<tag_t> tagsOf(const std::vector<T*>& objects, const char* what) {
    std::vector<tag_t> tags;
    for (const T* object : objects) {
        tags.push_back(tagOf(object, what));
    }
    return tags;
}

/* The proxies of tags as T, in order. */
template <class T> std::vector<T*> proxiesAs(sessionC& session, const std::vector<tag_t>& tags) {
    std::vector<T*> proxies;
    proxies.reserve(tags.size());
    for (tag_t tag : tags) {
        proxies.push_back(proxyAs<T>(session, tag));
    }
    return proxies;
}

/* A collection's iteration copy, taken by begin() and by end(): the kept copy is replaced only
   when the collection holds other objects now, so that begin() and end() give iterators of one
   copy whichever of them is called first. */
template <class T> std::vector<T*>& iterationCopy(std::vector<T*>& kept, std::vector<T*> now) {
    if (now != kept) {
        kept = std::move(now);
    }
    return kept;
}

/* The proxy of a feature record: the feature class of its type (Features.cpp). */
NXOpen::TaggedObject* makeFeatureProxy(tag_t tag, const objectRecordC& record);
/* The proxy of an assembly object without a C type (component assembly, constraint ...),
   nullptr for other records (ComponentAssembly.cpp). */
NXOpen::TaggedObject* makeAssemblyProxy(tag_t tag, const objectRecordC& record);

/* The proxy of an object of a recording model (drawing sheets, annotations, ports ...):
   the class of its type (recordProxies.cpp). */
NXOpen::TaggedObject* makeRecordProxy(tag_t tag, const objectRecordC& record);

} // namespace nxstandin
