// Copying features as BREP solids and moving BREP solids.
#include "geom/featureCopy.h"

#include "geom/brepText.h"
#include "geom/exchange.h"
#include "geom/featureEngine.h"
#include "geom/topologyQueries.h"
#include "geom/vectorMath.h"
#include "session/nxErrorC.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <map>
#include <set>

namespace nxstandin {

namespace {

// The solid a feature makes of its own: its captured tools that make new bodies.
TopoDS_Shape solidOf(sessionC& session, tag_t feature) {
    // The feature's build is run in capture mode, so the shapes come from its parameters as they
    // stand and no stored body changes. A tool captured with another sign, such as a subtract,
    // works on a target body and is passed over; a feature with nothing but such tools ends in the
    // failure below.
    std::vector<TopoDS_Shape> solids;
    for (const capturedToolC& tool : capturedToolsOf(session, feature)) {
        if (tool.boolean == UF_NULLSIGN) {
            solids.push_back(tool.shape);
        }
    }
    if (solids.empty()) {
        fail(NX_ERR_FEATURE_PARAMETER,
             featureDisplayName(session.object(feature)) + " makes no body of its own to copy");
    }
    // A lone solid is returned bare; several are wrapped in one compound, because a copy keeps a
    // single shape.
    if (solids.size() == 1) {
        return solids.front();
    }
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const TopoDS_Shape& solid : solids) {
        builder.Add(compound, solid);
    }
    return compound;
}

// Whether every feature of the body is among those given.
bool holdsEvery(const std::set<tag_t>& given, const std::vector<tag_t>& bodyFeatures) {
    // The test runs over the body's features, not over those given: for a body with features 4 and
    // 7, the set 4, 7, 9 passes and the set 4 alone fails.
    return std::all_of(bodyFeatures.begin(), bodyFeatures.end(),
                       [&](tag_t feature) { return given.count(feature) != 0; });
}

// Reads the nine numbers of the X, Y and Z rows from index first, which is 3 or 15 because three
// origin coordinates come before the rows in both halves of csys. The orthonormal test matters to
// systemToSystem, which uses a transpose where an inverse is needed.
mat3T rowsAt(const std::array<double, 24>& csys, size_t first) {
    mat3T rows{};
    std::copy(csys.begin() + static_cast<long>(first), csys.begin() + static_cast<long>(first) + 9,
              rows.begin());
    if (!isOrthonormal(rows, 1e-8)) {
        fail(NX_ERR_MATRIX_NOT_ORTHONORMAL,
             first == 3 ? "the axes of the first system" : "the axes of the second system");
    }
    return rows;
}

// p' = O2 + R2^T R1 (p - O1): the same coordinates in the second system as in the first.
gp_Trsf systemToSystem(const std::array<double, 24>& csys) {
    mat3T from = rowsAt(csys, 3);
    mat3T to = rowsAt(csys, 15);
    vec3T fromOrigin{csys[0], csys[1], csys[2]};
    vec3T toOrigin{csys[12], csys[13], csys[14]};
    double m[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The element (i, j) of R2^T R1. With the first system at the identity and the second
            // with rows X (0,1,0), Y (-1,0,0), Z (0,0,1), m[1][0] is 1 and m[0][1] is -1: the
            // direction (1,0,0) becomes (0,1,0), the second system's X.
            m[i][j] = to[static_cast<size_t>(i)] * from[static_cast<size_t>(j)] +
                      to[static_cast<size_t>(3 + i)] * from[static_cast<size_t>(3 + j)] +
                      to[static_cast<size_t>(6 + i)] * from[static_cast<size_t>(6 + j)];
        }
    }
    double t[3];
    // The translation is chosen so that the first origin lands on the second. In the example
    // above, with origins (0,0,0) and (10,0,0), t is (10,0,0) and the point (1,0,0) ends at
    // (10,1,0).
    for (int i = 0; i < 3; ++i) {
        t[i] = toOrigin[static_cast<size_t>(i)] -
               (m[i][0] * fromOrigin[0] + m[i][1] * fromOrigin[1] + m[i][2] * fromOrigin[2]);
    }
    gp_Trsf move;
    move.SetValues(m[0][0], m[0][1], m[0][2], t[0], m[1][0], m[1][1], m[1][2], t[1], m[2][0],
                   m[2][1], m[2][2], t[2]);
    return move;
}

// A body copied as it is keeps how it looks: its name, its colour and its faces' own colours
// (a solid pasted from an imported file shows that file's name and colours).
void styleLikeSource(sessionC& session, tag_t copy, tag_t source) {
    const tag_t body = bodyOfFeature(session, copy);
    if (body == NULL_TAG) {
        return;
    }
    const objectRecordC& from = session.object(source);
    if (!from.name.empty()) {
        session.editObject(body).name = from.name;
    }
    setDisplayColor(session, body, from.color);
    const std::vector<tag_t> sourceFaces = faceTags(session, bodyRef(session, source));
    const std::vector<tag_t> copyFaces = faceTags(session, bodyRef(session, body));
    // Colours are paired by position in the two face lists, which means something just when both
    // have the same length; otherwise the faces are left as they are and the body's name and
    // colour still hold.
    if (sourceFaces.size() != copyFaces.size()) {
        return;
    }
    for (size_t i = 0; i < sourceFaces.size(); ++i) {
        session.editObject(copyFaces[i]).color = session.object(sourceFaces[i]).color;
    }
}

} // namespace

