// mMeshGeomRepContentC, mesh content carried as a geometry representation of a document
// ("MESHREPCONTENT").
#pragma once

#include "model/doc/mGeomRepresentationC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A mesh content representation. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none, as the registry makes its prototypes.
class mMeshGeomRepContentC : public mGeomRepresentationC {
public:
    mMeshGeomRepContentC() = default;
    ~mMeshGeomRepContentC() override = default;
};

template <>
inline constexpr const char* metaObjectClassKeyword<mMeshGeomRepContentC> = "MESHREPCONTENT";
