// mMeshAsmC, the mesh assembly document ("MESHASM").
#pragma once

#include "model/m3d/mMeshDocC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A mesh assembly. Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none, as the registry makes its prototypes.
class mMeshAsmC : public mMeshDocC {
public:
    mMeshAsmC() = default;
    ~mMeshAsmC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<mMeshAsmC> = "MESHASM";
