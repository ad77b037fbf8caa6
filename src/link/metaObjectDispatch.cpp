// Meta objects made by the catalogue's meta object factory.

#include "link/metaObjectDispatch.h"

#include "link/typedCalls.h"

#include "model/meta/metaObjectC.h"
#include "runtime/com/traceFrameC.h"

namespace KivoCadXchg {

mzIDispatchC getDispatchFromMetaObject(metaTreePtrT node, int32_t flag) {
    // Read once, since the tag serves both the trace line and the argument that tells the factory
    // what to create.
    const mzComStringC tag = metaObjectC(node, 0).typeName();
    MZ_TRACE_FRAME(u"getDispatchFromMetaObject for:" + tag);
    const mzIDispatchC factory = mzIDispatchC::createObject("qtrtools.metaobjectfactory");
    if (!factory.isValid()) {
        return mzIDispatchC();
    }
    mzComVariantC created;
    mzComVariantArrayC arguments;
    KivoCadComm::packArgument(arguments, tag);
    if (mzIDispatchC::invokeByName(factory, mzComStringC(u"Create"), kDispatchMethod, arguments,
                                   created) != 0) {
        // Whatever a failed call left behind is dropped, so the conversion below finds no object
        // and the failure takes the same way out as an answer without one.
        created.clear();
    }
    mzIDispatchC object = variantToDispatchC(created);
    if (!object.isValid()) {
        MZ_LOG_TRACE("Object is ivalid");
        return mzIDispatchC();
    }
    mzComCellS cell;
    // Only an object with the native face can be bound to the node, so one that lacks it is given
    // up rather than returned unbound.
    if (object->QueryInterface(mzComIIDs::prxMetaBaseI, cell) != 0 || cell.pointer == nullptr) {
        mzComCellReset(cell);
        return mzIDispatchC();
    }
    MZ_LOG_TRACE("Checkpoint");
    (void)static_cast<prxMetaBaseI*>(cell.pointer)->bindNode(node, flag);
    mzComCellReset(cell);
    return object;
}

// The reverse of getDispatchFromMetaObject: it goes from the object back to the node through the
// same native interface.
metaTreePtrT metaNodeOfObject(const mzIDispatchC& object) {
    if (!object.isValid()) {
        return 0;
    }
    mzComCellS cell;
    if (object->QueryInterface(mzComIIDs::prxMetaBaseI, cell) != 0 || cell.pointer == nullptr) {
        mzComCellReset(cell);
        return 0;
    }
    metaTreePtrT node = 0;
    if (static_cast<prxMetaBaseI*>(cell.pointer)->getNode(&node, 0) != 0) {
        // Overrides anything a failing getNode may have written, so that 0 is the one sign of "no
        // node".
        node = 0;
    }
    mzComCellReset(cell);
    return node;
}

} // namespace KivoCadXchg
