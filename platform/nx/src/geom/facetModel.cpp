// Faceting bodies with the kernel's mesher (on a copy, so stored bodies stay untouched; each
// fineness once per body, kept with the body) and the faceted model records.
#include "geom/facetModel.h"

#include "geom/facetCleanup.h"
#include "geom/geomObjects.h"
#include "geom/occtConvert.h"
#include "geom/topologyQueries.h"
#include "geom/vectorMath.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_Context.hxx>
#include <BRepMesh_DelabellaMeshAlgoFactory.hxx>
#include <BRepMesh_FaceDiscret.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepMesh_MeshAlgoFactory.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IMeshTools_Parameters.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp.hxx>
#include <TopLoc_Location.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>

namespace nxstandin {

namespace {

constexpr size_t kKeptMeshes = 4;             // finenesses kept with one body
constexpr double kPictureChordPerSize = 1e-3; // of the body's box diagonal
constexpr double kPictureAngle = 0.35;        // radians, 20 degrees

vec3T facetNormal(const std::array<vec3T, 3>& v) {
    return unit(cross(sub(v[1], v[0]), sub(v[2], v[0])));
}

// The outward unit normal of the face at a node (the facet's normal when the surface gives
// none there).
vec3T nodeNormal(const BRepAdaptor_Surface& surface, bool reversed, const gp_Pnt2d& uv,
                 const vec3T& fallback) {
    gp_Pnt at;
    gp_Vec du;
    gp_Vec dv;
    surface.D1(uv.X(), uv.Y(), at, du, dv);
    gp_Vec normal = du.Crossed(dv);
    if (normal.Magnitude() < 1e-12) {
        return fallback;
    }
    return toVec3(reversed ? normal.Reversed().Normalized() : normal.Normalized());
}

void meshFace(const TopoDS_Face& face, std::vector<facetC>& out) {
    TopLoc_Location location;
    Handle(Poly_Triangulation) mesh = BRep_Tool::Triangulation(face, location);
    if (mesh.IsNull()) {
        return;
    }
    const bool reversed = face.Orientation() == TopAbs_REVERSED;
    const gp_Trsf& place = location.Transformation();
    BRepAdaptor_Surface surface(face, false);
    for (int t = 1; t <= mesh->NbTriangles(); ++t) {
        int n[3];
        mesh->Triangle(t).Get(n[0], n[1], n[2]);
        if (reversed) {
            std::swap(n[1], n[2]);
        }
        facetC facet;
        for (int k = 0; k < 3; ++k) {
            facet.vertices[static_cast<size_t>(k)] = toVec3(mesh->Node(n[k]).Transformed(place));
        }
        vec3T flat = facetNormal(facet.vertices);
        for (int k = 0; k < 3; ++k) {
            facet.normals[static_cast<size_t>(k)] =
                mesh->HasUVNodes() ? nodeNormal(surface, reversed, mesh->UVNode(n[k]), flat) : flat;
        }
        out.push_back(facet);
    }
}

tag_t bodyOfAny(const sessionC& session, tag_t bodyOrFace) {
    const objectRecordC& record = session.object(bodyOrFace);
    if (record.as<bodyDataC>()) {
        return bodyOrFace;
    }
    const auto* topology = record.as<topologyDataC>();
    if (!topology || topology->edge) {
        fail(NX_ERR_WRONG_OBJECT_TYPE,
             "tag " + std::to_string(bodyOrFace) + " is neither a body nor a face");
    }
    return faceRef(session, bodyOrFace).bodyTag;
}

tag_t addModel(sessionC& session, tag_t part, int subtype, std::shared_ptr<facetModelDataC> model) {
    objectRecordC record;
    record.type = UF_faceted_model_type;
    record.subtype = subtype;
    record.payload = std::move(model);
    return session.addObject(part, std::move(record));
}

/* The incremental triangulation for curved faces, with its deflection control inside the face,
   and the sweep for planar ones. A plane needs no node inside its boundary to stay within any
   chord, so any triangulation of its boundary polygons is as good; the incremental one looks
   up every new node among all circumcircles of the face and grows with the square of the
   boundary's node count (a minute for a plate with a thousand holes), the sweep does not. */
class planarSweepFactoryC : public IMeshTools_MeshAlgoFactory {
public:
    Handle(IMeshTools_MeshAlgo) GetAlgo(const GeomAbs_SurfaceType surface,
                                        const IMeshTools_Parameters& settings) const override {
        return surface == GeomAbs_Plane ? m_sweep->GetAlgo(surface, settings)
                                        : m_incremental->GetAlgo(surface, settings);
    }

private:
    Handle(IMeshTools_MeshAlgoFactory) m_sweep = new BRepMesh_DelabellaMeshAlgoFactory();
    Handle(IMeshTools_MeshAlgoFactory) m_incremental = new BRepMesh_MeshAlgoFactory();
};

void meshCopy(const TopoDS_Shape& shape, const facetParamsC& params) {
    IMeshTools_Parameters settings;
    settings.Deflection = params.chordInBodyUnits();
    settings.Angle = params.angle;
    settings.Relative = false;
    settings.InParallel = false; // the kernel's parallel mesher races on shared state
    Handle(BRepMesh_Context) context = new BRepMesh_Context();
    Handle(IMeshTools_MeshAlgoFactory) algorithms;
    if (params.sweep) {
        algorithms = new BRepMesh_DelabellaMeshAlgoFactory();
    } else {
        algorithms = new planarSweepFactoryC();
    }
    context->SetFaceDiscret(new BRepMesh_FaceDiscret(algorithms));
    BRepMesh_IncrementalMesh mesher;
    mesher.SetShape(shape);
    mesher.ChangeParameters() = settings;
    mesher.Perform(context);
}

std::vector<facetC> meshShape(const bodyDataC& body, const facetParamsC& params,
                              std::vector<uint32_t>& faceStart) {
    // A copy keeps the structure, and so the face order, of the body.
    BRepBuilderAPI_Copy copy(body.shape, true, false);
    const TopoDS_Shape& shape = copy.Shape();
    meshCopy(shape, params);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    std::vector<facetC> facets;
    faceStart.clear();
    for (size_t i = 0; i < body.faces.size(); ++i) {
        faceStart.push_back(static_cast<uint32_t>(facets.size()));
        if (static_cast<int>(i) < faces.Extent()) {
            meshFace(TopoDS::Face(faces(static_cast<int>(i) + 1)), facets);
        }
    }
    faceStart.push_back(static_cast<uint32_t>(facets.size()));
    dropDegenerateFacets(facets, faceStart);
    return facets;
}

} // namespace

std::shared_ptr<const bodyMeshC> bodyMesh(const bodyDataC& body, const facetParamsC& params) {
    bodyMeshCacheC& cache = body.meshes;
    std::lock_guard<std::mutex> lock(cache.guard);
    for (const std::shared_ptr<const bodyMeshC>& kept : cache.entries) {
        if (kept->params.chordInBodyUnits() == params.chordInBodyUnits() &&
            kept->params.angle == params.angle && kept->params.sweep == params.sweep &&
            kept->shape.IsEqual(body.shape)) {
            return kept;
        }
    }
    auto mesh = std::make_shared<bodyMeshC>();
    mesh->params = params;
    mesh->shape = body.shape;
    mesh->facets = meshShape(body, params, mesh->faceStart);
    if (cache.entries.size() >= kKeptMeshes) {
        cache.entries.erase(cache.entries.begin());
    }
    cache.entries.push_back(mesh);
    return mesh;
}

std::vector<facetC> meshBody(const bodyDataC& body, const facetParamsC& params,
                             std::vector<uint32_t>& faceStart) {
    const std::shared_ptr<const bodyMeshC> mesh = bodyMesh(body, params);
    faceStart = mesh->faceStart;
    return mesh->facets;
}

std::shared_ptr<const bodyMeshC> pictureMesh(const bodyDataC& body) {
    const facetParamsC wanted = pictureFacetParams(body);
    std::shared_ptr<const bodyMeshC> fewest; // of the kept meshes fine enough
    {
        bodyMeshCacheC& cache = body.meshes;
        std::lock_guard<std::mutex> lock(cache.guard);
        for (const std::shared_ptr<const bodyMeshC>& kept : cache.entries) {
            if (kept->params.chordInBodyUnits() <= wanted.chordInBodyUnits() &&
                kept->params.angle <= wanted.angle && kept->shape.IsEqual(body.shape) &&
                (!fewest || kept->facets.size() < fewest->facets.size())) {
                fewest = kept;
            }
        }
    }
    return fewest ? fewest : bodyMesh(body, wanted);
}

facetParamsC pictureFacetParams(const bodyDataC& body) {
    const facetParamsC finest;
    Bnd_Box box;
    BRepBndLib::Add(body.shape, box, false);
    facetParamsC params;
    params.sweep = true;
    params.angle = std::max(finest.angle, kPictureAngle);
    if (!box.IsVoid()) {
        params.chord = std::max(finest.chord, kPictureChordPerSize * std::sqrt(box.SquareExtent()));
    }
    return params;
}

tag_t makeFacetModel(sessionC& session, tag_t bodyOrFace, const facetParamsC& inMillimetres) {
    tag_t body = bodyOfAny(session, bodyOrFace);
    bodyRefC ref = bodyRef(session, body);
    facetParamsC params = inMillimetres;
    params.millimetresPerUnit = millimetresPerUnit(session, body);
    auto model = std::make_shared<facetModelDataC>();
    model->solid = session.tagEntry(body)->localId;
    for (const faceEntryC& face : ref.body->faces) {
        model->faces.push_back(face.id);
    }
    model->facets = meshBody(*ref.body, params, model->faceStart);
    return addModel(session, session.tagEntry(body)->part, 0, std::move(model));
}

tag_t makeImportedFacets(sessionC& session, tag_t part, std::vector<facetC> facets) {
    auto model = std::make_shared<facetModelDataC>();
    model->faceStart = {static_cast<uint32_t>(facets.size())};
    model->facets = std::move(facets);
    return addModel(session, part, 3, std::move(model));
}

std::vector<tag_t> facetModelsOf(const sessionC& session, tag_t bodyOrFace) {
    tag_t body = bodyOfAny(session, bodyOrFace);
    const tagEntryC* entry = session.tagEntry(body);
    std::vector<tag_t> models;
    for (const auto& record : session.part(entry->part).state->objects) {
        const auto* model = record->as<facetModelDataC>();
        if (model && model->solid == entry->localId) {
            models.push_back(record->tag);
        }
    }
    return models;
}

const facetModelDataC& facetModelOf(const sessionC& session, tag_t model) {
    return payloadOf<facetModelDataC>(session, model, "a faceted model");
}

double enclosedVolume(const std::vector<facetC>& facets) {
    double volume = 0;
    for (const facetC& facet : facets) {
        volume += dot(facet.vertices[0], cross(facet.vertices[1], facet.vertices[2])) / 6.0;
    }
    return volume;
}

} // namespace nxstandin
