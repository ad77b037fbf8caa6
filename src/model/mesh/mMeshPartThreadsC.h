// mMeshPartThreadsC, the threads of a mesh part ("MESHPARTTHRS"): its "MESHPARTTHR" children in
// order, and their transform.
#pragma once

#include "model/mesh/mMeshPartThreadC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The thread list. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none.
class mMeshPartThreadsC : public metaObjKeyContainerTemplateC<mMeshPartThreadC> {
public:
    mMeshPartThreadsC() = default;
    /// Views (owns 0) or owns the node.
    mMeshPartThreadsC(metaTreePtrT node, int32_t owns) : metaObjKeyContainerTemplateC(node, owns) {}
    ~mMeshPartThreadsC() override = default;

    static mzComStringC keyword() { return mzComStringC("MESHPARTTHRS"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// The number of "MESHPARTTHR" children.
    int32_t getCount() const { return count(); }
    /// A view of the index-th of them; a view without node past the end (nothing is created).
    mMeshPartThreadC getThread(int32_t index) const { return at(index); }
    /// mMeshPartThreadC::transform of every thread, in order (counted once).
    void transformThreads(const matrixC4x4<double>& matrix);
};
