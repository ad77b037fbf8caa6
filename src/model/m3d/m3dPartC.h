// m3dPartC, the part document ("PART"), registered for its tag among the documents and the
// geometry operations.
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A part document. Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none, as the registry makes its prototypes.
class m3dPartC : public m3dDocumentC {
public:
    m3dPartC() = default;
    ~m3dPartC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dPartC> = "PART";
