// mMeshMembersC, the members of a mesh assembly ("MESHMEMS"): its "MESHMEM" children in order.
#pragma once

#include "model/mesh/mMesh3dBaseC.h"
#include "model/mesh/mMeshMemberC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mMeshAsmC;

/// The member list. Its mesh part and its container part view one node (reach the node through
/// object()). Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none.
class mMeshMembersC : public mMesh3dBaseC, public metaObjKeyContainerTemplateC<mMeshMemberC> {
public:
    mMeshMembersC() = default;
    /// Views (owns 0) or owns the node.
    mMeshMembersC(metaTreePtrT node, int32_t owns)
        : mMesh3dBaseC(node, owns), metaObjKeyContainerTemplateC(node, owns) {}
    ~mMeshMembersC() override = default;

    using mMesh3dBaseC::object;

    static mzComStringC keyword() { return mzComStringC("MESHMEMS"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// The number of "MESHMEM" children.
    int32_t getCount() const { return count(); }
    /// A view of the index-th of them; a view without node past the end (nothing is created).
    mMeshMemberC getMember(int32_t index) const { return at(index); }
    /// The parent node (the "MESHASM") as a mesh assembly; its tag is not checked.
    mMeshAsmC getAssembly() const;
};
