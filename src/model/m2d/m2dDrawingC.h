// m2dDrawingC, a 2D drawing document ("DRAWING").
#pragma once

#include "model/m2d/m2dDocumentC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A drawing document. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none, as the registry makes its prototypes.
class m2dDrawingC : public m2dDocumentC {
public:
    m2dDrawingC() = default;
    ~m2dDrawingC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m2dDrawingC> = "DRAWING";
