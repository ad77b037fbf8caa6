// The number lists of a mesh patch: the numbers of its corner points "MPKNRS"
// (mMeshPointNumbersC) and of its corner normals "MNORNRS" (mMeshNormalNumbersC), unnamed
// integer tokens in corner order.
#pragma once

#include "model/meta/metaObjListValContainerT.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// "MPKNRS": positions in the part's "MESH3DPKS", one per corner. Read with at (a stored double
/// truncates; a missing entry reads 0 with found 0), written with append. Owns bit and copy rule
/// as metaObjectC; default-constructed it views no node and owns none.
class mMeshPointNumbersC : public metaObjListValContainerT<int32_t> {
public:
    mMeshPointNumbersC() = default;
    mMeshPointNumbersC(metaTreePtrT node, int32_t owns) : metaObjListValContainerT(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("MPKNRS"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};

/// "MNORNRS": positions in the part's "MESH3DNORS", one per corner; as mMeshPointNumbersC.
class mMeshNormalNumbersC : public metaObjListValContainerT<int32_t> {
public:
    mMeshNormalNumbersC() = default;
    mMeshNormalNumbersC(metaTreePtrT node, int32_t owns) : metaObjListValContainerT(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("MNORNRS"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};
