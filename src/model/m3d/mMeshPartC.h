// mMeshPartC, the mesh part document ("MESHPART").
#pragma once

#include "model/m3d/mMeshDocC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A mesh part. Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none, as the registry makes its prototypes.
class mMeshPartC : public mMeshDocC {
public:
    mMeshPartC() = default;
    ~mMeshPartC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<mMeshPartC> = "MESHPART";
