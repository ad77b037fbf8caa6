// Sketches, the in-place sketch builder and the part's sketch collection.
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Curve.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Sketch.h"
#include "NXOpen/SmartObject.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "geom/sketchSolve.h"
#include "geom/smartFollow.h"
#include "geom/vectorMath.h"
#include "nxopen/geomValues.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

#include <algorithm>

using namespace nxstandin;

namespace {

// Reads and edits the sketchDataC payload behind each sketch proxy. Interface methods run inside
// openCall, which hands them the session; queries go through sketchOf, and edits go through
// changePayload. Curves and expressions are stored as local ids of the owning part, so incoming
// proxies are translated before anything is recorded. Constraints and dimensions are only appended
// here; the solver is called from Deactivate, and only at model update level. The in-place builder
// settles a frame and an origin first, then commits a SKETCH feature whose callback makes the
// sketch object.
const sketchDataC& sketchOf(const sessionC& session, tag_t sketch) {
    return payloadOf<sketchDataC>(session, sketch, "a sketch");
}

// Resolves the id in the part that owns the sketch, because constraints and dimensions refer to
// geometry by that part's local ids.
uint32_t geometryIn(sessionC& session, tag_t sketch, const NXOpen::NXObject* geometry) {
    return localIdIn(session, session.owningPart(sketch), tagOf(geometry, "geometry"),
                     "a geometry of the sketch");
}

// Both ids are resolved before changePayload runs, so an exception from either lookup leaves the
// constraint list as it was. The position in the arrays matters: pointTypes[0] belongs to ids[0]
// and pointTypes[1] to ids[1].
void addConstraint(sessionC& session, tag_t sketch, sketchConstraintC::kindE kind,
                   const NXOpen::Sketch::ConstraintGeometry& first,
                   const NXOpen::Sketch::ConstraintGeometry& second) {
    sketchConstraintC constraint;
    constraint.kind = kind;
    constraint.ids = {geometryIn(session, sketch, first.Geometry),
                      geometryIn(session, sketch, second.Geometry)};
    constraint.pointTypes = {first.PointType, second.PointType};
    changePayload<sketchDataC>(session, sketch, "a sketch",
                               [&](sketchDataC& data) { data.constraints.push_back(constraint); });
}

} // namespace

