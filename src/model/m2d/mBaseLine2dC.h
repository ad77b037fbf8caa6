// mBaseLine2dC, the straight line ("LINE"), whose start and end are its first two POINT children.
#pragma once

#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

/// A straight line; its shape part and its point list view one node. Default-constructed its point
/// list is empty. Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none, as the registry makes its prototypes.
class mBaseLine2dC : public mBaseShape2dC, public metaObjListPoint2dContainerC {
public:
    mBaseLine2dC() = default;
    ~mBaseLine2dC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<mBaseLine2dC> = "LINE";
