// mGeomRepresentationsC, the geometry representations of a document ("GEOMREPS"): a list whose
// children, any tag, are representations of the mGeomRepresentationC family, and the calls that
// hand a document's scale, transform and unit base on to each of them.
#pragma once

#include "model/doc/mGeomRepAltFormatC.h"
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
    /// Writes "GEOMREPS" into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    // Each call below walks the children in order and runs the operation of the class registered
    // for the child's tag in family "mGeomRepresentationC" (the calling thread's prototype bound
    // to the child for the call and bound back, also when it throws); a child without class is
    // skipped, and the children's results are not used. The walk follows the chain of children
    // it started on, also while the operations add nodes. Nothing for an empty façade.

    /// scale of every representation; 1.
    int32_t scaleAll(double factor) const;
    /// transform of every representation; 1.
    int32_t transformAll(const matrixC4x4<double>& matrix) const;
    /// setUnitBase of every representation with the new unit base and the flag.
    void setUnitBaseAll(double unitBase, bool recursive) const;

    // Lookups (at, inherited, views the index-th child of any tag). Children are counted anew
    // before every step; the views answered share the child's node (not owning).

    /// The first representation whose content (through the class of its tag) carries exactly
    /// the tag; a representation without content has the empty tag. An empty view when none.
    mGeomRepresentationC findByContentTag(const mzComStringC& tag) const;
    /// The first "ALTFMTREP" child whose content's "FMTNAME" equals the name ignoring case
    /// (children of other tags are passed over; reading "FMTNAME" appends it empty to a
    /// content without one). An empty view when none.
    mGeomRepAltFormatC findAltFormat(const mzComStringC& formatName) const;
};
