// mGeomRepAltFormatC, the representation that carries a file of another format ("ALTFMTREP").
#pragma once

#include "model/doc/mGeomRepresentationC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A representation holding an embedded file of another format. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes.
class mGeomRepAltFormatC : public mGeomRepresentationC {
public:
    mGeomRepAltFormatC() = default;
    ~mGeomRepAltFormatC() override = default;

    /// "ALTFMTREP", the tag of its nodes.
    static mzComStringC keyword();
};

template <> inline constexpr const char* metaObjectClassKeyword<mGeomRepAltFormatC> = "ALTFMTREP";
