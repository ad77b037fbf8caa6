// mMesh3dBaseC, the root of the mesh model façades.
#pragma once

#include "model/meta/metaObjectC.h"

/// A node of a mesh model. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none.
class mMesh3dBaseC : public metaObjectC {
public:
    mMesh3dBaseC() = default;
    ~mMesh3dBaseC() override = default;
};
