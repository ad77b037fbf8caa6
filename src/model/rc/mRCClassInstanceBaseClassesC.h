// mRCClassInstanceBaseClassesC, the base class instances of a runtime class instance ("RCCIBC"):
// one nested instance per instantiated base class, in the order of the definition's base list.
#pragma once

#include "model/rc/mRCBaseC.h"
#include "model/rc/mRCClassInstanceC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The base instances; only children tagged "RCCINS" count. Its container part and its
/// runtime-class part view one node. Owns bit and copy rule as metaObjectC.
class mRCClassInstanceBaseClassesC : public metaObjKeyContainerTemplateC<mRCClassInstanceC>,
                                     public mRCBaseC {
public:
    mRCClassInstanceBaseClassesC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns), mRCBaseC(node, owns) {}
    ~mRCClassInstanceBaseClassesC() override = default;

    static mzComStringC keyword();
    /// A view (not owning) of the i-th RCCINS child; an empty instance when there is none.
    mRCClassInstanceC instanceAt(int32_t index) const { return at(index); }
    /// Appends a new empty RCCINS child; a view of it (no node on an empty façade).
    mRCClassInstanceC addInstance();
};
