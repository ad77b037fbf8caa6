// Selection rules over a part's records.
#include "geom/selectionRules.h"

#include "geom/bodyDataC.h"
#include "geom/featureDataC.h"

#include "uf_defs.h"

#include <set>

namespace nxstandin {

namespace {

// Both curve selections filter by this test, so an id naming another kind of object, such as a
// point or a body, is passed over without an error.
bool isCurveType(int type) {
    return type == UF_line_type || type == UF_circle_type || type == UF_conic_type ||
           type == UF_spline_type;
}

// Gathers ids without repeats while keeping the order of first arrival: the set only answers
// whether an id is new, and the vector holds the result. Adding 7, 3, 7 leaves 7, 3. It writes
// straight into the caller's vector, which must outlive it.
class collectorC {
public:
    explicit collectorC(std::vector<uint32_t>& out) : m_out(out) {}
    void add(uint32_t id) {
        if (m_seen.insert(id).second) {
            m_out.push_back(id);
        }
    }

private:
    std::vector<uint32_t>& m_out;
    std::set<uint32_t> m_seen;
};

// The curves a feature made: a sketch feature's sketch curves, or the curves it owns itself
// (an arc feature's arc).
void featureCurves(const partStateC& state, uint32_t featureId, collectorC& out) {
    // An id that is gone, or that names something other than a feature, adds nothing.
    const objectRecordC* record = state.find(featureId);
    const auto* feature = record ? record->as<featureDataC>() : nullptr;
    if (!feature) {
        return;
    }
    for (uint32_t owned : feature->owned) {
        const objectRecordC* object = state.find(owned);
        if (object && isCurveType(object->type)) {
            out.add(owned);
        }
        // A sketch's curves are checked only for still existing, not for their type, so a caller
        // has to cope with an id that has no curve data, as piecesOf does when it builds a
        // profile.
        if (const auto* sketch = object ? object->as<sketchDataC>() : nullptr) {
            for (uint32_t curve : sketch->curves) {
                if (state.find(curve)) {
                    out.add(curve);
                }
            }
        }
    }
}

// The body data and face index of a face record, nullptr when it is not a live face.
const bodyDataC* faceBody(const partStateC& state, uint32_t face, int& index) {
    // Faces and edges share one record type, told apart by its edge flag. The index is left
    // untouched on the early return, so callers start it at -1 and trust it only when a body comes
    // back.
    const objectRecordC* record = state.find(face);
    const auto* topology = record ? record->as<topologyDataC>() : nullptr;
    if (!topology || topology->edge) {
        return nullptr;
    }
    const objectRecordC* bodyRecord = state.find(topology->body);
    const auto* body = bodyRecord ? bodyRecord->as<bodyDataC>() : nullptr;
    index = body ? body->faceIndex(face) : -1;
    return index < 0 ? nullptr : body;
}

// With shared false, takes each edge bounding a listed face and ignores the others; with shared
// true, only edges that also border one of the others. If the face has index 2 and another face
// index 5, an edge with sides 2 and 5 is taken, and one with sides 2 and 3 is not. An edge between
// two listed faces is met twice, and the collector keeps it once.
void edgesOfFaces(const partStateC& state, const std::vector<uint32_t>& faces,
                  const std::vector<uint32_t>& others, bool shared, collectorC& out) {
    for (uint32_t face : faces) {
        int index = -1;
        const bodyDataC* body = faceBody(state, face, index);
        if (!body) {
            continue;
        }
        std::set<int> otherFaces;
        for (uint32_t other : others) {
            int otherIndex = -1;
            // Face indices mean something only within one body, so faces of other bodies are left
            // out; otherwise an equal index there would match by accident.
            if (faceBody(state, other, otherIndex) == body) {
                otherFaces.insert(otherIndex);
            }
        }
        for (const edgeEntryC& edge : body->edges) {
            bool bounds = false;
            bool meetsOther = false;
            for (int side : edge.faces) {
                bounds = bounds || side == index;
                meetsOther = meetsOther || otherFaces.count(side);
            }
            if (bounds && (!shared || meetsOther)) {
                out.add(edge.id);
            }
        }
    }
}

} // namespace

// The order of the result matters to the profile built from it: chain starts each open loop at the
// first unused curve, and nextPiece prefers the earlier of two candidates. Rules of other kinds
// add nothing.
std::vector<uint32_t> selectCurves(const partStateC& state, const std::vector<ruleC>& rules) {
    std::vector<uint32_t> curves;
    collectorC out(curves);
    for (const ruleC& rule : rules) {
        for (uint32_t id : rule.ids) {
            const objectRecordC* record = state.find(id);
            if (!record) {
                continue;
            }
            if (rule.kind == ruleC::kindE::CurveDumb && isCurveType(record->type)) {
                out.add(id);
            } else if (rule.kind == ruleC::kindE::CurveFeature) {
                featureCurves(state, id, out);
            }
        }
    }
    return curves;
}

std::vector<uint32_t> selectPoints(const partStateC& state, const std::vector<ruleC>& rules) {
    std::vector<uint32_t> points;
    collectorC out(points);
    for (const ruleC& rule : rules) {
        // Rules for curves or topology may stand in the same list; they are skipped here.
        if (rule.kind != ruleC::kindE::CurveDumbFromPoints) {
            continue;
        }
        for (uint32_t id : rule.ids) {
            const objectRecordC* record = state.find(id);
            if (record && record->type == UF_point_type) {
                out.add(id);
            }
        }
    }
    return points;
}

std::vector<uint32_t> selectTopology(const partStateC& state, const std::vector<ruleC>& rules) {
    std::vector<uint32_t> objects;
    collectorC out(objects);
    for (const ruleC& rule : rules) {
        switch (rule.kind) {
        case ruleC::kindE::BodyDumb:
            for (uint32_t id : rule.ids) {
                const objectRecordC* record = state.find(id);
                const auto* body = record ? record->as<bodyDataC>() : nullptr;
                // A sheet body is taken only when its rule asks for sheets; a solid needs no such
                // leave.
                if (body && (body->isSolid() || rule.includeSheets)) {
                    out.add(id);
                }
            }
            break;
        case ruleC::kindE::FaceDumb:
            for (uint32_t id : rule.ids) {
                int index = -1;
                // Only the liveness check counts here; the index it finds is not used.
                if (faceBody(state, id, index)) {
                    out.add(id);
                }
            }
            break;
        case ruleC::kindE::EdgeFace:
            edgesOfFaces(state, rule.ids, {}, false, out);
            break;
        case ruleC::kindE::EdgeIntersect:
            edgesOfFaces(state, rule.ids, rule.otherIds, true, out);
            break;
        // An edge is accepted on its own record's flag, without looking up its body.
        case ruleC::kindE::EdgeDumb:
            for (uint32_t id : rule.ids) {
                const objectRecordC* record = state.find(id);
                const auto* topology = record ? record->as<topologyDataC>() : nullptr;
                if (topology && topology->edge) {
                    out.add(id);
                }
            }
            break;
        default:
            break;
        }
    }
    return objects;
}

} // namespace nxstandin
