// The four builders of part-level mechatronics objects: transport surface, collision body,
// collision (line) sensor and distance sensor, each through its NX Open builder.
#include "geomcore/part/partMechatronics.h"
#include "geomcore/part/partRunS.h"

#include "buildercommon/nxText.h"
#include "geomcore/internal/buildSupport.h"

#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/matrixC4x4.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Mechatronics/PhysicsManager.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/SmartObject.h"

#include <cfloat>

namespace {

// NX's collision shapes: a line (no cross-section), a box, the convex hull of the geometry.
constexpr int kShapeLine = 2;
constexpr int kShapeBox = 0;
constexpr int kShapeConvex = 4;
// Lets the sensor's length, width, height and centre be set explicitly, as createCollisionSensor
// does further down.
constexpr int kShapePropertiesUserDefined = 1;

// Destroys the builder when the scope ends, also when a call on it throws.
template <class Builder> class builderScopeT {
public:
    // Takes over the duty to destroy the builder. The template argument is deduced from the
    // pointer, so callers write builderScopeT without naming the builder type. The pointer must
    // not be null, as neither the destructor nor the arrow operator checks it.
    explicit builderScopeT(Builder* builder) : m_builder(builder) {}
    // A copy would call Destroy a second time on the same builder.
    builderScopeT(const builderScopeT&) = delete;
    builderScopeT& operator=(const builderScopeT&) = delete;
    ~builderScopeT() {
        try {
            m_builder->Destroy();
        } catch (...) {
            // A destructor must not throw; the builder is gone with the session anyway.
        }
    }
    Builder* operator->() const { return m_builder; }

private:
    Builder* m_builder;
};

// Trims before the conversion, so blanks around a catalogue name do not become part of the
// identifier.
NXOpen::NXString objectName(const mzComStringC& name) {
    return Str2NXStr(makeNXIdentifier(name.trimmed()));
}

NXOpen::Point3d point3d(const vec3d& p) {
    return {p.x, p.y, p.z};
}

// The rows of M that become the sensor's X, Y and Z rows, per axis selector.
const int kSensorRows[3][3] = {{2, 0, 1}, {1, 2, 0}, {0, 1, 2}};

// The selector must be 0, 1 or 2, since it indexes the table unchecked; createCollisionSensor
// tests it first. With selector 0 the rows are 2, 0, 1: the sensor's X is the matrix's Z, its Y
// the matrix's X and its Z the matrix's Y. All three table entries are cyclic shifts, so a
// right-handed matrix stays right-handed.
NXOpen::Matrix3x3 sensorOrientation(const mat4x4d& matrix, int32_t axisSelector) {
    const int* rows = kSensorRows[axisSelector];
    const vec3d x = matrixRow(matrix, rows[0]);
    const vec3d y = matrixRow(matrix, rows[1]);
    const vec3d z = matrixRow(matrix, rows[2]);
    // Matrix3x3 is filled row by row, Xx, Xy, Xz first; createCollisionSensor reads the X axis
    // back from these three members.
    return {x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z};
}

// Reports the sensor that is left out and lets the build go on; the caller returns nullptr after
// it.
void warnAxisSelector(const mzComStringC& name, int32_t axisSelector) {
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted,
                        "Geometry engine; document '" + partSteps::workPartLeaf() + "'",
                        mzComStringC("Line sensor \"%1\": the axis selector %2 is not 0, 1 or 2; "
                                     "no sensor is made.")
                            .arg(name)
                            .arg(axisSelector));
}

// Answers the first rigid body the collection yields, or nullptr when the part has none, which
// createDistanceSensor allows.
NXOpen::NXObject* firstRigidBody(NXOpen::Part* work) {
    for (NXOpen::Mechatronics::McdObject* rigidBody : *work->PhysicsManager()->RigidBodies()) {
        return rigidBody;
    }
    return nullptr;
}

} // namespace

NXOpen::NXObject* createTransportSurface(const mzComStringC& name, NXOpen::Face* face,
                                         const vec3d& direction, double speed) {
    NXOpen::Part* work = workPart();
    // The nullptr asks for a builder of a new object rather than one editing an existing surface.
    // The same holds for the other three builders.
    builderScopeT builder(
        work->PhysicsManager()->TransportSurfaceCollection()->CreateTransportSurfaceBuilder(
            nullptr));
    builder->ParallelVelocity()->SetValue(speed);
    builder->SetName(objectName(name));
    (void)builder->Faces()->Add(face);
    // Only the direction matters for the velocity, so its base point is simply the origin; the
    // magnitude comes from the speed set above.
    builder->SetVelocityVector(work->Directions()->CreateDirection(
        NXOpen::Point3d{0.0, 0.0, 0.0}, NXOpen::Vector3d{direction.x, direction.y, direction.z},
        NXOpen::SmartObject::UpdateOptionWithinModeling));
    // Commit runs before the scope ends, so the returned object exists by the time the builder is
    // destroyed.
    return builder->Commit();
}

