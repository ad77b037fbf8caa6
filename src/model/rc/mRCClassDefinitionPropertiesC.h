// The property lists of a runtime class definition: mRCClassDefinitionPropertiesC, the class's own
// list ("RCDPL"), and mRCClassDefinitionArrayDataC, the elements of an array property ("RCDPAP").
#pragma once

#include "model/rc/mRCBaseC.h"
#include "model/rc/mRCClassDefinitionPropertyC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The list type both definition lists are: every child counts, whatever its tag, and is read as
/// a definition property.
using mRCClassDefinitionPropertyListT =
    metaObjListObjectCommonBaseTemplateC<mRCClassDefinitionPropertyC>;

/// The properties of a class definition, in order ("RCDPL"). Its list part and its runtime-class
/// part view one node. Owns bit and copy rule as metaObjectC.
class mRCClassDefinitionPropertiesC : public mRCClassDefinitionPropertyListT, public mRCBaseC {
public:
    mRCClassDefinitionPropertiesC(metaTreePtrT node, int32_t owns)
        : mRCClassDefinitionPropertyListT(node, owns), mRCBaseC(node, owns) {}
    ~mRCClassDefinitionPropertiesC() override = default;

    static mzComStringC keyword();
    /// A view (not owning) of the i-th child, whatever its tag; an empty view when there is none.
    mRCClassDefinitionPropertyC propertyAt(int32_t index) const { return at(index); }
};

/// The elements of an array property, one definition property per element ("RCDPAP").
class mRCClassDefinitionArrayDataC : public mRCClassDefinitionPropertyListT {
public:
    mRCClassDefinitionArrayDataC(metaTreePtrT node, int32_t owns)
        : mRCClassDefinitionPropertyListT(node, owns) {}
    ~mRCClassDefinitionArrayDataC() override = default;

    static mzComStringC keyword();
    /// A view (not owning) of the i-th child, whatever its tag; an empty view when there is none.
    mRCClassDefinitionPropertyC propertyAt(int32_t index) const { return at(index); }
};
