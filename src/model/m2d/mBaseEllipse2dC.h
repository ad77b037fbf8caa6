// mBaseEllipse2dC, the ellipse ("ELLIPSE").
#pragma once

#include "model/m2d/mBaseEllipseCore2dC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// An ellipse. Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none, as the registry makes its prototypes.
class mBaseEllipse2dC : public mBaseEllipseCore2dC {
public:
    mBaseEllipse2dC() = default;
    ~mBaseEllipse2dC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<mBaseEllipse2dC> = "ELLIPSE";
