// m3dParamRuntimeClassC, a runtime class of the document, an entity of its "PRCCS" collection: its
// name and the identifiers of its properties in "PRCCPS".
#pragma once

#include "model/param/m3dParamEntityC.h"
#include "model/param/m3dParamReferencesC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A runtime class of the document. Its nodes carry no keyword of this model and the class is not
/// registered: its scale and transform are the entity base's. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none. Reads append the missing
/// child empty; on a view without node they answer "" or 0 and create nothing.
class m3dParamRuntimeClassC : public m3dParamEntityC {
public:
    m3dParamRuntimeClassC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamRuntimeClassC() override = default;

    /// PNAME, the class name; "" with found 0 when it holds no text.
    mzComStringC getName(int32_t* found = nullptr);
    /// A view (not owning) of the "PRCCPREFS" child, appended empty when missing.
    m3dParamRuntimeClassPropertyReferencesC getPropertyReferences();
    /// The number of children of "PRCCPREFS".
    int32_t getPropertyCount();
    /// A view (not owning) of the property the index-th identifier of "PRCCPREFS" names in the
    /// document's "PRCCPS", writing metaValueValid as the entity list families do (a missing
    /// element names identifier 0; a negative index or identifier names none).
    m3dParamRuntimeClassPropertyC getProperty(int32_t index);
    /// Appends an integer token holding the identifier to "PRCCPREFS"; 1, also when nothing
    /// could be stored.
    int32_t addPropertyReference(int32_t id);
};