std::vector<featureReferenceC> referencesOfFeatures(const sessionC& session,
                                                    const std::vector<tag_t>& features) {
    // Parents are kept as local ids, which do not tell their part, so both maps are keyed by part
    // and an id is compared with ids of that same part.
    std::map<tag_t, std::set<uint32_t>> parents; // by part
    std::map<tag_t, std::set<uint32_t>> given;
    for (tag_t feature : features) {
        const featureDataC& data = featureOf(session, feature);
        const tagEntryC* entry = session.tagEntry(feature);
        given[entry->part].insert(entry->localId);
        parents[entry->part].insert(data.parents.begin(), data.parents.end());
    }
    std::vector<featureReferenceC> references;
    for (const auto& [part, ids] : parents) {
        // Walking the feature list instead of the id set gives list order, and leaves out ids that
        // belong to no feature record.
        for (const objectRecordC* record : orderedFeatures(*session.part(part).state)) {
            if (ids.count(record->localId) && !given[part].count(record->localId)) {
                references.push_back({record->tag, featureDisplayName(*record)});
            }
        }
    }
    return references;
}

std::vector<tag_t> copyFeaturesInto(sessionC& session, const std::vector<tag_t>& features,
                                    tag_t part) {
    session.part(part);
    // One solid per copy; each feature answers the copy at its slot.
    std::vector<TopoDS_Shape> solids;
    std::vector<tag_t> sourceBodies; // per solid: the body copied as it is, else NULL_TAG
    std::vector<size_t> slots;
    std::map<tag_t, size_t> bodyCopies;
    const std::set<tag_t> given(features.begin(), features.end());
    for (tag_t feature : features) {
        // The copy keeps its physical size: from the source part's unit to the target's.
        const double factor = unitsRatio(session.part(session.tagEntry(feature)->part).state->units,
                                         session.part(part).state->units);
        const tag_t body = bodyOfFeature(session, feature);
        if (body != NULL_TAG && holdsEvery(given, featuresOfBody(session, body))) {
            // The slot is the index the body's solid is about to take; emplace keeps the earlier
            // slot when the body was met before. For features A, C, B, where A and B make up one
            // body and C has its own, slots becomes 0, 1, 0 and two solids are copied.
            auto [entry, isNew] = bodyCopies.emplace(body, solids.size());
            if (isNew) {
                solids.push_back(scaledShape(bodyRef(session, body).body->shape, factor));
                sourceBodies.push_back(body);
            }
            slots.push_back(entry->second);
            continue;
        }
        slots.push_back(solids.size());
        solids.push_back(scaledShape(solidOf(session, feature), factor));
        sourceBodies.push_back(NULL_TAG);
    }
    std::vector<tag_t> made;
    // Commits start after the loop above has gathered the solids, so a feature without a body of
    // its own is refused while the part is still untouched.
    for (size_t i = 0; i < solids.size(); ++i) {
        featureDataC copy;
        copy.type = "BREP";
        putBrep(copy, solids[i]);
        made.push_back(commitFeature(session, part, copy));
        if (sourceBodies[i] != NULL_TAG) {
            styleLikeSource(session, made.back(), sourceBodies[i]);
        }
    }
    std::vector<tag_t> copies;
    for (size_t slot : slots) {
        copies.push_back(made[slot]);
    }
    return copies;
}

void moveBrepFeatures(sessionC& session, const std::vector<tag_t>& features,
                      const std::array<double, 24>& csys) {
    gp_Trsf move = systemToSystem(csys);
    // The moved solids are first gathered here and written back later, so a failure in this loop
    // changes no feature. A feature listed twice is read twice in its old place, and so is moved
    // once.
    std::vector<std::pair<tag_t, featureDataC>> moved;
    for (tag_t feature : features) {
        featureDataC data = featureOf(session, feature);
        // The false asks for no copy of the geometry: a rigid move can be expressed as a new
        // location on the same shape.
        BRepBuilderAPI_Transform transform(brepOf(data), move, false);
        putBrep(data, transform.Shape());
        moved.emplace_back(feature, std::move(data));
    }
    // A set, so that a part with several moved features is rebuilt once, after its payloads are in
    // place.
    std::set<tag_t> parts;
    for (auto& [feature, data] : moved) {
        const tagEntryC* entry = session.tagEntry(feature);
        session.editPart(entry->part).edit(entry->localId)->payload =
            std::make_shared<featureDataC>(std::move(data));
        parts.insert(entry->part);
    }
    for (tag_t part : parts) {
        rebuildPart(session, part);
    }
}

} // namespace nxstandin
