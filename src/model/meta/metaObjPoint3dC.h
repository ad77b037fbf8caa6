// Points, directions and placements kept as lists of number tokens ("POINT" x y, "POINT3D" x y z,
// "VEC3D" dx dy dz, "MAT" with 16 entries row by row), and the point lists: containers whose
// "POINT" or "POINT3D" children are the points.
#pragma once

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjListValContainerT.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A 2D point: a value list of exactly two numbers. A list of any other length, or with a child
/// that is no number, reads as (0, 0) with found 0. Writing makes the list hold exactly the two
/// coordinates (see metaObjListValContainerT::setValues).
class metaObjPoint2dC : public metaObjListValContainerT<double> {
public:
    metaObjPoint2dC() = default;
    metaObjPoint2dC(metaTreePtrT node, int32_t owns) : metaObjListValContainerT(node, owns) {}
    metaObjPoint2dC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjListValContainerT(other, ownsOverride) {}

    vec2d getPoint(int32_t* found = nullptr) const;
    void setPoint(const vec2d& point);
};

/// A 3D point: a value list of exactly three numbers; as metaObjPoint2dC otherwise.
class metaObjPoint3dC : public metaObjListValContainerT<double> {
public:
    metaObjPoint3dC() = default;
    metaObjPoint3dC(metaTreePtrT node, int32_t owns) : metaObjListValContainerT(node, owns) {}
    metaObjPoint3dC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjListValContainerT(other, ownsOverride) {}

    vec3d getPoint(int32_t* found = nullptr) const;
    void setPoint(const vec3d& point);
};

/// A 4x4 matrix: a value list of exactly sixteen numbers, row by row (a placement: rows 0 to 2 the
/// axes, row 3 the translation). A list of any other length, or with a child that is no number,
/// reads as the identity with found 0. Writing makes the list hold exactly the sixteen entries
/// (overwritten in place when it holds sixteen numbers already).
class metaObjMatrix4x4C : public metaObjListValContainerT<double> {
public:
    metaObjMatrix4x4C() = default;
    metaObjMatrix4x4C(metaTreePtrT node, int32_t owns) : metaObjListValContainerT(node, owns) {}
    metaObjMatrix4x4C(const metaObjectC& other, int32_t ownsOverride)
        : metaObjListValContainerT(other, ownsOverride) {}

    mat4x4d getMatrix(int32_t* found = nullptr) const;
    void setMatrix(const mat4x4d& matrix);
};

/// The model object of a "MAT" node: the placement of a document, member, sketch or plane.
class mObjMatrix4x4C : public metaObjMatrix4x4C {
public:
    mObjMatrix4x4C() = default;
    mObjMatrix4x4C(metaTreePtrT node, int32_t owns) : metaObjMatrix4x4C(node, owns) {}
    mObjMatrix4x4C(const metaObjectC& other, int32_t ownsOverride)
        : metaObjMatrix4x4C(other, ownsOverride) {}
    static mzComStringC keyword() { return mzComStringC("MAT"); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};

/// The model object of a "POINT" node.
class mObjPoint2dC : public metaObjPoint2dC {
public:
    mObjPoint2dC() = default;
    mObjPoint2dC(metaTreePtrT node, int32_t owns) : metaObjPoint2dC(node, owns) {}
    mObjPoint2dC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjPoint2dC(other, ownsOverride) {}
    static mzComStringC keyword() { return mzComStringC("POINT"); }
};

/// The model object of a "POINT3D" node.
class mObjPoint3dC : public metaObjPoint3dC {
public:
    mObjPoint3dC() = default;
    mObjPoint3dC(metaTreePtrT node, int32_t owns) : metaObjPoint3dC(node, owns) {}
    mObjPoint3dC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjPoint3dC(other, ownsOverride) {}
    static mzComStringC keyword() { return mzComStringC("POINT3D"); }
};

/// The model object of a "VEC3D" node: a direction, three numbers like a 3D point.
class mObjVec3dC : public metaObjPoint3dC {
public:
    mObjVec3dC() = default;
    mObjVec3dC(metaTreePtrT node, int32_t owns) : metaObjPoint3dC(node, owns) {}
    mObjVec3dC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjPoint3dC(other, ownsOverride) {}
    static mzComStringC keyword() { return mzComStringC("VEC3D"); }
};

/// The points of a node: its "POINT" children, in child order.
class metaObjListPoint2dContainerC : public metaObjKeyContainerTemplateC<mObjPoint2dC> {
public:
    metaObjListPoint2dContainerC() = default;
    metaObjListPoint2dContainerC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns) {}
    metaObjListPoint2dContainerC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjKeyContainerTemplateC(other, ownsOverride) {}
};

/// The points of a node: its "POINT3D" children, in child order.
class metaObjListPoint3dContainerC : public metaObjKeyContainerTemplateC<mObjPoint3dC> {
public:
    metaObjListPoint3dContainerC() = default;
    metaObjListPoint3dContainerC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns) {}
    metaObjListPoint3dContainerC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjKeyContainerTemplateC(other, ownsOverride) {}

    /// Appends empty "POINT3D" children until the list holds at least n; removes none. Nothing
    /// for an empty façade.
    void ensureCount(int32_t n);
    /// Makes the list hold at least two points and writes the two into entries 0 and 1.
    void setTwoPoints(const vec3d& first, const vec3d& second);
    /// Entries 0 and 1 read as points ((0, 0, 0) for one that is missing or does not hold
    /// exactly three numbers); creates nothing.
    void getTwoPoints(vec3d* first, vec3d* second) const;
};

/// The model object of a "POINTS3D" node: a 3D point list.
class mObjPoints3dC : public metaObjListPoint3dContainerC {
public:
    mObjPoints3dC() = default;
    mObjPoints3dC(metaTreePtrT node, int32_t owns) : metaObjListPoint3dContainerC(node, owns) {}
    mObjPoints3dC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjListPoint3dContainerC(other, ownsOverride) {}
    static mzComStringC keyword() { return mzComStringC("POINTS3D"); }
};
