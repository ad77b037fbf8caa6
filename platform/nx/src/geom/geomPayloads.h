// Payloads of the geometry objects that hold plain values: points and curves, matrices,
// coordinate systems, datums, smart objects (directions, axes, planes, transforms), sketches,
// sections and collectors with their selection rules, and the face and edge records.
#pragma once

#include "session/objectRecordC.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nxstandin {

using vec3T = std::array<double, 3>;
using mat3T = std::array<double, 9>; // rows X, Y, Z

inline constexpr mat3T kIdentityMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// A point (type 2), line (3), arc or circle (5) or ellipse (6). Arc and ellipse centres are in
// the frame of their matrix (absolute = R^T * c); angles are radians.
class curveDataC : public objectPayloadC {
public:
    enum class shapeE { Point, Line, Arc, Ellipse };

    const char* kind() const override { return "curve"; }

    shapeE shape = shapeE::Point;
    vec3T start{}; // the point, or the start of a line
    vec3T end{};
    mat3T matrix = kIdentityMatrix;
    uint32_t matrixId = 0; // the matrix object the curve was made with, 0 when none
    vec3T center{};
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    double major = 0.0; // ellipse semi-axes and the rotation of the major axis in the frame
    double minor = 0.0;
    double rotation = 0.0;
    uint32_t expression = 0; // a point made from a point expression: it follows the expression
};

// A matrix object (stand-in type 901): an orthonormal frame.
class matrixDataC : public objectPayloadC {
public:
    const char* kind() const override { return "matrix"; }
    mat3T values = kIdentityMatrix;
};

// A coordinate system (stand-in type 900): origin and axes.
class csysDataC : public objectPayloadC {
public:
    const char* kind() const override { return "csys"; }
    vec3T origin{};
    mat3T matrix = kIdentityMatrix;
    uint32_t matrixId = 0;
};

// A datum axis (196) or datum plane (197) owned by its feature. A plane's X direction is its
// U direction.
class datumDataC : public objectPayloadC {
public:
    const char* kind() const override { return "datum"; }
    vec3T origin{};
    vec3T direction{}; // axis direction, or plane normal
    vec3T xDirection{1, 0, 0};
    uint32_t feature = 0;
    // What a datum follows at every update (local ids, 0 for none): an axis its two points, a
    // plane its point and direction.
    uint32_t followPoint = 0;
    uint32_t followPoint2 = 0;
    uint32_t followDirection = 0;
};

// Values the object interface builds from and passes to builders (no C-interface type). A
// direction made from a vector expression, and an axis or plane made from a point and a
// direction, keep what they were made from (local ids, 0 for none) and follow it at every update.
class smartDataC : public objectPayloadC {
public:
    enum class roleE { Direction, Axis, Plane, Xform };

    const char* kind() const override { return "smart"; }

    roleE role = roleE::Direction;
    vec3T origin{};
    vec3T vector{0, 0, 1};          // direction, axis direction, plane normal
    mat3T matrix = kIdentityMatrix; // transforms only
    uint32_t point = 0;             // the point its origin follows
    uint32_t expression = 0;        // the vector expression a direction follows
    uint32_t direction = 0;         // the direction an axis or plane follows
    bool reversed = false;          // a direction against its expression
};

// A geometric constraint of a sketch as it was given: its kind and its two geometries (local
// ids) with their point types.
struct sketchConstraintC {
    enum class kindE { Perpendicular, Midpoint };
    kindE kind = kindE::Perpendicular;
    std::array<uint32_t, 2> ids{};
    std::array<int, 2> pointTypes{};
};

// A dimension of a sketch: the distance between two curve points (association 1 a curve's
// start, 2 its end) driven by an expression (local id).
struct sketchDimensionC {
    std::array<uint32_t, 2> ids{};
    std::array<int, 2> assoc{};
    vec3T origin{}; // where its text sits
    uint32_t expression = 0;
};

// A sketch (134): its plane frame, the curves added to it, its constraints and dimensions and
// its feature.
class sketchDataC : public objectPayloadC {
public:
    const char* kind() const override { return "sketch"; }
    vec3T origin{};
    mat3T matrix = kIdentityMatrix; // rows X, Y and the normal Z
    std::vector<uint32_t> curves;
    std::vector<sketchConstraintC> constraints;
    std::vector<sketchDimensionC> dimensions;
    uint32_t feature = 0;
    // The smart plane, X direction and origin point the sketch was placed by (local ids, 0 for
    // none): when they move, the sketch and its curves move with them.
    uint32_t planeRef = 0;
    uint32_t axisRef = 0;
    uint32_t originRef = 0;
    bool active = false;
    // The sketch's preferences, as they were set.
    bool continuousAutoDimensioning = true;
    bool inferredConstraints = true;
    bool solvingTolerance = false;
};

// One selection rule: which objects of a part it collects. Ids are local ids in that part.
struct ruleC {
    enum class kindE {
        CurveDumb,           // the curves themselves
        CurveFeature,        // every curve of the features (sketches)
        CurveDumbFromPoints, // the points themselves (hole positions)
        BodyDumb,            // the bodies
        FaceDumb,            // the faces
        EdgeFace,            // every edge of the faces
        EdgeIntersect,       // edges shared by a face of ids and a face of otherIds
        EdgeDumb             // the edges themselves
    };
    kindE kind = kindE::CurveDumb;
    std::vector<uint32_t> ids;
    std::vector<uint32_t> otherIds;
    bool includeSheets = false;
};

/* The file name of a rule kind ("curveDumb" ...), and back; an unknown name answers false. */
const char* ruleKindName(ruleC::kindE kind);
bool ruleKindFromName(const std::string& name, ruleC::kindE& kind);

// The rules of a section (a profile for extrude and revolve) or of a collector (edges or faces
// for blends and chamfers). Both are objects of the object interface without a C type.
class ruleSetDataC : public objectPayloadC {
public:
    explicit ruleSetDataC(bool isCollector) : collector(isCollector) {}

    const char* kind() const override { return collector ? "collector" : "section"; }

    bool collector;
    std::vector<ruleC> rules;
    double distanceTolerance = 0.0; // 0: the part's modelling tolerance
    double chainingTolerance = 0.0;
    bool allowSelfIntersection = false;
};

// A face (70/2) or edge (70/3) record: which body holds it. Its geometry and its place in the
// body's face or edge order live in the body's payload.
class topologyDataC : public objectPayloadC {
public:
    topologyDataC(bool isEdge, uint32_t bodyId) : edge(isEdge), body(bodyId) {}

    const char* kind() const override { return edge ? "edge" : "face"; }

    bool edge;
    uint32_t body;
};

} // namespace nxstandin
