// m3dSketchOnC, the placement reference of a sketch ("SKETCHON"): the datum plane it lies on
// ("PLANE") or a point and direction on a face of a feature ("FACE"), with their scale and
// transform, and the value accessors of the face placement.
#pragma once

#include "model/m3d/m3dBaseObjC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The "PLANE" value of a placement: the name of the datum plane (or other feature) the sketch
/// lies on, as a string. Owns bit and copy rule as metaObjectC.
class m3dSketchOnPlaneParamC : public metaObjStrC {
public:
    /// Views (owns 0) or owns the node.
    m3dSketchOnPlaneParamC(metaTreePtrT node, int32_t owns) : metaObjStrC(node, owns) {}
    ~m3dSketchOnPlaneParamC() override = default;
};

/// The "FACE" of a placement: "NAME" the feature whose face carries the sketch, "POINT3D" a point
/// on that face, "VEC3D" a direction at that point (never normalised). Owns bit and copy rule as
/// metaObjectC.
class m3dSketchOnFaceParamC : public m3dBaseObjC {
public:
    /// A new free "FACE" node, owned: released with the façade unless handed on.
    m3dSketchOnFaceParamC();
    /// Views (owns 0) or owns the node.
    m3dSketchOnFaceParamC(metaTreePtrT node, int32_t owns) : m3dBaseObjC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dSketchOnFaceParamC(const metaObjectC& other, int32_t ownsOverride)
        : m3dBaseObjC(other, ownsOverride) {}
    ~m3dSketchOnFaceParamC() override = default;

    static mzComStringC keyword() { return mzComStringC("FACE"); }
};

/// A sketch's placement reference. It holds "PLANE" or "FACE" (or neither); whatever sets
/// "PLANE" removes "FACE". Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes. One thread at a time uses one façade.
class m3dSketchOnC : public m3dGeomOpBaseC {
public:
    m3dSketchOnC() = default;
    /// Views (owns 0) or owns the node.
    m3dSketchOnC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    ~m3dSketchOnC() override = default;

    /// "SKETCHON", the key of the placement in a sketch.
    static mzComStringC keyword() { return mzComStringC("SKETCHON"); }

    /// A "PLANE" / "FACE" child exists (creates nothing).
    bool isOnPlane() const;
    bool isOnFace() const;
    /// "PLANE" (appended when missing), not owning.
    m3dSketchOnPlaneParamC getPlane();
    /// The "PLANE" string when there is a "PLANE" child, else "" (creates nothing).
    mzComStringC getPlaneName() const;
    /// Removes "FACE" (and its subtree) when present and sets the "PLANE" string to the name
    /// ("PLANE" appended when missing); nothing on an empty façade.
    void setPlaneName(const mzComStringC& name);
    /// "FACE" (appended when missing), not owning.
    m3dSketchOnFaceParamC getFace();
    /// Gives "FACE" (appended when missing) the content of the other object's node: its children
    /// are replaced by copies of the other's, in order, and its tag and value become the other's.
    /// Nothing when the other object has no node.
    void setFace(const metaObjectC& other);
    /// "FACE"/"POINT3D" and "FACE"/"VEC3D" when there is a "FACE" child, else (0, 0, 0).
    vec3d getFaceOrigin();
    vec3d getFaceDirection();

    /// With a "FACE" child: every number of its "POINT3D" times the factor; "VEC3D" and "PLANE"
    /// stay. 1. A refused factor (see geomOpArgumentsC) changes nothing and answers 0.
    int32_t scale(double factor) override;
    /// With a "FACE" child: its point mapped by the matrix, its direction by the matrix without
    /// translation (not normalised); a "PLANE" carries no geometry and stays. 1; a refused
    /// matrix changes nothing and answers 0.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dSketchOnC> = "SKETCHON";

// ---- value accessors of any façade: "POINT3D" and "VEC3D" children ---------------------------

/// "POINT3D" (appended when missing) as a 3D point, (0, 0, 0) unless it holds exactly 3 numbers.
vec3d getPoint3d(metaObjectC& owner);
/// "POINT3D" / "VEC3D" (appended when missing) made to hold exactly these 3 numbers.
void setPoint3d(metaObjectC& owner, const vec3d& point);
void setVec3d(metaObjectC& owner, const vec3d& vector);
