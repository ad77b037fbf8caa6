// Constraint and reference records of positioners, their expressions, and finding and deleting
// them.
#include "assembly/positioning.h"

#include "assembly/assemblyIndexC.h"
#include "assembly/assemblyTree.h"
#include "assembly/internal/partObjects.h"
#include "geom/geomObjects.h"
#include "session/expressionC.h"
#include "session/nxErrorC.h"

#include <algorithm>

namespace nxstandin {

namespace {

tag_t newExpression(sessionC& session, tag_t part, const std::string& rhs) {
    return addExpression(session, part, "Number",
                         nextSystemExpressionName(*session.part(part).state), rhs, true);
}

double valueOfExpression(const sessionC& session, tag_t part, uint32_t id) {
    tag_t expression = tagOfLocal(session, part, id);
    if (expression == NULL_TAG) {
        fail(NX_ERR_EXPRESSION_NOT_FOUND, "constraint expression " + std::to_string(id));
    }
    expressionValueC value =
        evaluatePartExpression(*session.part(part).state, session.object(expression).name);
    if (value.kind != expressionValueC::kindE::Number) {
        fail(NX_ERR_EXPRESSION_TYPE, session.object(expression).name);
    }
    return value.number;
}

bool startsWith(const std::vector<uint32_t>& path, const std::vector<uint32_t>& prefix) {
    return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

bool isKnownType(int type) {
    switch (type) {
    case 0:
    case kConstraintTouchAlign:
    case kConstraintFix:
    case kConstraintDistance:
    case kConstraintAngle:
    case kConstraintFit:
        return true;
    default:
        return false;
    }
}

} // namespace

positionerStateC& positionerState(const sessionC& session, tag_t part) {
    session.part(part);
    return assemblyIndex(session).positioners()[part];
}

tag_t createConstraint(sessionC& session, tag_t part, bool persistent) {
    auto constraint = std::make_shared<constraintDataC>();
    constraint->persistent = persistent;
    constraint->expression = session.tagEntry(newExpression(session, part, "0"))->localId;
    objectRecordC record;
    record.type = UF_no_c_type;
    record.payload = std::move(constraint);
    return session.addObject(part, std::move(record));
}

const constraintDataC& constraintData(const sessionC& session, tag_t constraint) {
    return payloadOf<constraintDataC>(session, constraint, "a constraint");
}

void changeConstraint(sessionC& session, tag_t constraint,
                      const std::function<void(constraintDataC&)>& change) {
    changePayload<constraintDataC>(session, constraint, "a constraint", change);
}

void setConstraintType(sessionC& session, tag_t constraint, int type) {
    if (!isKnownType(type)) {
        fail(NX_ERR_INVALID_ARGUMENT, "constraint type " + std::to_string(type));
    }
    changeConstraint(session, constraint, [&](constraintDataC& data) { data.type = type; });
    if (type != kConstraintAngle) {
        return;
    }
    tag_t part = session.owningPart(constraint);
    const constraintDataC& data = constraintData(session, constraint);
    for (uint32_t id : {data.expression, data.lower, data.upper}) {
        if (tag_t expression = id ? tagOfLocal(session, part, id) : NULL_TAG) {
            changePayload<expressionDataC>(session, expression, "an expression",
                                           [](expressionDataC& value) { value.unit = "Degrees"; });
        }
    }
}

void setLimitRightHandSide(sessionC& session, tag_t constraint, bool upper,
                           const std::string& rhs) {
    tag_t part = session.owningPart(constraint);
    const constraintDataC& data = constraintData(session, constraint);
    uint32_t id = upper ? data.upper : data.lower;
    if (tag_t expression = id ? tagOfLocal(session, part, id) : NULL_TAG) {
        evaluateExpression(rhs, nullptr); // a syntax error changes nothing
        changePayload<expressionDataC>(session, expression, "an expression",
                                       [&](expressionDataC& value) { value.rhs = rhs; });
        return;
    }
    uint32_t made = session.tagEntry(newExpression(session, part, rhs))->localId;
    changeConstraint(session, constraint, [&](constraintDataC& changed) {
        (upper ? changed.upper : changed.lower) = made;
    });
}

double constraintValue(const sessionC& session, tag_t constraint) {
    return valueOfExpression(session, session.owningPart(constraint),
                             constraintData(session, constraint).expression);
}

double limitValue(const sessionC& session, tag_t constraint, bool upper) {
    const constraintDataC& data = constraintData(session, constraint);
    uint32_t id = upper ? data.upper : data.lower;
    return id ? valueOfExpression(session, session.owningPart(constraint), id) : 0.0;
}

tag_t createConstraintReference(sessionC& session, tag_t constraint, tag_t movable, tag_t geometry,
                                bool usesAxis, bool isIndirect, bool useGeometryPort) {
    tag_t part = session.owningPart(constraint);
    const constraintDataC& data = constraintData(session, constraint);
    size_t allowed = data.type == kConstraintFix ? 1 : 2;
    if (data.references.size() >= allowed) {
        fail(NX_ERR_CONSTRAINT_REFERENCE, "the constraint has all its references");
    }
    if (!isPartOccurrence(session, movable)) {
        fail(NX_ERR_CONSTRAINT_REFERENCE, "the movable object is not a component");
    }
    auto reference = std::make_shared<constraintReferenceDataC>();
    reference->constraint = session.tagEntry(constraint)->localId;
    reference->movable = pathOf(session, part, movable);
    if (geometry == NULL_TAG || session.status(geometry) != UF_OBJ_ALIVE) {
        fail(NX_ERR_CONSTRAINT_REFERENCE, "the geometry does not exist");
    }
    const tagEntryC* entry = session.tagEntry(geometry);
    if (entry->kind == tagEntryC::kindE::PartObject && isComponent(session, movable) &&
        entry->part == prototypePartOf(session, movable)) {
        // A prototype object stands for its occurrence in the component.
        reference->geometry = reference->movable;
        reference->geometry.object = entry->localId;
    } else {
        reference->geometry = pathOf(session, part, geometry);
    }
    reference->usesAxis = usesAxis;
    reference->isIndirect = isIndirect;
    reference->useGeometryPort = useGeometryPort;
    objectRecordC record;
    record.type = UF_no_c_type;
    record.payload = std::move(reference);
    tag_t tag = session.addObject(part, std::move(record));
    uint32_t id = session.tagEntry(tag)->localId;
    changeConstraint(session, constraint,
                     [&](constraintDataC& changed) { changed.references.push_back(id); });
    return tag;
}

const constraintReferenceDataC& referenceData(const sessionC& session, tag_t reference) {
    return payloadOf<constraintReferenceDataC>(session, reference, "a constraint reference");
}

void changeReference(sessionC& session, tag_t reference,
                     const std::function<void(constraintReferenceDataC&)>& change) {
    changePayload<constraintReferenceDataC>(session, reference, "a constraint reference", change);
}

tag_t referenceMovable(const sessionC& session, tag_t reference) {
    return resolvePath(session, session.owningPart(reference),
                       referenceData(session, reference).movable);
}

tag_t referenceGeometry(const sessionC& session, tag_t reference) {
    return resolvePath(session, session.owningPart(reference),
                       referenceData(session, reference).geometry);
}

std::vector<tag_t> constraintsOf(const sessionC& session, tag_t part) {
    return objectsOfKind<constraintDataC>(session, part);
}

std::vector<tag_t> referencesOf(const sessionC& session, tag_t constraint) {
    return liveTagsOf(session, session.owningPart(constraint),
                      constraintData(session, constraint).references);
}

void deleteConstraint(sessionC& session, tag_t constraint) {
    tag_t part = session.owningPart(constraint);
    constraintDataC data = constraintData(session, constraint);
    std::vector<uint32_t> owned = data.references;
    owned.insert(owned.end(), {data.expression, data.lower, data.upper});
    for (uint32_t id : owned) {
        if (tag_t object = id ? tagOfLocal(session, part, id) : NULL_TAG) {
            session.deleteObject(object);
        }
    }
    session.deleteObject(constraint);
}

void deleteNonPersistentConstraints(sessionC& session, tag_t part) {
    for (tag_t constraint : constraintsOf(session, part)) {
        if (!constraintData(session, constraint).persistent) {
            deleteConstraint(session, constraint);
        }
    }
}

void deleteConstraintsOf(sessionC& session, tag_t part, tag_t component) {
    std::vector<uint32_t> below = pathOf(session, part, component).instances;
    for (tag_t constraint : constraintsOf(session, part)) {
        bool refers = false;
        for (tag_t reference : referencesOf(session, constraint)) {
            const constraintReferenceDataC& data = referenceData(session, reference);
            refers = refers || startsWith(data.movable.instances, below) ||
                     startsWith(data.geometry.instances, below);
        }
        if (refers) {
            deleteConstraint(session, constraint);
        }
    }
}

tag_t fixConstraintOf(const sessionC& session, tag_t component) {
    tag_t part = treePartOf(session, component);
    occurrencePathC path = pathOf(session, part, component);
    for (tag_t constraint : constraintsOf(session, part)) {
        if (constraintData(session, constraint).type != kConstraintFix) {
            continue;
        }
        for (tag_t reference : referencesOf(session, constraint)) {
            if (referenceData(session, reference).movable == path) {
                return constraint;
            }
        }
    }
    return NULL_TAG;
}

} // namespace nxstandin
