// Sketches: a plane frame holding curves (given in their final place), the sketch feature, the
// in-place builder that makes a sketch, and the part's sketch collection.
#pragma once

#include "Builder.h"
#include "DisplayableObject.h"
#include "NXMathTypes.h"

namespace NXOpen {

namespace Features {
class Feature;
}
class CoordinateSystem;
class Curve;
class Direction;
class Expression;
class Point;

// How one sketch is edited: kept with the sketch (in the part file, undone with it). The
// stand-in infers and dimensions nothing and solves only block rectangles, so these only read
// back what was set.
class SketchPreferences {
public:
    explicit SketchPreferences(tag_t sketch) : m_sketch(sketch) {}

    bool ContinuousAutoDimensioning() const;
    void SetContinuousAutoDimensioning(bool on);
    bool CreateInferredConstraints() const;
    void SetCreateInferredConstraints(bool create);
    bool UseSolvingTolerance() const;
    void SetUseSolvingTolerance(bool use);

private:
    tag_t m_sketch;
};

class Sketch : public DisplayableObject {
public:
    enum ViewReorient { ViewReorientFalse = 0, ViewReorientTrue = 1 };
    enum InferConstraintsOption {
        InferConstraintsOptionDontInferConstraints = 0,
        InferConstraintsOptionInferCoincidentConstraints = 1,
        InferConstraintsOptionInferNoConstraints = 2
    };
    enum UpdateLevel { UpdateLevelSketchOnly = 0, UpdateLevelModel = 1 };
    // The dimension between two points of curves.
    enum ConstraintType { ConstraintTypeParallelDim = 21 };
    enum DimensionOption { DimensionOptionCreateAsDriving = 0 };

    // A geometry of a geometric constraint: a curve or point of the sketch's part and which of
    // its points counts (0: the geometry itself).
    struct ConstraintGeometry {
        NXObject* Geometry = nullptr;
        int PointType = 0;
        int SplineDefiningPointIndex = 0;
    };
    // An end of a dimension: a curve and its point (AssocType 1 the start, 2 the end).
    struct DimensionGeometry {
        NXObject* Geometry = nullptr;
        int AssocType = 0;
        int AssocValue = 0;
        Point3d HelpPoint{};
        NXObject* View = nullptr;
    };

    using DisplayableObject::DisplayableObject;

    void Activate(ViewReorient reorient);
    /* Adds a curve of the sketch's part to the sketch (once). */
    void AddGeometry(Curve* curve, InferConstraintsOption infer);
    /* Recorded constraints of two geometries (of the sketch's part): lines at right angles; a
       point on the perpendicular bisector of a line. A null geometry throws
       NX_ERR_INVALID_ARGUMENT. */
    void CreatePerpendicularConstraint(const ConstraintGeometry& first,
                                       const ConstraintGeometry& second);
    void CreateMidpointConstraint(const ConstraintGeometry& first,
                                  const ConstraintGeometry& second);
    /* A dimension between two curve points whose value the expression (of the sketch's part)
       drives. Only ConstraintTypeParallelDim and DimensionOptionCreateAsDriving are offered;
       others throw NX_ERR_INVALID_ARGUMENT. The stand-in solves only a block rectangle (see
       the README of platform/nx): a change of its dimensions' expressions places it again at
       the next update. */
    void CreateDimension(ConstraintType type, const DimensionGeometry& first,
                         const DimensionGeometry& second, const Point3d& origin,
                         Expression* expression, DimensionOption option);
    /* With UpdateLevelModel the sketch is solved and the features rebuilt when it moved. */
    void Deactivate(ViewReorient reorient, UpdateLevel update);
    bool IsActive() const;
    Features::Feature* Feature() const;
    /* Rows X, Y and the normal Z. */
    Matrix3x3 Orientation() const;
    Point3d Origin() const;
    /* This sketch's own preferences (owned by the proxy). */
    SketchPreferences* Preferences();

private:
    SketchPreferences m_preferences{Tag()};
};

class SketchInPlaceBuilder : public Builder {
public:
    using Builder::Builder;

    /* 0: the sketch origin is the given point; 1: inferred from the plane reference. */
    void SetOriginOptionInfer(int option) { m_originOption = option; }
    /* 0: the plane of the coordinate system; 1: the plane reference. */
    void SetPlaneOption(int option) { m_planeOption = option; }
    /* A datum plane, smart plane or planar face. */
    void SetPlaneReference(NXObject* plane) { m_plane = plane; }
    /* The sketch's X direction (projected into its plane). */
    void SetAxisReference(Direction* axis) { m_axis = axis; }
    void SetSketchOrigin(Point* origin) { m_origin = origin; }
    void SetCsystem(CoordinateSystem* csys) { m_csys = csys; }
    int OriginOptionInfer() const { return m_originOption; }

    /* Makes the sketch and its "SKETCH" feature; answers the sketch. */
    NXObject* Commit() override;

private:
    int m_originOption = 0;
    int m_planeOption = 0;
    NXObject* m_plane = nullptr;
    Direction* m_axis = nullptr;
    Point* m_origin = nullptr;
    CoordinateSystem* m_csys = nullptr;
};

class SketchCollection {
public:
    explicit SketchCollection(tag_t part) : m_part(part) {}
    /* The sketch argument must be null (editing is not offered). */
    SketchInPlaceBuilder* CreateSketchInPlaceBuilder2(Sketch* sketch);

private:
    tag_t m_part;
};

} // namespace NXOpen
