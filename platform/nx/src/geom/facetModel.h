// Faceted models (139): triangles of a body's faces (subtype 0, made by the facet modeller and
// associated with the body until dissociated) or of an imported STL file (subtype 3), each
// vertex with a normal, and the meshing they come from (also used by the STL export).
#pragma once

#include "geom/bodyDataC.h"
#include "geom/geomPayloads.h"
#include "session/sessionC.h"

#include <array>
#include <vector>

namespace nxstandin {

struct facetC {
    std::array<vec3T, 3> vertices{};
    std::array<vec3T, 3> normals{};
};

class facetModelDataC : public objectPayloadC {
public:
    const char* kind() const override { return "facets"; }

    uint32_t solid = 0;              // the body it follows, 0 when dissociated or imported
    std::vector<uint32_t> faces;     // face record ids, by face id within the model
    std::vector<uint32_t> faceStart; // first facet of each face id, and the facet count last
    std::vector<facetC> facets;
};

// How finely a body is faceted. The chord is a length in millimetres whatever the body's part
// unit, so that an inch part meshes as finely as its millimetre twin.
struct facetParamsC {
    double chord = 0.01; // largest distance of a facet from its surface (mm)
    double angle = 0.2;  // largest angle between neighbouring facets (radians)
    // The kernel's sweep triangulation on every face; otherwise only planar faces are swept and
    // curved ones meshed by the incremental triangulation (pictures use the sweep everywhere).
    bool sweep = false;
    // Millimetres per unit of the body's numbers (its part's unit: 25.4 in an inch part).
    double millimetresPerUnit = 1.0;

    /* The chord in the body's own numbers, as the mesher takes it. */
    double chordInBodyUnits() const { return chord / millimetresPerUnit; }
};

// The facets of a body, face by face in the body's face order, outward oriented, with the
// first facet of each face and the total last.
struct bodyMeshC {
    facetParamsC params;
    TopoDS_Shape shape; // the body's shape it was made of
    std::vector<facetC> facets;
    std::vector<uint32_t> faceStart;
};

/* The mesh of a body at that fineness: made once and kept with the body (a changed body is a
   new body record and is meshed anew). */
std::shared_ptr<const bodyMeshC> bodyMesh(const bodyDataC& body, const facetParamsC& params);

/* A copy of the facets of bodyMesh; faceStart gets the first facet of each face and the total
   last. */
std::vector<facetC> meshBody(const bodyDataC& body, const facetParamsC& params,
                             std::vector<uint32_t>& faceStart);

/* The fineness of a picture of the body: a chord of a thousandth of the body's box diagonal and
   20 degrees between facets (never finer than facetParamsC()'s chord in the body's own numbers),
   which a fitted picture cannot tell from the surface, triangulated by the sweep. */
facetParamsC pictureFacetParams(const bodyDataC& body);

/* The mesh a picture of the body is drawn from: of the kept meshes at least as fine as
   pictureFacetParams asks, the one of fewest facets (a body exported as STL is not meshed again
   for its picture), else bodyMesh at that fineness. */
std::shared_ptr<const bodyMeshC> pictureMesh(const bodyDataC& body);

/* A new faceted model (139/0) of the body of a body or face tag, associated with the body, in
   the body's part on the part's work layer; the chord taken in millimetres (params'
   millimetresPerUnit is set from the body's part). */
tag_t makeFacetModel(sessionC& session, tag_t bodyOrFace, const facetParamsC& params);

/* A new faceted model (139/3) of imported triangles in the part. */
tag_t makeImportedFacets(sessionC& session, tag_t part, std::vector<facetC> facets);

/* The faceted models associated with the body of a body or face tag, in creation order. */
std::vector<tag_t> facetModelsOf(const sessionC& session, tag_t bodyOrFace);

/* The model of a tag; another object throws NX_ERR_WRONG_OBJECT_TYPE. */
const facetModelDataC& facetModelOf(const sessionC& session, tag_t model);

/* The volume the triangles enclose (their signed tetrahedra from the origin). */
double enclosedVolume(const std::vector<facetC>& facets);

} // namespace nxstandin
