// Payloads of the assembly objects a part holds: instances of child parts (its components),
// reference sets, positioning constraints with their references, component patterns and
// clearance datasets. Objects of other parts are named by occurrence paths of local ids, so the
// records keep their meaning in the part file.
#pragma once

#include "assembly/placementC.h"
#include "session/objectRecordC.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nxstandin {

// An instance (stand-in type 910) of a child part in its parent part. Its record's name is the
// component name, its layer the component's layer.
class instanceDataC : public objectPayloadC {
public:
    const char* kind() const override { return "instance"; }

    std::string file;   // the child part file (absolute in the session)
    std::string refset; // "Entire Part", "Empty" or a reference set of the child
    placementC placement;
    bool suppressed = false;
    bool positionOverride = false; // the position is kept in the work component's context
};

// A reference set (64): the objects of the part a component shows. Faces and edges show
// with their body.
class refsetDataC : public objectPayloadC {
public:
    const char* kind() const override { return "refset"; }

    vec3T origin{};
    mat3T matrix = kIdentityMatrix;
    std::vector<uint32_t> members; // local ids
};

// A way from a part to an object of its assembly tree: instance local ids from the part down
// (each in the prototype of the occurrence reached so far), then the local id of an object of
// the last part reached (0: the part occurrence itself).
struct occurrencePathC {
    std::vector<uint32_t> instances;
    uint32_t object = 0;

    bool operator==(const occurrencePathC& other) const = default;
};

// A positioning constraint (no C type) of an assembly's positioner.
class constraintDataC : public objectPayloadC {
public:
    const char* kind() const override { return "constraint"; }

    int type = 0;            // 1 touch/align, 3 fix, 4 distance, 9 angle, 10 fit
    int alignment = 0;       // 0 infer, 1 align, 2 anti
    uint32_t expression = 0; // local id of the value's expression
    bool lowerEnabled = false;
    uint32_t lower = 0; // local id of the lower limit's expression, 0 before one is set
    bool upperEnabled = false;
    uint32_t upper = 0;
    bool expressionDriven = false;
    bool suppressed = false;
    bool persistent = true;
    std::vector<uint32_t> references; // local ids of its reference records, in creation order
    int solverStatus = 0; // Constraint::SolverStatus of the last solve, 0 (newly created) before
};

// One reference of a constraint: the component that may move and the geometry.
class constraintReferenceDataC : public objectPayloadC {
public:
    const char* kind() const override { return "constraintReference"; }

    uint32_t constraint = 0;
    occurrencePathC movable;  // a part occurrence (object 0)
    occurrencePathC geometry; // an object, or a part occurrence for a fix
    bool usesAxis = false;
    bool isIndirect = false;
    bool useGeometryPort = false;
    bool fixHint = false;
    bool hasHelpPoint = false;
    vec3T helpPoint{};
};

// A component pattern: the components placed along a feature pattern from a base component.
class componentPatternDataC : public objectPayloadC {
public:
    const char* kind() const override { return "componentPattern"; }

    uint32_t base = 0;             // instance local id of the patterned component
    std::vector<uint32_t> members; // instance local ids of the components it made
    occurrencePathC referenced;    // the object of the referenced feature pattern
    int baseRow = 0;
    int baseColumn = 0;
};

// A clearance dataset (stand-in type 907); its object lists are computed when asked.
class datasetDataC : public objectPayloadC {
public:
    const char* kind() const override { return "dataset"; }
};

} // namespace nxstandin
