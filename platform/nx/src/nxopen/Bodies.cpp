// Body, Face, Edge and the part's body collection over the geometry layer's topology.
#include "NXOpen/Body.h"
#include "NXOpen/Features/Feature.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "geom/topologyQueries.h"
#include "nxopen/geomValues.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>

using namespace nxstandin;

namespace {

constexpr double kInchDensity = 25.4 * 25.4 * 25.4 / 0.45359237; // lb/in^3 per kg/mm^3

// Density and SetDensity must use the same scale, or a value set would not read back unchanged.
// The units are those of the part that owns the body.
double densityScale(const sessionC& session, tag_t body) {
    return session.part(session.owningPart(body)).state->units == UF_PART_ENGLISH ? kInchDensity
                                                                                  : 1.0;
}

} // namespace

namespace NXOpen {

bool Body::IsSolidBody() const {
    return openCall("Body::IsSolidBody",
                    [&](sessionC& session) { return bodyRef(session, Tag()).body->isSolid(); });
}

bool Body::IsSheetBody() const {
    // Sheet is defined as the opposite of solid, so a body is exactly one of the two.
    return openCall("Body::IsSheetBody",
                    [&](sessionC& session) { return !bodyRef(session, Tag()).body->isSolid(); });
}

std::vector<Face*> Body::GetFaces() const {
    return openCall("Body::GetFaces", [&](sessionC& session) {
        // Has to be a named object declared before the query, so that it lives until the whole
        // list has been built.
        const heldStatusesC held(session); // each face of an occurrence asks the same levels
        return proxiesAs<Face>(session, faceTags(session, bodyRef(session, Tag())));
    });
}

std::vector<Edge*> Body::GetEdges() const {
    return openCall("Body::GetEdges", [&](sessionC& session) {
        const heldStatusesC held(session);
        return proxiesAs<Edge>(session, edgeTags(session, bodyRef(session, Tag())));
    });
}

double Body::Density() const {
    return openCall("Body::Density", [&](sessionC& session) {
        return bodyRef(session, Tag()).body->density * densityScale(session, Tag());
    });
}

void Body::SetDensity(double density) {
    openCall("Body::SetDensity", [&](sessionC& session) {
        // Written as a negation so that NaN is refused too: a plain density <= 0.0 would be false
        // for it and let it through.
        if (!(density > 0.0)) {
            fail(NX_ERR_INVALID_ARGUMENT, "density " + std::to_string(density));
        }
        // Back to the stored unit: in an inch part 0.2836 is divided by about 36127.3 and kept as
        // about 7.85e-6. In a metric part the value is kept as given.
        double kgPerMm3 = density / densityScale(session, Tag());
        changePayload<bodyDataC>(session, Tag(), "a body",
                                 [&](bodyDataC& data) { data.density = kgPerMm3; });
    });
}

std::vector<Features::Feature*> Body::GetFeatures() const {
    return openCall("Body::GetFeatures", [&](sessionC& session) {
        return proxiesAs<Features::Feature>(session, featuresOfBody(session, Tag()));
    });
}

Face::FaceType Face::SolidFaceType() const {
    return openCall("Face::SolidFaceType", [&](sessionC& session) {
        // Translates the numeric face type into the enumeration; a type without a case of its own
        // becomes FaceTypeUndefined rather than an error.
        switch (faceTypeOf(faceRef(session, Tag()).face())) {
        case UF_MODL_PLANAR_FACE:
            return FaceTypePlanar;
        case UF_MODL_CYLINDRICAL_FACE:
            return FaceTypeCylindrical;
        case UF_MODL_CONICAL_FACE:
            return FaceTypeConical;
        case UF_MODL_SPHERICAL_FACE:
            return FaceTypeSpherical;
        case UF_MODL_TOROIDAL_FACE:
            return FaceTypeToroidal;
        case UF_MODL_PARAMETRIC_FACE:
            return FaceTypeParametric;
        case UF_MODL_BLENDING_FACE:
            return FaceTypeBlending;
        case UF_MODL_OFFSET_FACE:
            return FaceTypeOffset;
        case UF_MODL_SWEPT_FACE:
            return FaceTypeSwept;
        default:
            return FaceTypeUndefined;
        }
    });
}

std::vector<Edge*> Face::GetEdges() const {
    return openCall("Face::GetEdges", [&](sessionC& session) {
        return proxiesAs<Edge>(session, edgeTagsOfFace(session, faceRef(session, Tag())));
    });
}

Body* Face::GetBody() const {
    return openCall("Face::GetBody", [&](sessionC& session) {
        // The face reference already carries its body's tag, so no search through the bodies is
        // needed; Edge::GetBody works the same way.
        return proxyAs<Body>(session, faceRef(session, Tag()).bodyTag);
    });
}

Edge::EdgeType Edge::SolidEdgeType() const {
    return openCall("Edge::SolidEdgeType", [&](sessionC& session) {
        edgeRefC edge = edgeRef(session, Tag());
        // The type is asked by body and index, not from the edge's shape alone, so the whole
        // reference is kept in a local.
        switch (edgeTypeOf(*edge.body, edge.index)) {
        case UF_MODL_LINEAR_EDGE:
            return EdgeTypeLinear;
        case UF_MODL_CIRCULAR_EDGE:
            return EdgeTypeCircular;
        case UF_MODL_ELLIPTICAL_EDGE:
            return EdgeTypeElliptical;
        case UF_MODL_INTERSECTION_EDGE:
            return EdgeTypeIntersection;
        case UF_MODL_SPLINE_EDGE:
            return EdgeTypeSpline;
        default:
            return EdgeTypeUndefined;
        }
    });
}

void Edge::GetVertices(Point3d* first, Point3d* second) const {
    openCall("Edge::GetVertices", [&](sessionC& session) {
        // Both pointers are checked before any work, so a bad second one does not leave the first
        // point already written.
        required(first, "first");
        required(second, "second");
        TopoDS_Vertex a;
        TopoDS_Vertex b;
        // The last argument makes the vertices follow the edge's orientation: on a reversed edge
        // the two ends swap. A closed edge with one vertex gives the same point twice.
        TopExp::Vertices(edgeRef(session, Tag()).edge(), a, b, true);
        gp_Pnt p = BRep_Tool::Pnt(a);
        gp_Pnt q = BRep_Tool::Pnt(b);
        *first = {p.X(), p.Y(), p.Z()};
        *second = {q.X(), q.Y(), q.Z()};
    });
}

std::vector<Face*> Edge::GetFaces() const {
    return openCall("Edge::GetFaces", [&](sessionC& session) {
        return proxiesAs<Face>(session, faceTagsOfEdge(session, edgeRef(session, Tag())));
    });
}

Body* Edge::GetBody() const {
    return openCall("Edge::GetBody", [&](sessionC& session) {
        return proxyAs<Body>(session, edgeRef(session, Tag()).bodyTag);
    });
}

std::vector<Body*> BodyCollection::ToArray() const {
    return openCall("BodyCollection::ToArray", [&](sessionC& session) {
        std::vector<Body*> bodies;
        for (const auto& record : session.part(m_part).state->objects) {
            // The part's list mixes object kinds; records without body data are skipped. The
            // result keeps the list's order and is empty for a part without bodies.
            if (record->as<bodyDataC>()) {
                bodies.push_back(proxyAs<Body>(session, record->tag));
            }
        }
        return bodies;
    });
}

std::vector<Body*>::iterator BodyCollection::begin() {
    // ToArray returns a temporary, and an iterator into it would dangle once the call ended, so
    // the list goes through the member m_items.
    return iterationCopy(m_items, ToArray()).begin();
}

std::vector<Body*>::iterator BodyCollection::end() {
    return iterationCopy(m_items, ToArray()).end();
}

} // namespace NXOpen