NXOpen::NXObject* createCollisionBody(const mzComStringC& name, NXOpen::Face* face) {
    builderScopeT builder(
        workPart()->PhysicsManager()->CollisionBodyCollection()->CreateCollisionBodyBuilder(
            nullptr));
    builder->SetCollisionShape(kShapeConvex);
    builder->SetGeometry({face});
    builder->SetHighlightOnCollision(true);
    // The hull is calculated after the shape and the face have been set, because it is derived
    // from them.
    builder->CalculateConvex();
    builder->SetName(objectName(name));
    return builder->Commit();
}

NXOpen::NXObject* createCollisionSensor(const mzComStringC& name, NXOpen::Body* body,
                                        const mat4x4d& matrix, int32_t axisSelector, double length,
                                        double diameter) {
    // Both refusals come before the builder is created, so an early return leaves nothing in the
    // part to clean up.
    if (body == nullptr) {
        return nullptr;
    }
    // This range check also protects the table lookup in sensorOrientation, so it has to stay
    // ahead of that call.
    if (axisSelector < 0 || axisSelector > 2) {
        // No orientation could be given to the sensor: its coordinate system would be all zero.
        warnAxisSelector(name, axisSelector);
        return nullptr;
    }
    const NXOpen::Matrix3x3 orientation = sensorOrientation(matrix, axisSelector);
    vec3d centre = originOf(matrix);
    NXOpen::Part* work = workPart();
    builderScopeT builder(
        work->PhysicsManager()->CollisionSensorCollection()->CreateCollisionSensorBuilder(nullptr));
    builder->SetName(objectName(name));
    builder->SetShapeProperties(kShapePropertiesUserDefined);
    // Zero and negative diameters also count as a line. The line keeps its centre at the
    // connection point; only the box is shifted.
    if (diameter < DBL_EPSILON) {
        builder->SetCollisionShape(kShapeLine);
    } else {
        builder->SetCollisionShape(kShapeBox);
        // The box is centred on the middle of the sensor's length, along its own X axis.
        const vec3d xAxis{orientation.Xx, orientation.Xy, orientation.Xz};
        // The shift makes the box start at the connection point instead of straddling it. With the
        // origin at (10, 0, 0), a sensor X axis of (0, 0, 1) and length 50, the centre becomes
        // (10, 0, 25) and the box spans z from 0 to 50. This relies on the matrix rows being unit
        // vectors.
        centre = addVectors(centre, scaledVector(xAxis, length / 2.0));
    }
    builder->SetGeometry({body});
    // The coordinate system and the centre point below must use the same centre, so both follow
    // the shift made for a box.
    builder->CollisionShape()->SetOrientation(
        work->CoordinateSystems()->CreateCoordinateSystem(point3d(centre), orientation, true));
    builder->CollisionShape()->SetCenterPoint(work->Points()->CreatePoint(point3d(centre)));
    builder->CollisionShape()->Length()->SetValue(length);
    builder->CollisionShape()->Width()->SetValue(diameter);
    builder->CollisionShape()->Height()->SetValue(diameter);
    return builder->Commit();
}

NXOpen::NXObject* createDistanceSensor(const mzComStringC& name, NXOpen::Body* body,
                                       const mat4x4d& matrix, double range, double angle) {
    // The body serves only as a condition here: it is not handed to the builder, which is attached
    // to a rigid body instead.
    if (body == nullptr) {
        return nullptr;
    }
    const vec3d centre = originOf(matrix);
    const vec3d zAxis = matrixRow(matrix, 2);
    NXOpen::Part* work = workPart();
    builderScopeT builder(
        work->PhysicsManager()->DistanceSensorCollection()->CreateDistanceSensorBuilder(nullptr));
    builder->SetName(objectName(name));
    builder->Angle()->SetValue(angle);
    builder->Range()->SetValue(range);
    // The direction starts at the same centre as the sensor point set below, so the sensor looks
    // out from the connection point.
    builder->SetDirection(work->Directions()->CreateDirection(
        point3d(centre), NXOpen::Vector3d{zAxis.x, zAxis.y, zAxis.z},
        NXOpen::SmartObject::UpdateOptionWithinModeling));
    builder->SetPoint(work->Points()->CreatePoint(point3d(centre)));
    NXOpen::NXObject* rigidBody = firstRigidBody(work);
    // The rigid body is optional: without one, the sensor is still committed, unattached.
    if (rigidBody != nullptr) {
        (void)builder->RigidBody()->Add(rigidBody);
    }
    return builder->Commit();
}
