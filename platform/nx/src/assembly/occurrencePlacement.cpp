// Occurrence placements in the tree's length unit.
#include "assembly/occurrencePlacement.h"

#include "assembly/assemblyTree.h"

namespace nxstandin {

namespace {

// The units of a loaded part; an unloaded one (NULL_TAG) takes those of the part it is seen in.
int unitsOf(const sessionC& session, tag_t part, int otherwise) {
    return part == NULL_TAG ? otherwise : session.part(part).state->units;
}

// The part a live part occurrence shows (its part for a root), NULL_TAG while unloaded.
tag_t partShownBy(const sessionC& session, const derivedObjectC& occurrence) {
    return occurrence.kind == derivedObjectC::kindE::Root
               ? occurrence.part
               : childPartOf(session, occurrence.instance);
}

} // namespace

scaledPlacementC placementInAssemblyUnits(const sessionC& session, tag_t occurrence) {
    tag_t at = isPartOccurrence(session, occurrence) ? occurrence
                                                     : partOccurrenceOfObject(session, occurrence);
    scaledPlacementC out;
    if (at == NULL_TAG) {
        return out;
    }
    // The ancestors of a live occurrence are live: asked once, the walk up reads each level as
    // it is (asking each again would cost the depth at every level).
    const assemblyIndexC& index = assemblyIndex(session);
    const derivedObjectC* level = &partOccurrenceOf(session, at);
    while (level && level->kind != derivedObjectC::kindE::Root) {
        const derivedObjectC* parent = index.find(level->parent);
        if (!parent) {
            break;
        }
        // One unit of the part the level shows in units of the part its parent shows.
        const int parentUnits = unitsOf(session, partShownBy(session, *parent), UF_PART_METRIC);
        const double ratio =
            unitsRatio(unitsOf(session, partShownBy(session, *level), parentUnits), parentUnits);
        const placementC& local = instanceData(session, level->instance).placement;
        out.placement = compose(local, {out.placement.matrix, scale(out.placement.origin, ratio)});
        out.unitFactor *= ratio;
        level = parent;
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
