// Inspectors of the assembly layer: the components of a part's tree, its constraints, its
// positioner's session and its reference sets, as tests check them.
#include "nxstandin/TestQueries.h"

#include "assembly/assemblyTree.h"
#include "assembly/componentOps.h"
#include "assembly/positioning.h"
#include "geom/geomObjects.h"
#include "session/expressionC.h"
#include "testctl/internal/controlCall.h"

namespace nxstandin::inspect {

namespace {

// Reads the assembly layer into plain structures returned by value, so a test can check them after
// the call. Each inspector takes a part and passes control a lambda that receives the session, and
// lists objects in the order the layer gives them. Components and constraints are put together
// field by field from several lookups, while the positioner's state is handed on whole. The helper
// here turns a part's local expression number into its right-hand side; number 0, or one that
// yields no tag, gives an empty string.
std::string rightHandSide(const sessionC& session, tag_t part, uint32_t expression) {
    tag_t tag = expression ? tagOfLocal(session, part, expression) : NULL_TAG;
    return tag ? payloadOf<expressionDataC>(session, tag, "an expression").rhs : std::string();
}

} // namespace

std::vector<componentInfoC> components(tag_t part) {
    return control([&](sessionC& session) {
        std::vector<componentInfoC> infos;
        for (tag_t component : componentsOfTree(session, part)) {
            const instanceDataC& data =
                instanceData(session, instanceOfComponent(session, component));
            componentInfoC info;
            info.tag = component;
            info.name = session.object(component).name;
            info.file = data.file;
            info.refset = data.refset;
            info.suppressed = data.suppressed;
            info.positionOverride = data.positionOverride;
            // A component without a loaded prototype part is still listed, because its file,
            // reference set and flags come from the instance data.
            info.loaded = prototypePartOf(session, component) != NULL_TAG;
            // The levels above it, read up the tree as they are (the component is live, and so
            // are they): asking each again would cost its depth at every level.
            const assemblyIndexC& index = assemblyIndex(session);
            // The walk starts at the parent, so the component itself is not counted, and it ends
            // at the first tag that is not in the index or is not a Component. Two such levels
            // above add 2.
            for (const derivedObjectC* at = index.find(parentOf(session, component));
                 at && at->kind == derivedObjectC::kindE::Component; at = index.find(at->parent)) {
                ++info.depth;
            }
            double transform[4][4];
            toColumnForm(absolutePlacement(session, component), transform);
            for (size_t i = 0; i < 16; ++i) {
                // Flattens the matrix row by row: i = 7 reads transform[1][3].
                info.transform[i] = transform[i / 4][i % 4];
            }
            infos.push_back(std::move(info));
        }
        return infos;
    });
}

std::vector<constraintInfoC> constraints(tag_t part) {
    return control([&](sessionC& session) {
        std::vector<constraintInfoC> infos;
        for (tag_t constraint : constraintsOf(session, part)) {
            const constraintDataC& data = constraintData(session, constraint);
            constraintInfoC info;
            info.tag = constraint;
            info.type = data.type;
            info.alignment = data.alignment;
            info.value = constraintValue(session, constraint);
            info.suppressed = data.suppressed;
            info.persistent = data.persistent;
            // The four vectors grow together, so the same index in each describes the same
            // reference.
            for (tag_t reference : referencesOf(session, constraint)) {
                info.movables.push_back(referenceMovable(session, reference));
                info.geometry.push_back(referenceGeometry(session, reference));
                info.fixHints.push_back(referenceData(session, reference).fixHint);
                info.usesAxis.push_back(referenceData(session, reference).usesAxis);
            }
            // The expression numbers are local to a part, so they are resolved in the constraint's
            // owner.
            tag_t owner = session.owningPart(constraint);
            info.valueText = rightHandSide(session, owner, data.expression);
            info.lowerEnabled = data.lowerEnabled;
            info.upperEnabled = data.upperEnabled;
            // Both limit texts are read whatever the enabled flags say, so a disabled limit can
            // still show one.
            info.lowerText = rightHandSide(session, owner, data.lower);
            info.upperText = rightHandSide(session, owner, data.upper);
            info.expressionDriven = data.expressionDriven;
            infos.push_back(std::move(info));
        }
        return infos;
    });
}

positionerInfoC positioner(tag_t part) {
    return control([&](sessionC& session) { return positionerState(session, part); });
}

std::vector<refsetInfoC> refsets(tag_t part) {
    return control([&](sessionC& session) {
        std::vector<refsetInfoC> infos;
        for (tag_t set : referenceSetsOf(session, part)) {
            infos.push_back({set, session.object(set).name, referenceSetMembers(session, set)});
        }
        return infos;
    });
}

} // namespace nxstandin::inspect
