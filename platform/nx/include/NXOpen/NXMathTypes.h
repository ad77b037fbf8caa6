// Plain value types of the object interface: points, vectors and 3x3 matrices (rows are the
// X, Y and Z axes).
#pragma once

namespace NXOpen {

struct Point3d {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

struct Vector3d {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

struct Matrix3x3 {
    double Xx = 1.0, Xy = 0.0, Xz = 0.0;
    double Yx = 0.0, Yy = 1.0, Yz = 0.0;
    double Zx = 0.0, Zy = 0.0, Zz = 1.0;
};

} // namespace NXOpen
