// The record of one object of a part: identity, type, name, display properties, attributes and
// a kind payload. Later layers (geometry, assemblies, records) add payload kinds of their own.
#pragma once

#include "session/attributeC.h"

#include "uf_defs.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nxstandin {

// What an object is beyond the common record: an expression, a layer category, a point, a
// feature, a body ... Payloads are immutable once stored: a change stores a new payload, so
// records and undo snapshots can share them. kind() names the payload in the part file.
class objectPayloadC {
public:
    virtual ~objectPayloadC() = default;
    virtual const char* kind() const = 0;
};

// Owned by its part's state (shared with undo snapshots until one side changes it).
struct objectRecordC {
    uint32_t localId = 0; // identity inside the part file
    tag_t tag = NULL_TAG; // identity in the session (assigned at creation or load)
    int type = 0;
    int subtype = 0;
    std::string name; // UTF-8
    int layer = 0;    // 0 until added: the part's work layer at creation
    int color = 1;
    int translucency = 0; // 0 opaque .. 100
    bool blanked = false;
    int font = 1;
    int width = 0;
    std::optional<std::array<double, 3>> nameLocation; // where its name shows, when placed
    std::vector<attributeC> attributes;
    std::shared_ptr<const objectPayloadC> payload; // nullptr: a plain object of its type

    /* The payload as T when it is one, else nullptr. */
    template <class T> const T* as() const { return dynamic_cast<const T*>(payload.get()); }
};

/* Refuses (NX_ERR_INVALID_NAME) an object name of more than 384 characters. */
void checkObjectName(const std::string& name);

/* Returns layer when it is 1..256, else throws NX_ERR_INVALID_LAYER. */
int checkLayerNumber(int layer);

/* True for the types that can be shown (curves, bodies, datums, components ...). */
bool isDisplayableType(int type);

} // namespace nxstandin
