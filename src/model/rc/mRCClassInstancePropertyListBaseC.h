// The property lists of a runtime class instance: the common base that builds them from a
// definition's list, the instance's own list ("RCIPL") with its lookup by name, and the elements
// of an array property ("RCIPAP").
#pragma once

#include "model/rc/mRCBaseC.h"
#include "model/rc/mRCClassDefinitionPropertiesC.h"
#include "model/rc/mRCClassInstancePropertyC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The list type of instance properties: every child counts, whatever its tag.
using mRCClassInstancePropertyListT =
    metaObjListObjectCommonBaseTemplateC<mRCClassInstancePropertyC>;

/// An instance property list. Its list part and its runtime-class part view one node. Owns bit
/// and copy rule as metaObjectC.
class mRCClassInstancePropertyListBaseC : public mRCClassInstancePropertyListT, public mRCBaseC {
public:
    mRCClassInstancePropertyListBaseC(metaTreePtrT node, int32_t owns)
        : mRCClassInstancePropertyListT(node, owns), mRCBaseC(node, owns) {}
    ~mRCClassInstancePropertyListBaseC() override = default;

    /// Appends one instance property per child of the definition list (RCDPL or RCDPAP), in
    /// order, holding the definition's defaults: RCDPD gives RCIPD (NAME, VALUE := DEFVALUE),
    /// RCDPS gives RCIPS, RCDPCLASS gives RCIPCLASS with a nested instance of the class CLNM
    /// built in the container (NAME only when the class is not there), RCDPA gives RCIPA with
    /// the element TYPE mapped to its instance keyword ("" for an unknown one), SUBTYPE only
    /// for class elements, and its elements built the same way. A child of any other tag adds
    /// nothing. Nothing is removed first. A class that leads back to a class being built, or a
    /// nesting deeper than 64 levels, is left out (the property keeps its NAME; an array its
    /// NAME and TYPE) and logged once per build. Nothing on a façade without node.
    void buildFromDefinition(const mRCClassDefinitionPropertyListT& definitions,
                             const metaObjectC& container);
};

/// The properties of an instance, in order ("RCIPL").
class mRCClassInstancePropertiesC : public mRCClassInstancePropertyListBaseC {
public:
    mRCClassInstancePropertiesC(metaTreePtrT node, int32_t owns)
        : mRCClassInstancePropertyListBaseC(node, owns) {}
    ~mRCClassInstancePropertiesC() override = default;

    static mzComStringC keyword();

    /// A view (not owning) of the first property whose NAME equals the name exactly. When none
    /// does and the kind tag is not empty, a new child with the kind tag and that NAME is
    /// appended and answered; with an empty kind tag, a property without node.
    mRCClassInstancePropertyC findProperty(const mzComStringC& name, const mzComStringC& kind);
    /// Appends a new empty child with the kind tag; a view of it (no node on an empty list).
    mRCClassInstancePropertyC addProperty(const mzComStringC& kind);
    /// A view (not owning) of the i-th child; a property without node past the end.
    mRCClassInstancePropertyC propertyAt(int32_t index) const { return at(index); }
};

/// The elements of an instance's array property, one property per element ("RCIPAP").
class mRCClassInstanceArrayDataC : public mRCClassInstancePropertyListBaseC {
public:
    mRCClassInstanceArrayDataC(metaTreePtrT node, int32_t owns)
        : mRCClassInstancePropertyListBaseC(node, owns) {}
    ~mRCClassInstanceArrayDataC() override = default;

    static mzComStringC keyword();
};
