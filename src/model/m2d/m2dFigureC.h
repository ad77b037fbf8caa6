// m2dFigureC, a 2D figure document ("FIGURE").
#pragma once

#include "model/m2d/m2dDocumentC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A figure document. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none, as the registry makes its prototypes.
class m2dFigureC : public m2dDocumentC {
public:
    m2dFigureC() = default;
    ~m2dFigureC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m2dFigureC> = "FIGURE";
