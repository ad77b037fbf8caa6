// mMeshPatchesC, the patches of a mesh part ("MESHPATCHES"): the list of its "MESHPATCH"
// children with the append of a new patch.
#pragma once

#include "model/mesh/mMesh3dBaseC.h"
#include "model/mesh/mMeshPatchC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mMeshPartC;

/// The patch list: count and at (by position among the "MESHPATCH" children) come from the
/// keyed container. Its mesh part and its container part view one node (reach the node through
/// object()). Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none.
class mMeshPatchesC : public mMesh3dBaseC, public metaObjKeyContainerTemplateC<mMeshPatchC> {
public:
    mMeshPatchesC() = default;
    /// Views (owns 0) or owns the node.
    mMeshPatchesC(metaTreePtrT node, int32_t owns)
        : mMesh3dBaseC(node, owns), metaObjKeyContainerTemplateC(node, owns) {}
    ~mMeshPatchesC() override = default;

    using mMesh3dBaseC::object;

    static mzComStringC keyword() { return mzComStringC("MESHPATCHES"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// Appends a new empty "MESHPATCH" as the last child and answers a view of it (an empty view
    /// for an empty façade).
    mMeshPatchC addPatch();
    /// The parent node (the "MESHPART") as a mesh part; its tag is not checked.
    mMeshPartC getPart() const;
};
