// The catalogue's meta objects: objects called by name that view one node of the shared meta
// tree service and answer "prxMetaBaseI", whose two native operations (after the three of
// mzIUnknown) hand out the node and bind one.
#pragma once

#include "kivocat/ScriptObject.h"
#include "metatree/IMetaTreeApi.h"

namespace KivoCadXchg {

/// The native interface of a meta object ("prxMetaBaseI"). Its namespace, name and layout are the
/// binary contract with the plug-in, which declares the same interface: a caller's checked casts
/// and calls then see this very type.
struct prxMetaBaseI : mzIUnknown {
    /// The bound node into *out (0 when none); the flag is not used. 0, or 1 for a null out.
    virtual uint32_t getNode(metaTreePtrT* out, int32_t flag) = 0;
    /// Binds node (the flag is kept); 0.
    virtual uint32_t bindNode(metaTreePtrT node, int32_t flag) = 0;

protected:
    ~prxMetaBaseI() = default;
};

} // namespace KivoCadXchg

namespace kivocat::internal {

using KivoCadXchg::prxMetaBaseI;

/// A new meta object of tag, bound to no node.
objectRefC makeMetaObject(std::u16string tag);
/// The node a catalogue meta object views (0 for none or another object).
metaTreePtrT metaNodeOf(mzIUnknown* object);

objectRefC makeMetaObjectFactory();

} // namespace kivocat::internal
