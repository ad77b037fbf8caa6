// mGeomRepresentationsC, the geometry representations of a document ("GEOMREPS"): a list whose
// children, any tag, are representations of the mGeomRepresentationC family.
#pragma once

#include "model/doc/mGeomRepresentationC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The list of a document's geometry representations, in child order. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class mGeomRepresentationsC : public metaObjListObjectCommonBaseTemplateC<mGeomRepresentationC> {
public:
    mGeomRepresentationsC() = default;
    /// Views (owns 0) or owns the node.
    mGeomRepresentationsC(metaTreePtrT node, int32_t owns)
        : metaObjListObjectCommonBaseTemplateC(node, owns) {}
    ~mGeomRepresentationsC() override = default;

    /// "GEOMREPS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("GEOMREPS"); }
};
