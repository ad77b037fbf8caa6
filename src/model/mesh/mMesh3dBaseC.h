// mMesh3dBaseC, the root of the mesh model façades: documents, preferences, size boxes, patches,
// threads, members and the document pool.
#pragma once

#include "model/meta/metaObjectC.h"

#include <cstdint>

/// A node of a mesh model. Owns bit and copy rule as metaObjectC (copying an owning façade
/// clones its tree); default-constructed it views no node and owns none. One thread at a time
/// uses one façade.
class mMesh3dBaseC : public metaObjectC {
public:
    mMesh3dBaseC() = default;
    /// Views (owns 0) or owns the node.
    mMesh3dBaseC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mMesh3dBaseC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    mMesh3dBaseC(const mMesh3dBaseC& source) = default;
    mMesh3dBaseC& operator=(const mMesh3dBaseC& source) = default;
    ~mMesh3dBaseC() override = default;

    /// The node seen as a plain façade (the mesh part of classes that hold a second metaObjectC
    /// part), for the navigation and editing of metaObjectC.
    metaObjectC& object() { return *this; }
    const metaObjectC& object() const { return *this; }
};
