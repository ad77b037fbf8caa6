// Catalogue meta objects: script objects of the catalogue that view a node of a neutral model,
// so that the node can be handed to the catalogue as an argument or a result.
#pragma once

#include "runtime/com/mzIDispatchC.h"

#include "kivocore/mzIUnknown.h"
#include "metatree/IMetaTreeApi.h"

#include <cstdint>

namespace KivoCadXchg {

/// Identity "prxMetaBaseI", the catalogue meta object's native face: after the operations of
/// mzIUnknown, one that reads the bound node, then the one that binds a node.
struct prxMetaBaseI : mzIUnknown {
    virtual uint32_t getNode(metaTreePtrT* out, int32_t flag) = 0;
    virtual uint32_t bindNode(metaTreePtrT node, int32_t flag) = 0;

protected:
    ~prxMetaBaseI() = default;
};

/// A new meta object of "qtrtools.metaobjectfactory"."Create"(the node's tag) bound to node
/// with flag (0 for use during a call, 1 for an object the catalogue keeps). Empty when the
/// factory cannot be made, "Create" fails or gives no object ("Object is ivalid" at the trace
/// level) or the object does not answer "prxMetaBaseI" (the node is then not bound). The node
/// stays the caller's.
mzIDispatchC getDispatchFromMetaObject(metaTreePtrT node, int32_t flag);

/// The node a catalogue meta object views (asked for with flag 0); 0 when object is empty,
/// does not answer "prxMetaBaseI" or gives no node. The node stays the object's.
metaTreePtrT metaNodeOfObject(const mzIDispatchC& object);

} // namespace KivoCadXchg
