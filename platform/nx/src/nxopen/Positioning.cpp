// The positioner, its network, constraints and constraint references of the object interface.
#include "NXOpen/Positioning/ComponentPositioner.h"
#include "NXOpen/Positioning/Constraint.h"

#include "NXOpen/Expression.h"
#include "assembly/assemblyTree.h"
#include "assembly/constraintSolver.h"
#include "assembly/positioning.h"
#include "geom/geomObjects.h"
#include "nxopen/geomValues.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

namespace Positioning {

ComponentPositioner::ComponentPositioner(tag_t part) : m_part(part) {}

ComponentPositioner::~ComponentPositioner() = default;

void ComponentPositioner::BeginAssemblyConstraints() {
    openCall("ComponentPositioner::BeginAssemblyConstraints",
             [&](sessionC& session) { positionerState(session, m_part).constraintMode = true; });
}

void ComponentPositioner::EndAssemblyConstraints() {
    openCall("ComponentPositioner::EndAssemblyConstraints",
             [&](sessionC& session) { positionerState(session, m_part).constraintMode = false; });
}

void ComponentPositioner::ClearNetwork() {
    openCall("ComponentPositioner::ClearNetwork", [&](sessionC& session) {
        positionerStateC& state = positionerState(session, m_part);
        state.networkEstablished = false;
        state.moveObjects = false;
    });
}

Network* ComponentPositioner::EstablishNetwork() {
    return openCall("ComponentPositioner::EstablishNetwork", [&](sessionC& session) {
        positionerState(session, m_part).networkEstablished = true;
        if (!m_network) {
            m_network = std::make_unique<Network>(m_part);
        }
        return m_network.get();
    });
}

Constraint* ComponentPositioner::CreateConstraint(bool persistent) {
    return openCall("ComponentPositioner::CreateConstraint", [&](sessionC& session) {
        return proxyAs<Constraint>(session, createConstraint(session, m_part, persistent));
    });
}

void ComponentPositioner::DeleteNonPersistentConstraints() {
    openCall("ComponentPositioner::DeleteNonPersistentConstraints",
             [&](sessionC& session) { deleteNonPersistentConstraints(session, m_part); });
}

std::vector<NXObject*> ComponentPositioner::LoadConstraintGeometry() {
    return openCall("ComponentPositioner::LoadConstraintGeometry", [&](sessionC& session) {
        std::vector<NXObject*> geometry;
        for (tag_t constraint : constraintsOf(session, m_part)) {
            for (tag_t reference : referencesOf(session, constraint)) {
                if (tag_t object = referenceGeometry(session, reference)) {
                    geometry.push_back(proxyAs<NXObject>(session, object));
                }
            }
        }
        return geometry;
    });
}

std::vector<Constraint*> ComponentPositioner::Constraints() {
    return openCall("ComponentPositioner::Constraints", [&](sessionC& session) {
        return proxiesAs<Constraint>(session, constraintsOf(session, m_part));
    });
}

void Network::SetMoveObjectsState(bool moveObjects) {
    openCall("Network::SetMoveObjectsState", [&](sessionC& session) {
        positionerState(session, m_part).moveObjects = moveObjects;
    });
}

Network::SolveStatus Network::Solve() {
    return openCall("Network::Solve", [&](sessionC& session) {
        return solveConstraints(session, m_part).converged ? SolveStatusSolved
                                                           : SolveStatusNotSolved;
    });
}

void Network::ResetDisplay() {
    openCall("Network::ResetDisplay",
             [&](sessionC& session) { ++positionerState(session, m_part).resetDisplays; });
}

void Network::ApplyToModel() {
    openCall("Network::ApplyToModel",
             [&](sessionC& session) { ++positionerState(session, m_part).appliesToModel; });
}

// ---- constraints ----

namespace {

template <class F> void change(const char* callName, tag_t constraint, F&& body) {
    openCall(callName, [&](sessionC& session) {
        changeConstraint(session, constraint, [&](constraintDataC& data) { body(data); });
    });
}

} // namespace

Constraint::Type Constraint::ConstraintType() const {
    return openCall("Constraint::ConstraintType", [&](sessionC& session) {
        return static_cast<Type>(constraintData(session, Tag()).type);
    });
}

void Constraint::SetConstraintType(Type type) {
    openCall("Constraint::SetConstraintType",
             [&](sessionC& session) { setConstraintType(session, Tag(), type); });
}

Constraint::Alignment Constraint::ConstraintAlignment() const {
    return openCall("Constraint::ConstraintAlignment", [&](sessionC& session) {
        return static_cast<Alignment>(constraintData(session, Tag()).alignment);
    });
}

void Constraint::SetConstraintAlignment(Alignment alignment) {
    change("Constraint::SetConstraintAlignment", Tag(), [&](constraintDataC& data) {
        if (alignment < AlignmentInferAlign || alignment > AlignmentContraAlign) {
            fail(NX_ERR_INVALID_ARGUMENT, "constraint alignment " + std::to_string(alignment));
        }
        data.alignment = alignment;
    });
}

NXOpen::Expression* Constraint::Expression() {
    return openCall("Constraint::Expression", [&](sessionC& session) {
        tag_t part = session.owningPart(Tag());
        return proxyAs<NXOpen::Expression>(
            session, tagOfLocal(session, part, constraintData(session, Tag()).expression));
    });
}

bool Constraint::ExpressionDriven() const {
    return openCall("Constraint::ExpressionDriven", [&](sessionC& session) {
        return constraintData(session, Tag()).expressionDriven;
    });
}

void Constraint::SetExpressionDriven(bool expressionDriven) {
    change("Constraint::SetExpressionDriven", Tag(),
           [&](constraintDataC& data) { data.expressionDriven = expressionDriven; });
}

void Constraint::SetLowerLimitEnabled(bool enabled) {
    change("Constraint::SetLowerLimitEnabled", Tag(),
           [&](constraintDataC& data) { data.lowerEnabled = enabled; });
}

void Constraint::SetLowerLimitRightHandSide(const NXString& rhs) {
    openCall("Constraint::SetLowerLimitRightHandSide",
             [&](sessionC& session) { setLimitRightHandSide(session, Tag(), false, rhs.str()); });
}

void Constraint::SetUpperLimitEnabled(bool enabled) {
    change("Constraint::SetUpperLimitEnabled", Tag(),
           [&](constraintDataC& data) { data.upperEnabled = enabled; });
}

void Constraint::SetUpperLimitRightHandSide(const NXString& rhs) {
    openCall("Constraint::SetUpperLimitRightHandSide",
             [&](sessionC& session) { setLimitRightHandSide(session, Tag(), true, rhs.str()); });
}

bool Constraint::Suppressed() const {
    return openCall("Constraint::Suppressed",
                    [&](sessionC& session) { return constraintData(session, Tag()).suppressed; });
}

void Constraint::SetSuppressed(bool suppressed) {
    change("Constraint::SetSuppressed", Tag(),
           [&](constraintDataC& data) { data.suppressed = suppressed; });
}

bool Constraint::Persistent() const {
    return openCall("Constraint::Persistent",
                    [&](sessionC& session) { return constraintData(session, Tag()).persistent; });
}

void Constraint::SetPersistent(bool persistent) {
    change("Constraint::SetPersistent", Tag(),
           [&](constraintDataC& data) { data.persistent = persistent; });
}

ConstraintReference* Constraint::CreateConstraintReference(NXObject* movableObject,
                                                           NXObject* geometry, bool usesAxis,
                                                           bool isIndirect, bool useGeometryPort) {
    return openCall("Constraint::CreateConstraintReference", [&](sessionC& session) {
        tag_t reference = createConstraintReference(
            session, Tag(), tagOf(movableObject, "movableObject"), tagOf(geometry, "geometry"),
            usesAxis, isIndirect, useGeometryPort);
        return proxyAs<ConstraintReference>(session, reference);
    });
}

std::vector<ConstraintReference*> Constraint::GetReferences() {
    return openCall("Constraint::GetReferences", [&](sessionC& session) {
        return proxiesAs<ConstraintReference>(session, referencesOf(session, Tag()));
    });
}

Constraint::SolverStatus Constraint::GetConstraintStatus() {
    return openCall("Constraint::GetConstraintStatus", [&](sessionC& session) {
        return static_cast<SolverStatus>(constraintData(session, Tag()).solverStatus);
    });
}

void ConstraintReference::SetFixHint(bool fixHint) {
    openCall("ConstraintReference::SetFixHint", [&](sessionC& session) {
        changeReference(session, Tag(),
                        [&](constraintReferenceDataC& data) { data.fixHint = fixHint; });
    });
}

bool ConstraintReference::FixHint() const {
    return openCall("ConstraintReference::FixHint",
                    [&](sessionC& session) { return referenceData(session, Tag()).fixHint; });
}

void ConstraintReference::SetHelpPoint(const Point3d& point) {
    openCall("ConstraintReference::SetHelpPoint", [&](sessionC& session) {
        changeReference(session, Tag(), [&](constraintReferenceDataC& data) {
            data.hasHelpPoint = true;
            data.helpPoint = toVec3(point);
        });
    });
}

NXObject* ConstraintReference::GetMovableObject() {
    return openCall("ConstraintReference::GetMovableObject", [&](sessionC& session) {
        return proxyAs<NXObject>(session, referenceMovable(session, Tag()));
    });
}

NXObject* ConstraintReference::GetGeometry() {
    return openCall("ConstraintReference::GetGeometry", [&](sessionC& session) {
        return proxyAs<NXObject>(session, referenceGeometry(session, Tag()));
    });
}

} // namespace Positioning

} // namespace NXOpen
