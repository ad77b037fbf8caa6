// Datum axes (196) and datum planes (197): the objects datum features make.
#pragma once

#include "DisplayableObject.h"
#include "ISurface.h"
#include "NXMathTypes.h"

namespace NXOpen {

namespace Features {
class Feature;
}

class DatumAxis : public DisplayableObject {
public:
    using DisplayableObject::DisplayableObject;
    Point3d Origin() const;
    Vector3d Direction() const;
    Features::Feature* Feature() const;
};

class DatumPlane : public DisplayableObject, public ISurface {
public:
    using DisplayableObject::DisplayableObject;
    Point3d Origin() const;
    Vector3d Normal() const;
    Features::Feature* Feature() const;
};

} // namespace NXOpen
