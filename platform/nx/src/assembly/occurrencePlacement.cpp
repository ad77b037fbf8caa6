// Occurrence placements in the tree's length unit.
#include "assembly/occurrencePlacement.h"

#include "assembly/assemblyTree.h"

namespace nxstandin {

namespace {

// The units of a loaded part; an unloaded one (NULL_TAG) takes those of the part it is seen in.
int unitsOf(const sessionC& session, tag_t part, int otherwise) {
    return part == NULL_TAG ? otherwise : session.part(part).state->units;
}

// One unit of the part a component shows in units of the part its parent shows.
double unitsRatioInParent(const sessionC& session, tag_t component, tag_t parent) {
    const tag_t parentPart = prototypePartOf(session, parent);
    const int parentUnits = unitsOf(session, parentPart, UF_PART_METRIC);
    return unitsRatio(unitsOf(session, prototypePartOf(session, component), parentUnits),
                      parentUnits);
}

} // namespace

scaledPlacementC placementInAssemblyUnits(const sessionC& session, tag_t occurrence) {
    tag_t at = isPartOccurrence(session, occurrence) ? occurrence
                                                     : partOccurrenceOfObject(session, occurrence);
    scaledPlacementC out;
    while (at != NULL_TAG) {
        const derivedObjectC& level = partOccurrenceOf(session, at);
        if (level.kind == derivedObjectC::kindE::Root) {
            break;
        }
        const double ratio = unitsRatioInParent(session, at, level.parent);
        const placementC& local = instanceData(session, level.instance).placement;
        out.placement = compose(local, {out.placement.matrix, scale(out.placement.origin, ratio)});
        out.unitFactor *= ratio;
        at = level.parent;
    }
    return out;
}

void toColumnForm(const scaledPlacementC& placed, double transform[4][4]) {
    toColumnForm(placed.placement, transform);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            transform[r][c] *= placed.unitFactor;
        }
    }
}

placementC instancePlacementFor(const sessionC& session, tag_t component,
                                const placementC& absolute) {
    const scaledPlacementC parent = placementInAssemblyUnits(session, parentOf(session, component));
    placementC local = compose(inverse(parent.placement), absolute);
    local.origin = scale(local.origin, 1.0 / parent.unitFactor);
    return local;
}

} // namespace nxstandin
