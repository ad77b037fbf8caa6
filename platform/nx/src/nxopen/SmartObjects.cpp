// Points, directions, axes, planes, transforms, coordinate systems, lines and datum objects, and
// the part collections that make them.
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Curve.h"
#include "NXOpen/Datum.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Sketch.h"
#include "NXOpen/SmartObject.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "geom/smartFollow.h"
#include "geom/vectorMath.h"
#include "nxopen/geomValues.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"
#include "session/expressionC.h"

using namespace nxstandin;

namespace nxstandin {

// Makes geometric helper objects and reads them back from the session. Collections check their
// input, fill a payload such as curveDataC or smartDataC, and wrap the new object in a proxy;
// accessors read the payload at each call. Several objects built from others store both the value
// taken now and the source's followable id, so that an update can derive them again, with 0 for no
// source. builderExpression adds a system-named Number expression and adjusts its unit only when
// the kind is not a length: Degrees for an angle, empty otherwise.
NXOpen::Expression* builderExpression(sessionC& session, tag_t part, const std::string& rhs,
                                      valueKindE kind) {
    tag_t tag = addExpression(session, part, "Number",
                              nextSystemExpressionName(*session.part(part).state), rhs, true);
    if (kind != valueKindE::Length) {
        changePayload<expressionDataC>(session, tag, "an expression", [&](expressionDataC& data) {
            data.unit = kind == valueKindE::Angle ? "Degrees" : "";
        });
    }
    return proxyAs<NXOpen::Expression>(session, tag);
}

} // namespace nxstandin

namespace {

// Directions, axes, planes and transforms share this one payload type and are told apart by its
// role field, so the same read serves all four.
const smartDataC& smartOf(const sessionC& session, tag_t tag) {
    return payloadOf<smartDataC>(session, tag, "a smart object");
}

// Datum axes and datum planes share datumDataC: its direction is the line's direction for an axis
// and the normal for a plane.
const datumDataC& datumOf(const sessionC& session, tag_t tag) {
    return payloadOf<datumDataC>(session, tag, "a datum");
}

// The caller must choose T to match smart.role, because the proxy type and the stored role are
// given separately.
template <class T> T* makeSmartProxy(sessionC& session, tag_t part, const smartDataC& smart) {
    return proxyAs<T>(session, makeSmart(session, part, smart));
}

// A point is stored as a curveDataC of which only start is set, which is why code that takes a
// point reads its start field.
NXOpen::Point* pointAt(sessionC& session, tag_t part, const vec3T& at) {
    curveDataC point;
    point.start = at;
    return proxyAs<NXOpen::Point>(session, makeCurve(session, part, point));
}

// A direction keeps a zero vector as it is: the builder that takes it refuses it at commit.
smartDataC directionOf(const vec3T& origin, const vec3T& vector) {
    // Normalising here means callers may pass any length: (0,3,4) is stored as (0,0.6,0.8).
    vec3T u = unit(vector);
    smartDataC smart;
    smart.role = smartDataC::roleE::Direction;
    smart.origin = origin;
    smart.vector = u;
    return smart;
}

// Uses the matrix without testing it; the callers test it themselves or take one that a frame
// helper has built.
NXOpen::CartesianCoordinateSystem* csysProxy(sessionC& session, tag_t part, const vec3T& origin,
                                             const mat3T& matrix) {
    return proxyAs<NXOpen::CartesianCoordinateSystem>(session,
                                                      makeCsys(session, part, origin, matrix));
}

} // namespace

