// Positioning constraints and their references: type, alignment, the value expression and
// limits, suppression and persistence, and the geometry of the components they relate.
#pragma once

#include "../NXMathTypes.h"
#include "../NXObject.h"

#include <vector>

namespace NXOpen {

class Expression;

namespace Positioning {

class ConstraintReference;

class Constraint : public NXObject {
public:
    enum Type {
        TypeUndefined = 0,
        TypeTouch = 1,
        TypeFix = 3,
        TypeDistance = 4,
        TypeAngle = 9,
        TypeFit = 10
    };
    enum Alignment { AlignmentInferAlign = 0, AlignmentCoAlign = 1, AlignmentContraAlign = 2 };
    /* What the last solve of the network made of the constraint, in NX's order. */
    enum SolverStatus {
        SolverStatusNewlyCreated,
        SolverStatusSuppressed,
        SolverStatusOutOfDate,
        SolverStatusOverConstrained,
        SolverStatusNotConsistentDims,
        SolverStatusNotConsistentOther,
        SolverStatusNotConsistentUnknown,
        SolverStatusBetweenFixed,
        SolverStatusNotSolved,
        SolverStatusSolved,
        SolverStatusCannotSolve,
        SolverStatusDelayed,
        SolverStatusIgnoredInArrangement,
        SolverStatusInternallyInconsistent,
        SolverStatusUnloadedGeometry,
        SolverStatusPendingConvertedMc,
        SolverStatusConflictingWithWave
    };

    using NXObject::NXObject;

    Type ConstraintType() const;
    /* Another number throws NX_ERR_INVALID_ARGUMENT. */
    void SetConstraintType(Type type);
    Alignment ConstraintAlignment() const;
    void SetConstraintAlignment(Alignment alignment);
    /* The value: a distance (mm) or an angle (degrees). */
    NXOpen::Expression* Expression();
    bool ExpressionDriven() const;
    void SetExpressionDriven(bool expressionDriven);
    void SetLowerLimitEnabled(bool enabled);
    void SetLowerLimitRightHandSide(const NXString& rhs);
    void SetUpperLimitEnabled(bool enabled);
    void SetUpperLimitRightHandSide(const NXString& rhs);
    bool Suppressed() const;
    void SetSuppressed(bool suppressed);
    bool Persistent() const;
    void SetPersistent(bool persistent);
    /* A reference to geometry of a movable component (geometry of the component's part is
       taken as its occurrence). A fix takes one reference, other types two. */
    ConstraintReference* CreateConstraintReference(NXObject* movableObject, NXObject* geometry,
                                                   bool usesAxis, bool isIndirect,
                                                   bool useGeometryPort);
    std::vector<ConstraintReference*> GetReferences();
    /* NewlyCreated until a solve has seen it; then Solved, Suppressed, NotConsistentDims (it
       cannot hold together with the constraints it shares components with), BetweenFixed
       (neither side may move) or UnloadedGeometry (a reference's geometry is gone). */
    SolverStatus GetConstraintStatus();
};

class ConstraintReference : public NXObject {
public:
    using NXObject::NXObject;

    /* With the hint the reference's component stays when the network is solved. */
    void SetFixHint(bool fixHint);
    bool FixHint() const;
    void SetHelpPoint(const Point3d& point);
    /* The component and the geometry; nullptr for what no longer exists. */
    NXObject* GetMovableObject();
    NXObject* GetGeometry();
};

} // namespace Positioning

} // namespace NXOpen
