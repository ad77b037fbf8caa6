// The catalogue's meta objects: objects called by name that view one node of the shared meta
// tree service and answer "prxMetaBaseI", whose two native operations (after the three of
// mzIUnknown) hand out the node and bind one.
#pragma once

#include "kivocat/ScriptObject.h"
#include "metatree/IMetaTreeApi.h"

namespace kivocat::internal {

/// The native interface of a meta object ("prxMetaBaseI").
struct prxMetaBaseI : mzIUnknown {
    /// The bound node into *out (0 when none); 0, or 1 for a null out.
    virtual uint32_t getNodeHandle(metaTreePtrT* out) = 0;
    /// Binds node (the flag is kept); 0.
    virtual uint32_t bindNode(metaTreePtrT node, int32_t flag) = 0;

protected:
    ~prxMetaBaseI() = default;
};

/// A new meta object of tag, bound to no node.
objectRefC makeMetaObject(std::u16string tag);
/// The node a catalogue meta object views (0 for none or another object).
metaTreePtrT metaNodeOf(mzIUnknown* object);

objectRefC makeMetaObjectFactory();

} // namespace kivocat::internal