namespace NXOpen {

// Only this sketch's flag is set; the flags of other sketches are not touched, and the view stays
// where it is because reorient is ignored.
void Sketch::Activate(ViewReorient reorient) {
    (void)reorient;
    openCall("Sketch::Activate", [&](sessionC& session) {
        changePayload<sketchDataC>(session, Tag(), "a sketch",
                                   [](sketchDataC& sketch) { sketch.active = true; });
    });
}

// Records the curve as a member of the sketch and nothing more: the infer option is ignored, so no
// constraint comes from this call.
void Sketch::AddGeometry(Curve* curve, InferConstraintsOption infer) {
    (void)infer;
    openCall("Sketch::AddGeometry", [&](sessionC& session) {
        uint32_t id =
            localIdIn(session, session.owningPart(Tag()), tagOf(curve, "curve"), "the curve");
        changePayload<sketchDataC>(session, Tag(), "a sketch", [&](sketchDataC& sketch) {
            // A curve is listed once however often it is added: with ids {4, 7}, adding 7 changes
            // nothing and adding 9 gives {4, 7, 9}.
            if (std::find(sketch.curves.begin(), sketch.curves.end(), id) == sketch.curves.end()) {
                sketch.curves.push_back(id);
            }
        });
    });
}

void Sketch::CreatePerpendicularConstraint(const ConstraintGeometry& first,
                                           const ConstraintGeometry& second) {
    openCall("Sketch::CreatePerpendicularConstraint", [&](sessionC& session) {
        addConstraint(session, Tag(), sketchConstraintC::kindE::Perpendicular, first, second);
    });
}

void Sketch::CreateMidpointConstraint(const ConstraintGeometry& first,
                                      const ConstraintGeometry& second) {
    openCall("Sketch::CreateMidpointConstraint", [&](sessionC& session) {
        addConstraint(session, Tag(), sketchConstraintC::kindE::Midpoint, first, second);
    });
}

// Accepts just one combination, a parallel dimension created as driving, and refuses others before
// any object is looked up. The dimension is appended last, once both geometries and the expression
// have been resolved.
void Sketch::CreateDimension(ConstraintType type, const DimensionGeometry& first,
                             const DimensionGeometry& second, const Point3d& origin,
                             Expression* expression, DimensionOption option) {
    openCall("Sketch::CreateDimension", [&](sessionC& session) {
        if (type != ConstraintTypeParallelDim || option != DimensionOptionCreateAsDriving) {
            fail(NX_ERR_INVALID_ARGUMENT,
                 "dimension type " + std::to_string(type) + " option " + std::to_string(option));
        }
        sketchDimensionC dimension;
        dimension.ids = {geometryIn(session, Tag(), first.Geometry),
                         geometryIn(session, Tag(), second.Geometry)};
        dimension.assoc = {first.AssocType, second.AssocType};
        dimension.origin = {origin.X, origin.Y, origin.Z};
        // The expression is kept by id rather than by its present value, so the dimension stays
        // tied to the expression itself.
        dimension.expression = localIdIn(session, session.owningPart(Tag()),
                                         tagOf(expression, "expression"), "the expression");
        changePayload<sketchDataC>(session, Tag(), "a sketch", [&](sketchDataC& sketch) {
            sketch.dimensions.push_back(dimension);
        });
    });
}

// Clears the active flag at any update level, then solves only for UpdateLevelModel. The solver is
// given the whole part, not just this sketch, and the rebuild is skipped when solveSketches
// returns false.
void Sketch::Deactivate(ViewReorient reorient, UpdateLevel update) {
    (void)reorient;
    openCall("Sketch::Deactivate", [&](sessionC& session) {
        changePayload<sketchDataC>(session, Tag(), "a sketch",
                                   [](sketchDataC& sketch) { sketch.active = false; });
        tag_t part = session.owningPart(Tag());
        if (update == UpdateLevelModel && solveSketches(session, part)) {
            rebuildPart(session, part);
        }
    });
}

bool Sketch::IsActive() const {
    return openCall("Sketch::IsActive",
                    [&](sessionC& session) { return sketchOf(session, Tag()).active; });
}

Features::Feature* Sketch::Feature() const {
    return openCall("Sketch::Feature", [&](sessionC& session) {
        return proxyAs<Features::Feature>(session, featureOfObject(session, Tag()));
    });
}

// The matrix holds the sketch axes as rows; row 2 is the normal, which sketch-based directions
// rely on.
Matrix3x3 Sketch::Orientation() const {
    return openCall("Sketch::Orientation", [&](sessionC& session) {
        return toMatrix3x3(sketchOf(session, Tag()).matrix);
    });
}

Point3d Sketch::Origin() const {
    return openCall("Sketch::Origin",
                    [&](sessionC& session) { return toPoint3d(sketchOf(session, Tag()).origin); });
}

// The payload is read for its check alone, and the result is dropped. The returned object is a
// member of this proxy, so the caller must not delete it or use it after the proxy is gone.
SketchPreferences* Sketch::Preferences() {
    return openCall("Sketch::Preferences", [&](sessionC& session) {
        sketchOf(session, Tag());
        return &m_preferences;
    });
}

namespace {

// Shared path of the preference setters. The public method's name is passed in so that openCall
// gets that name and not the helper's.
template <class F> void changeSketchPreference(const char* callName, tag_t sketch, F&& change) {
    openCall(callName, [&](sessionC& session) {
        changePayload<sketchDataC>(session, sketch, "a sketch", change);
    });
}

} // namespace

// The setting lives in the sketch payload, not in the preferences object, which only needs the
// sketch's tag to reach it.
bool SketchPreferences::ContinuousAutoDimensioning() const {
    return openCall("SketchPreferences::ContinuousAutoDimensioning", [&](sessionC& session) {
        return sketchOf(session, m_sketch).continuousAutoDimensioning;
    });
}

void SketchPreferences::SetContinuousAutoDimensioning(bool on) {
    changeSketchPreference("SketchPreferences::SetContinuousAutoDimensioning", m_sketch,
                           [&](sketchDataC& sketch) { sketch.continuousAutoDimensioning = on; });
}

bool SketchPreferences::CreateInferredConstraints() const {
    return openCall("SketchPreferences::CreateInferredConstraints", [&](sessionC& session) {
        return sketchOf(session, m_sketch).inferredConstraints;
    });
}

void SketchPreferences::SetCreateInferredConstraints(bool create) {
    changeSketchPreference("SketchPreferences::SetCreateInferredConstraints", m_sketch,
                           [&](sketchDataC& sketch) { sketch.inferredConstraints = create; });
}

bool SketchPreferences::UseSolvingTolerance() const {
    return openCall("SketchPreferences::UseSolvingTolerance", [&](sessionC& session) {
        return sketchOf(session, m_sketch).solvingTolerance;
    });
}

void SketchPreferences::SetUseSolvingTolerance(bool use) {
    changeSketchPreference("SketchPreferences::SetUseSolvingTolerance", m_sketch,
                           [&](sketchDataC& sketch) { sketch.solvingTolerance = use; });
}

// The placement is worked out completely before commitFeature is called, so a refused plane, axis
// or point creates no feature. A plane takes precedence over a coordinate system, and with neither
// the identity frame is used.
NXObject* SketchInPlaceBuilder::Commit() {
    return openCall("SketchInPlaceBuilder::Commit", [&](sessionC& session) {
        tag_t part = Part();
        vec3T origin{};
        mat3T frame = kIdentityMatrix;
        bool planeGiven = true;
        // Both the option and a plane are needed here; with the option set but no plane, the
        // choice falls through to the coordinate system.
        if (m_planeOption == 1 && m_plane) {
            if (!planeFrameOfAny(session, m_plane->Tag(), origin, frame)) {
                fail(NX_ERR_WRONG_OBJECT_TYPE, "the plane reference is not planar");
            }
        } else if (m_csys) {
            const auto& csys = payloadOf<csysDataC>(session, m_csys->Tag(), "a coordinate system");
            origin = csys.origin;
            frame = csys.matrix;
        } else {
            planeGiven = false; // the absolute XY plane through the origin point
        }
        // The axis supplies only the X direction. Row 2 of the frame, the plane's normal, is
        // passed on as Z, and the axis' own origin is not used.
        if (m_axis) {
            vec3T x = payloadOf<smartDataC>(session, m_axis->Tag(), "a direction").vector;
            frameFromZX(row(frame, 2), x, frame);
        }
        if (m_origin) {
            // the origin point, dropped into the sketch plane
            vec3T at = payloadOf<curveDataC>(session, m_origin->Tag(), "a point").start;
            vec3T z = row(frame, 2);
            // Subtracts the point's height above the plane along the normal: with origin (0,0,5),
            // z (0,0,1) and point (3,4,9) the height is 4 and the result is (3,4,5). Without a
            // given plane the point is taken as it is, which moves the XY plane up to z = 9.
            origin = planeGiven ? sub(at, scale(z, dot(sub(at, origin), z))) : at;
        }
        featureDataC feature;
        feature.type = "SKETCH";
        // Filled in by the commit callback and read after commitFeature returns, hence the capture
        // by reference.
        tag_t sketch = NULL_TAG;
        commitFeature(session, part, feature, [&](uint32_t featureId) {
            auto data = std::make_shared<sketchDataC>();
            data->origin = origin;
            data->matrix = frame;
            data->feature = featureId;
            // The three references are set together or not at all, so an axis or point is followed
            // only alongside a followable plane. A sketch placed on a face or a coordinate system
            // gets none of them here.
            if (m_planeOption == 1 && m_plane && followablePlane(session.object(m_plane->Tag()))) {
                // placed by a plane object (not a face): it follows the plane, axis and point
                data->planeRef = followableId(session, part, m_plane->Tag());
                // An id of 0 stands for no reference.
                data->axisRef = m_axis ? followableId(session, part, m_axis->Tag()) : 0;
                data->originRef = m_origin ? followableId(session, part, m_origin->Tag()) : 0;
            }
            sketch = makeGeometryObject(session, part, UF_sketch_type, data);
            // The callback reports the local ids of what the feature made, here the single sketch.
            return std::vector<uint32_t>{session.tagEntry(sketch)->localId};
        });
        SetCommitted({sketch});
        return proxyAs<NXObject>(session, sketch);
    });
}

// Serves new sketches only. The part is looked up first, so a bad part tag is met before the
// argument is judged or a builder is allocated.
SketchInPlaceBuilder* SketchCollection::CreateSketchInPlaceBuilder2(Sketch* sketch) {
    return openCall("SketchCollection::CreateSketchInPlaceBuilder2", [&](sessionC& session) {
        session.part(m_part);
        if (sketch) {
            fail(NX_ERR_INVALID_ARGUMENT, "editing an existing sketch is not offered");
        }
        return new SketchInPlaceBuilder(m_part);
    });
}

} // namespace NXOpen
