// Positioning constraints of an assembly: the constraint and reference records its positioner
// makes, their settings, the positioner's session state (constraint mode, network, the last
// solve) and the fix constraint of a component. Solving is in constraintSolver.h.
#pragma once

#include "assembly/assemblyPayloads.h"
#include "nxstandin/TestQueries.h"
#include "session/sessionC.h"

#include <functional>
#include <string>
#include <vector>

namespace nxstandin {

inline constexpr int kConstraintTouchAlign = 1;
inline constexpr int kConstraintFix = 3;
inline constexpr int kConstraintDistance = 4;
inline constexpr int kConstraintAngle = 9;
inline constexpr int kConstraintFit = 10;

// What the positioner of a part did in this session (not undone, not saved); the inspectors
// answer it as it is.
using positionerStateC = inspect::positionerInfoC;

/* The positioner state of a part (made on first use). */
positionerStateC& positionerState(const sessionC& session, tag_t part);

/* A new constraint of the part's positioner: type 0, alignment infer, a system expression "0"
   for its value, no references. */
tag_t createConstraint(sessionC& session, tag_t part, bool persistent);
const constraintDataC& constraintData(const sessionC& session, tag_t constraint);
/* Changes a constraint through change (a copy; undo keeps the old one). */
void changeConstraint(sessionC& session, tag_t constraint,
                      const std::function<void(constraintDataC&)>& change);
/* Sets the type (an angle gets its expression in degrees); unknown types throw
   NX_ERR_INVALID_ARGUMENT. */
void setConstraintType(sessionC& session, tag_t constraint, int type);
/* The expression of a limit (made with its first right-hand side). */
void setLimitRightHandSide(sessionC& session, tag_t constraint, bool upper, const std::string& rhs);
/* The value of the constraint's expression, or of a limit's. */
double constraintValue(const sessionC& session, tag_t constraint);
double limitValue(const sessionC& session, tag_t constraint, bool upper);

/* A reference of the constraint to geometry of a movable component (a prototype object of the
   component's part is taken as its occurrence there). A fix has one reference, the others
   two; a third throws NX_ERR_CONSTRAINT_REFERENCE. */
tag_t createConstraintReference(sessionC& session, tag_t constraint, tag_t movable, tag_t geometry,
                                bool usesAxis, bool isIndirect, bool useGeometryPort);
const constraintReferenceDataC& referenceData(const sessionC& session, tag_t reference);
void changeReference(sessionC& session, tag_t reference,
                     const std::function<void(constraintReferenceDataC&)>& change);
/* The component and geometry a reference names now (NULL_TAG for what is gone). */
tag_t referenceMovable(const sessionC& session, tag_t reference);
tag_t referenceGeometry(const sessionC& session, tag_t reference);

/* The part's constraints in creation order; the references of one. */
std::vector<tag_t> constraintsOf(const sessionC& session, tag_t part);
std::vector<tag_t> referencesOf(const sessionC& session, tag_t constraint);
/* Deletes a constraint with its references. */
void deleteConstraint(sessionC& session, tag_t constraint);
void deleteNonPersistentConstraints(sessionC& session, tag_t part);
/* Deletes the constraints of the part that refer to the component or to what lies below it. */
void deleteConstraintsOf(sessionC& session, tag_t part, tag_t component);
/* The component's fix constraint in its tree's positioner, NULL_TAG when it has none. */
tag_t fixConstraintOf(const sessionC& session, tag_t component);

} // namespace nxstandin
