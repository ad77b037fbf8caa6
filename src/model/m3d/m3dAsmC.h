// m3dAsmC, the assembly document ("ASSEMBLY"), registered for its tag among the documents and
// the geometry operations.
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// An assembly document. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dAsmC : public m3dDocumentC {
public:
    m3dAsmC() = default;
    ~m3dAsmC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dAsmC> = "ASSEMBLY";
