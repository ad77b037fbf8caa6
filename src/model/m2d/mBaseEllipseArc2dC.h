// mBaseEllipseArc2dC, the ellipse arc ("ELLIPSEARC").
#pragma once

#include "model/m2d/mBaseEllipseCore2dC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// An arc of an ellipse. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class mBaseEllipseArc2dC : public mBaseEllipseCore2dC {
public:
    mBaseEllipseArc2dC() = default;
    ~mBaseEllipseArc2dC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<mBaseEllipseArc2dC> = "ELLIPSEARC";