namespace NXOpen {

// Every option other than VisibilityOptionInvisible clears the blanked flag, so the object is
// shown.
void SmartObject::SetVisibility(VisibilityOption visibility) {
    openCall("SmartObject::SetVisibility", [&](sessionC& session) {
        session.object(Tag());
        session.editObject(Tag()).blanked = visibility == VisibilityOptionInvisible;
    });
}

Point3d Point::Coordinates() const {
    return openCall("Point::Coordinates", [&](sessionC& session) {
        return toPoint3d(payloadOf<curveDataC>(session, Tag(), "a point").start);
    });
}

Point3d Direction::Origin() const {
    return openCall("Direction::Origin",
                    [&](sessionC& session) { return toPoint3d(smartOf(session, Tag()).origin); });
}

// A direction created here comes back in unit length, whatever length was passed in, or as zero if
// a zero vector was given.
Vector3d Direction::Vector() const {
    return openCall("Direction::Vector",
                    [&](sessionC& session) { return toVector3d(smartOf(session, Tag()).vector); });
}

Point3d Axis::Origin() const {
    return openCall("Axis::Origin",
                    [&](sessionC& session) { return toPoint3d(smartOf(session, Tag()).origin); });
}

Vector3d Axis::DirectionVector() const {
    return openCall("Axis::DirectionVector",
                    [&](sessionC& session) { return toVector3d(smartOf(session, Tag()).vector); });
}

// Replaces the origin and the id of the point it came from in one change, so the stored value and
// its source cannot disagree. The axis' vector and its direction link are kept.
void Axis::SetPoint(Point* point) {
    openCall("Axis::SetPoint", [&](sessionC& session) {
        vec3T at = payloadOf<curveDataC>(session, tagOf(point, "point"), "a point").start;
        uint32_t follows = followableId(session, session.owningPart(Tag()), point->Tag());
        changePayload<smartDataC>(session, Tag(), "an axis", [&](smartDataC& axis) {
            axis.origin = at;
            axis.point = follows;
        });
    });
}

// Counterpart of SetPoint: the vector and its source change together, while the origin and the
// point link stay. The vector is taken over as stored in the direction, with any reversal already
// applied.
void Axis::SetDirection(Direction* direction) {
    openCall("Axis::SetDirection", [&](sessionC& session) {
        vec3T along = smartOf(session, tagOf(direction, "direction")).vector;
        uint32_t follows = followableId(session, session.owningPart(Tag()), direction->Tag());
        changePayload<smartDataC>(session, Tag(), "an axis", [&](smartDataC& axis) {
            axis.vector = along;
            axis.direction = follows;
        });
    });
}

// Like the other plane setters, this only changes the proxy. The stored plane keeps its origin and
// normal until Evaluate is called.
void Plane::SetMethod(MethodType method) {
    m_method = method;
}

// The list is copied, but the objects in it are not, so they must still exist when Evaluate reads
// them.
void Plane::SetGeometry(const std::vector<NXObject*>& geometry) {
    m_geometry = geometry;
}

void Plane::SetAlternate(int alternate) {
    m_alternate = alternate;
}

void Plane::ResetAlternate() {
    m_alternate = 0;
}

// Carries the method and geometry set on the proxy over to the stored plane. Call it after
// SetMethod and SetGeometry; all checks and lookups come before the payload is changed, so a
// refused input leaves the plane as it was.
void Plane::Evaluate() {
    openCall("Plane::Evaluate", [&](sessionC& session) {
        // A fixed plane has nothing to derive, so it keeps the origin and normal it already has,
        // and any geometry set is ignored.
        if (m_method == MethodTypeFixed) {
            return;
        }
        // The order in the list counts: the point comes first and the direction second.
        if (m_method != MethodTypePointDirection || m_geometry.size() != 2) {
            fail(NX_ERR_INVALID_ARGUMENT, "a plane through a point takes a point and a direction");
        }
        vec3T at = payloadOf<curveDataC>(session, tagOf(m_geometry[0], "point"), "a point").start;
        vec3T normal = smartOf(session, tagOf(m_geometry[1], "direction")).vector;
        // A direction may legitimately hold a zero vector, as directionOf lets it through, so the
        // test has to be made here; a plane without a normal would be useless to whatever reads
        // its frame.
        if (norm(normal) < 1e-12) {
            fail(NX_ERR_INVALID_ARGUMENT, "the plane's direction has no length");
        }
        // The ids are taken in the plane's own part, since that is where the links are resolved.
        tag_t part = session.owningPart(Tag());
        uint32_t point = followableId(session, part, m_geometry[0]->Tag());
        uint32_t direction = followableId(session, part, m_geometry[1]->Tag());
        changePayload<smartDataC>(session, Tag(), "a plane", [&](smartDataC& plane) {
            plane.origin = at;
            plane.vector = unit(normal);
            plane.point = point; // the plane follows its point and direction
            plane.direction = direction;
        });
    });
}

Point3d Plane::Origin() const {
    return openCall("Plane::Origin",
                    [&](sessionC& session) { return toPoint3d(smartOf(session, Tag()).origin); });
}

Vector3d Plane::Normal() const {
    return openCall("Plane::Normal",
                    [&](sessionC& session) { return toVector3d(smartOf(session, Tag()).vector); });
}

Point3d Xform::Origin() const {
    return openCall("Xform::Origin",
                    [&](sessionC& session) { return toPoint3d(smartOf(session, Tag()).origin); });
}

// The axes are the rows of the matrix; row 2 equals the vector stored beside it.
Matrix3x3 Xform::Orientation() const {
    return openCall("Xform::Orientation",
                    [&](sessionC& session) { return toMatrix3x3(smartOf(session, Tag()).matrix); });
}

Point3d CoordinateSystem::Origin() const {
    return openCall("CoordinateSystem::Origin", [&](sessionC& session) {
        return toPoint3d(payloadOf<csysDataC>(session, Tag(), "a coordinate system").origin);
    });
}

Matrix3x3 CoordinateSystem::Orientation() const {
    return openCall("CoordinateSystem::Orientation", [&](sessionC& session) {
        return toMatrix3x3(payloadOf<csysDataC>(session, Tag(), "a coordinate system").matrix);
    });
}

// ---- collections ----

Point* PointCollection::CreatePoint(const Point3d& coordinates) {
    // A point made from coordinates has no source to follow, so no expression id is set.
    return openCall("PointCollection::CreatePoint", [&](sessionC& session) {
        return pointAt(session, m_part, toVec3(coordinates));
    });
}

// Makes a point that takes its position from a point-valued expression and remembers that
// expression.
Point* PointCollection::CreatePoint(Expression* point, SmartObject::UpdateOption update) {
    (void)update;
    return openCall("PointCollection::CreatePoint", [&](sessionC& session) {
        tag_t expression = tagOf(point, "point");
        // The expression is evaluated by name, and names belong to a part, so the state comes from
        // the part that owns the expression rather than from m_part.
        expressionValueC value = evaluatePartExpression(
            *session.part(session.owningPart(expression)).state, session.object(expression).name);
        // A number or any other kind of value has no coordinates to give; only a triple is
        // accepted, and the test comes before the point is made.
        if (value.kind != expressionValueC::kindE::Triple) {
            fail(NX_ERR_EXPRESSION_TYPE, "not a point expression");
        }
        curveDataC made;
        made.start = value.triple;
        made.expression = followableId(session, m_part, expression); // it follows at updates
        return proxyAs<Point>(session, makeCurve(session, m_part, made));
    });
}

void PointCollection::DeletePoint(Point* point) {
    openCall("PointCollection::DeletePoint",
             [&](sessionC& session) { session.deleteObject(tagOf(point, "point")); });
}

Direction* DirectionCollection::CreateDirection(const Point3d& origin, const Vector3d& vector,
                                                SmartObject::UpdateOption update) {
    (void)update;
    return openCall("DirectionCollection::CreateDirection", [&](sessionC& session) {
        return makeSmartProxy<Direction>(session, m_part,
                                         directionOf(toVec3(origin), toVec3(vector)));
    });
}

// Copies the datum's origin and direction as they are now. No followable id is set, unlike in the
// sketch and expression variants below.
Direction* DirectionCollection::CreateDirection(DatumAxis* axis, Sense sense,
                                                SmartObject::UpdateOption update) {
    (void)update;
    return openCall("DirectionCollection::CreateDirection", [&](sessionC& session) {
        const datumDataC& datum = datumOf(session, tagOf(axis, "axis"));
        // The sense is applied to the value: an axis along (0,0,1) with SenseReverse gives
        // (0,0,-1).
        vec3T vector = sense == SenseReverse ? scale(datum.direction, -1) : datum.direction;
        return makeSmartProxy<Direction>(session, m_part, directionOf(datum.origin, vector));
    });
}

Direction* DirectionCollection::CreateDirection(Sketch* sketch, Sense sense,
                                                SmartObject::UpdateOption update) {
    (void)update;
    return openCall("DirectionCollection::CreateDirection", [&](sessionC& session) {
        const auto& data = payloadOf<sketchDataC>(session, tagOf(sketch, "sketch"), "a sketch");
        // Row 2 of the sketch matrix is its normal.
        vec3T normal = row(data.matrix, 2);
        smartDataC direction =
            directionOf(data.origin, sense == SenseReverse ? scale(normal, -1) : normal);
        direction.direction = followableId(session, m_part, sketch->Tag()); // normal to it
        // The id above leads to the sketch, whose normal is not reversed, so the flag has to
        // record that the vector was turned round. For a normal (0,0,1) and SenseReverse the
        // stored vector is (0,0,-1) with reversed true.
        direction.reversed = sense == SenseReverse;
        return makeSmartProxy<Direction>(session, m_part, direction);
    });
}

// The direction follows up to two sources: the expression for its vector and, if one is given, the
// point for its origin.
Direction* DirectionCollection::CreateDirection(Point* origin, Expression* vector, Sense sense,
                                                SmartObject::UpdateOption update) {
    (void)update;
    return openCall("DirectionCollection::CreateDirection", [&](sessionC& session) {
        tag_t expression = tagOf(vector, "vector");
        expressionValueC value = evaluatePartExpression(
            *session.part(session.owningPart(expression)).state, session.object(expression).name);
        if (value.kind != expressionValueC::kindE::Triple) {
            fail(NX_ERR_EXPRESSION_TYPE, "not a vector expression");
        }
        // The origin is optional; a null one puts the direction at (0,0,0), and its point id is
        // then 0.
        vec3T from = origin ? payloadOf<curveDataC>(session, origin->Tag(), "a point").start
                            : vec3T{0, 0, 0};
        // Reversal comes before normalising: the triple (0,0,5) with SenseReverse becomes (0,0,-5)
        // and is stored as (0,0,-1).
        vec3T along = sense == SenseReverse ? scale(value.triple, -1) : value.triple;
        smartDataC direction = directionOf(from, along);
        direction.point = origin ? followableId(session, m_part, origin->Tag()) : 0;
        direction.expression = followableId(session, m_part, expression);
        direction.reversed = sense == SenseReverse;
        return makeSmartProxy<Direction>(session, m_part, direction);
    });
}

// Starts from a copy of the direction's payload, then replaces the role and the links so that the
// axis follows the direction object and not the direction's own sources.
Axis* AxisCollection::CreateAxis(Point* point, Direction* direction,
                                 SmartObject::UpdateOption update) {
    (void)update;
    return openCall("AxisCollection::CreateAxis", [&](sessionC& session) {
        const smartDataC& along = smartOf(session, tagOf(direction, "direction"));
        smartDataC axis = along;
        axis.role = smartDataC::roleE::Axis;
        // The copied vector already includes the direction's reversal and expression value.
        // Keeping these two fields would tie the axis to the direction's source as well and mark
        // it as reversed a second time.
        axis.expression = 0;
        axis.reversed = false;
        axis.direction = followableId(session, m_part, direction->Tag());
        // Clears the point link copied from the direction. Without a point the axis keeps the
        // direction's origin as a plain value.
        axis.point = 0;
        if (point) {
            axis.origin = payloadOf<curveDataC>(session, point->Tag(), "a point").start;
            axis.point = followableId(session, m_part, point->Tag());
        }
        return makeSmartProxy<Axis>(session, m_part, axis);
    });
}

Plane* PlaneCollection::CreatePlane(const Point3d& origin, const Vector3d& normal,
                                    SmartObject::UpdateOption update) {
    (void)update;
    return openCall("PlaneCollection::CreatePlane", [&](sessionC& session) {
        // directionOf supplies the origin and the unit normal; its Direction role is replaced
        // below.
        smartDataC plane = directionOf(toVec3(origin), toVec3(normal));
        // The comparison can be exact because the vector has been normalised: it has either length
        // one or, for a zero input, length zero.
        if (norm(plane.vector) == 0.0) {
            fail(NX_ERR_INVALID_ARGUMENT, "a plane normal of zero length");
        }
        plane.role = smartDataC::roleE::Plane;
        return makeSmartProxy<Plane>(session, m_part, plane);
    });
}

// Builds a frame whose Z is the plane's normal and whose X comes from the direction, then places
// it in the plane. The parameter named scale hides the vector function of that name, which is why
// the calls are written nxstandin::scale.
Xform* XformCollection::CreateXformByPlaneXDirPoint(NXObject* plane, Direction* xDirection,
                                                    Point* point, SmartObject::UpdateOption update,
                                                    double scale, bool reverseX, bool reverseY) {
    (void)update;
    (void)scale;
    return openCall("XformCollection::CreateXformByPlaneXDirPoint", [&](sessionC& session) {
        vec3T origin{};
        mat3T frame{};
        // This accepts different kinds of planar object and yields one origin and frame for them,
        // so the rest need not know which kind it was.
        if (!planeFrameOfAny(session, tagOf(plane, "plane"), origin, frame)) {
            fail(NX_ERR_WRONG_OBJECT_TYPE, "the plane is neither a datum plane nor a planar face");
        }
        vec3T z = row(frame, 2);
        vec3T x = smartOf(session, tagOf(xDirection, "xDirection")).vector;
        mat3T matrix{};
        // X is reversed before the frame is built, so Y is derived from the reversed X. A
        // direction along the normal leaves no X in the plane and is refused.
        if (!frameFromZX(z, reverseX ? nxstandin::scale(x, -1) : x, matrix)) {
            fail(NX_ERR_INVALID_ARGUMENT, "degenerate frame");
        }
        // Y and Z are turned together to keep the frame right-handed: from the identity the rows
        // become (1,0,0), (0,-1,0) and (0,0,-1), whose determinant is still 1. Turning Y alone
        // would make it -1.
        if (reverseY) {
            matrix = fromRows(row(matrix, 0), nxstandin::scale(row(matrix, 1), -1),
                              nxstandin::scale(row(matrix, 2), -1));
        }
        // With no point the plane's own origin is used, and the drop below changes nothing. With
        // origin (0,0,2), z (0,0,1) and point (1,1,7) the height is 5, so the result is (1,1,2).
        // The sign of z does not matter here, so reverseY has no effect on the place.
        vec3T at = point ? payloadOf<curveDataC>(session, point->Tag(), "a point").start : origin;
        // the point, dropped into the plane
        at = sub(at, nxstandin::scale(z, dot(sub(at, origin), z)));
        smartDataC xform;
        xform.role = smartDataC::roleE::Xform;
        xform.origin = at;
        // Taken from the final matrix, so it points the other way when reverseY is set.
        xform.vector = row(matrix, 2);
        xform.matrix = matrix;
        return makeSmartProxy<Xform>(session, m_part, xform);
    });
}

// Only the first two rows of the given matrix are read and the third is derived, so a wrong third
// row has no effect. Rows that yield no frame are refused.
Xform* XformCollection::CreateXform(const Point3d& origin, const Matrix3x3& matrix,
                                    SmartObject::UpdateOption update, double scale) {
    (void)update;
    (void)scale;
    return openCall("XformCollection::CreateXform", [&](sessionC& session) {
        mat3T m = toMat3(matrix);
        mat3T frame{};
        if (!frameFromXY(row(m, 0), row(m, 1), frame)) {
            fail(NX_ERR_INVALID_ARGUMENT, "degenerate matrix");
        }
        smartDataC xform;
        xform.role = smartDataC::roleE::Xform;
        xform.origin = toVec3(origin);
        xform.vector = row(frame, 2);
        xform.matrix = frame;
        return makeSmartProxy<Xform>(session, m_part, xform);
    });
}

CartesianCoordinateSystem*
CoordinateSystemCollection::CreateCoordinateSystem(const Point3d& origin, const Matrix3x3& matrix,
                                                   bool temporary) {
    (void)temporary;
    return openCall("CoordinateSystemCollection::CreateCoordinateSystem", [&](sessionC& session) {
        mat3T m = toMat3(matrix);
        // This variant tests the matrix instead of rebuilding it: one that is off by more than the
        // tolerance is refused, whereas CreateXform would derive a frame from its first two rows.
        if (!isOrthonormal(m, 1e-8)) {
            fail(NX_ERR_MATRIX_NOT_ORTHONORMAL);
        }
        return csysProxy(session, m_part, toVec3(origin), m);
    });
}

CartesianCoordinateSystem*
CoordinateSystemCollection::CreateCoordinateSystem(Xform* xform, SmartObject::UpdateOption update) {
    (void)update;
    return openCall("CoordinateSystemCollection::CreateCoordinateSystem", [&](sessionC& session) {
        // The transform's origin and matrix are taken over as they stand, without a link back to
        // the transform.
        const smartDataC& frame = smartOf(session, tagOf(xform, "xform"));
        return csysProxy(session, m_part, frame.origin, frame.matrix);
    });
}

CartesianCoordinateSystem* CoordinateSystemCollection::CreateCoordinateSystem(
    const Point3d& origin, const Vector3d& xDirection, const Vector3d& yDirection) {
    return openCall("CoordinateSystemCollection::CreateCoordinateSystem", [&](sessionC& session) {
        mat3T frame{};
        // The directions are not tested for unit length or for being perpendicular; the call is
        // refused only when no frame can be built from them.
        if (!frameFromXY(toVec3(xDirection), toVec3(yDirection), frame)) {
            fail(NX_ERR_INVALID_ARGUMENT, "the X and Y directions are zero or parallel");
        }
        return csysProxy(session, m_part, toVec3(origin), frame);
    });
}

Line* CurveCollection::CreateLine(const Point3d& start, const Point3d& end) {
    return openCall("CurveCollection::CreateLine", [&](sessionC& session) {
        curveDataC line;
        line.shape = curveDataC::shapeE::Line;
        line.start = toVec3(start);
        line.end = toVec3(end);
        // The test is on the distance between the ends, so a line from (0,0,0) to (0,0,1e-13) is
        // refused too. It runs before makeCurve, so no curve is left behind.
        if (norm(sub(line.end, line.start)) < 1e-12) {
            fail(NX_ERR_CURVE_ZERO_LENGTH, "the line's ends coincide");
        }
        return proxyAs<Line>(session, makeCurve(session, m_part, line));
    });
}

Point3d Line::StartPoint() const {
    return openCall("Line::StartPoint", [&](sessionC& session) {
        return toPoint3d(payloadOf<curveDataC>(session, Tag(), "a line").start);
    });
}

Point3d Line::EndPoint() const {
    return openCall("Line::EndPoint", [&](sessionC& session) {
        return toPoint3d(payloadOf<curveDataC>(session, Tag(), "a line").end);
    });
}

Point3d Arc::CenterPoint() const {
    return openCall("Arc::CenterPoint", [&](sessionC& session) {
        const curveDataC& arc = payloadOf<curveDataC>(session, Tag(), "an arc");
        // The centre is stored in the arc's own frame and has to be turned back with the arc's
        // matrix; returning it directly would be right only for an identity matrix.
        return toPoint3d(fromFrame(arc.matrix, arc.center));
    });
}

double Arc::Radius() const {
    return openCall("Arc::Radius", [&](sessionC& session) {
        return payloadOf<curveDataC>(session, Tag(), "an arc").radius;
    });
}

Point3d DatumAxis::Origin() const {
    return openCall("DatumAxis::Origin",
                    [&](sessionC& session) { return toPoint3d(datumOf(session, Tag()).origin); });
}

Vector3d DatumAxis::Direction() const {
    return openCall("DatumAxis::Direction", [&](sessionC& session) {
        return toVector3d(datumOf(session, Tag()).direction);
    });
}

// The datum does not go through its own payload for this; the feature is found from the object's
// tag and wrapped in a proxy.
Features::Feature* DatumAxis::Feature() const {
    return openCall("DatumAxis::Feature", [&](sessionC& session) {
        return proxyAs<Features::Feature>(session, featureOfObject(session, Tag()));
    });
}

Point3d DatumPlane::Origin() const {
    return openCall("DatumPlane::Origin",
                    [&](sessionC& session) { return toPoint3d(datumOf(session, Tag()).origin); });
}

// A datum plane keeps its normal in the field that holds the line direction for a datum axis.
Vector3d DatumPlane::Normal() const {
    return openCall("DatumPlane::Normal", [&](sessionC& session) {
        return toVector3d(datumOf(session, Tag()).direction);
    });
}

Features::Feature* DatumPlane::Feature() const {
    return openCall("DatumPlane::Feature", [&](sessionC& session) {
        return proxyAs<Features::Feature>(session, featureOfObject(session, Tag()));
    });
}

} // namespace NXOpen
