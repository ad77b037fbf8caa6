// mBaseArc2dC, the arc ("ARC") through its start, a point between and its end, its first three
// POINT children.
#pragma once

#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

/// An arc through three points; its shape part and its point list view one node. Owns bit and copy
/// rule as metaObjectC; default-constructed it views no node and owns none, as the registry makes
/// its prototypes.
class mBaseArc2dC : public mBaseShape2dC, public metaObjListPoint2dContainerC {
public:
    mBaseArc2dC() = default;
    ~mBaseArc2dC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<mBaseArc2dC> = "ARC";
