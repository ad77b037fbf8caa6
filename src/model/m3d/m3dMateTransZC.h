// m3dMateTransZC, the translation mate along z ("TRANSZ").
#pragma once

#include "model/m3d/m3dMateC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A translation mate. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none, as the registry makes its prototypes.
class m3dMateTransZC : public m3dMateC {
public:
    m3dMateTransZC() = default;
    ~m3dMateTransZC() override = default;

    /// "TRANSZ", the tag of its nodes.
    static mzComStringC keyword();
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dMateTransZC> = "TRANSZ";
