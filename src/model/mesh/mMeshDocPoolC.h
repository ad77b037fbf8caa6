// mMeshDocPoolC, the document pool of a mesh assembly ("MESHDOCPOOL"): the documents its members
// place, each entry any child, counted by position whatever its tag.
#pragma once

#include "model/mesh/mMesh3dBaseC.h"

#include "model/meta/metaObjListContainerC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mMeshDocC;

/// The pool: count and childAt (by position, any tag) come from the list container. Its mesh
/// part and its container part view one node (reach the node through object()). Owns bit and
/// copy rule as metaObjectC; default-constructed it views no node and owns none.
class mMeshDocPoolC : public mMesh3dBaseC, public metaObjListContainerC {
public:
    mMeshDocPoolC() = default;
    /// Views (owns 0) or owns the node.
    mMeshDocPoolC(metaTreePtrT node, int32_t owns)
        : mMesh3dBaseC(node, owns), metaObjListContainerC(node, owns) {}
    ~mMeshDocPoolC() override = default;

    using metaObjListContainerC::count;
    using mMesh3dBaseC::object;

    static mzComStringC keyword() { return mzComStringC("MESHDOCPOOL"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// Links the node (its clone when the flag is set) as the last entry and answers its
    /// position, the pool's count minus 1; -1 (nothing appended) for an empty façade or a node
    /// the tree service would not link.
    int32_t addNode(metaTreePtrT node, bool clone);
    /// A view of the entry at the position as a mesh document; a view without node for a
    /// position below 0 or past the last entry.
    mMeshDocC getDocument(int32_t position) const;
};
