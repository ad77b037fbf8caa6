// C interface: faceted models of solid bodies and the walk over their facets.
#include "uf_facet.h"

#include "geom/facetModel.h"
#include "geom/geomObjects.h"
#include "geom/topologyQueries.h"
#include "session/entryGuard.h"

#include <algorithm>

using namespace nxstandin;

namespace {

constexpr int kNone = -1;

const facetC& facetAt(const facetModelDataC& model, int id) {
    if (id < 0 || static_cast<size_t>(id) >= model.facets.size()) {
        fail(NX_ERR_INVALID_ARGUMENT, "facet " + std::to_string(id) + " is not in the model");
    }
    return model.facets[static_cast<size_t>(id)];
}

void putCorners(const std::array<vec3T, 3>& corners, double out[][3]) {
    for (size_t i = 0; i < corners.size(); ++i) {
        std::copy(corners[i].begin(), corners[i].end(), out[i]);
    }
}

} // namespace

extern "C" {

int UF_FACET_ask_default_parameters(UF_FACET_parameters_p_t parameters) {
    return ufCall("UF_FACET_ask_default_parameters", [&](sessionC&) {
        required(parameters, "parameters");
        facetParamsC defaults;
        *parameters = UF_FACET_parameters_t{};
        parameters->max_facet_edges = 3;
        parameters->surface_dist_tolerance = defaults.chord;
        parameters->surface_angular_tolerance = defaults.angle;
        parameters->curve_dist_tolerance = defaults.chord;
        parameters->curve_angular_tolerance = defaults.angle;
        return 0;
    });
}

int UF_FACET_facet_solid(tag_t solid, const UF_FACET_parameters_t* parameters, tag_t* model) {
    return ufCall("UF_FACET_facet_solid", [&](sessionC& session) {
        required(model, "model");
        facetParamsC params;
        if (parameters && parameters->specify_surface_tolerance) {
            if (!(parameters->surface_dist_tolerance > 0) ||
                !(parameters->surface_angular_tolerance > 0)) {
                fail(NX_ERR_INVALID_ARGUMENT, "facet tolerances must be greater than 0");
            }
            params.chord = parameters->surface_dist_tolerance;
            params.angle = parameters->surface_angular_tolerance;
        }
        *model = makeFacetModel(session, solid, params);
        return 0;
    });
}

int UF_FACET_disassoc_from_solid(tag_t model) {
    return ufCall("UF_FACET_disassoc_from_solid", [&](sessionC& session) {
        changePayload<facetModelDataC>(session, model, "a faceted model",
                                       [](facetModelDataC& data) { data.solid = 0; });
        return 0;
    });
}

int UF_FACET_ask_models_of_solid(tag_t solid, int* count, tag_t** models) {
    return ufCall("UF_FACET_ask_models_of_solid", [&](sessionC& session) {
        required(count, "count");
        required(models, "models");
        std::vector<tag_t> found = facetModelsOf(session, solid);
        tag_t* out = copyTagArray(session, found);
        *count = static_cast<int>(found.size());
        *models = out;
        return 0;
    });
}

int UF_FACET_ask_available_solid(tag_t model, tag_t* solid) {
    return ufCall("UF_FACET_ask_available_solid", [&](sessionC& session) {
        required(solid, "solid");
        const facetModelDataC& data = facetModelOf(session, model);
        tag_t body =
            data.solid ? tagOfLocal(session, session.tagEntry(model)->part, data.solid) : NULL_TAG;
        *solid = body != NULL_TAG && session.object(body).as<bodyDataC>() ? body : NULL_TAG;
        return 0;
    });
}

int UF_FACET_ask_max_facet_verts(tag_t model, int* max_verts) {
    return ufCall("UF_FACET_ask_max_facet_verts", [&](sessionC& session) {
        required(max_verts, "max_verts");
        facetModelOf(session, model);
        *max_verts = 3;
        return 0;
    });
}

int UF_FACET_cycle_facets(tag_t model, int* facet_id) {
    return ufCall("UF_FACET_cycle_facets", [&](sessionC& session) {
        required(facet_id, "facet_id");
        const facetModelDataC& data = facetModelOf(session, model);
        int next = *facet_id < 0 ? 0 : *facet_id + 1;
        *facet_id = static_cast<size_t>(next) < data.facets.size() ? next : kNone;
        return 0;
    });
}

int UF_FACET_ask_face_id_of_solid_face(tag_t model, tag_t face, int* face_id) {
    return ufCall("UF_FACET_ask_face_id_of_solid_face", [&](sessionC& session) {
        required(face_id, "face_id");
        const facetModelDataC& data = facetModelOf(session, model);
        int id = kNone;
        if (session.status(face) == UF_OBJ_ALIVE &&
            session.tagEntry(face)->part == session.tagEntry(model)->part) {
            auto at =
                std::find(data.faces.begin(), data.faces.end(), session.tagEntry(face)->localId);
            if (at != data.faces.end()) {
                id = static_cast<int>(at - data.faces.begin());
            }
        }
        *face_id = id;
        return 0;
    });
}

int UF_FACET_cycle_facets_in_face(tag_t model, int face_id, int* facet_id) {
    return ufCall("UF_FACET_cycle_facets_in_face", [&](sessionC& session) {
        required(facet_id, "facet_id");
        const facetModelDataC& data = facetModelOf(session, model);
        if (face_id < 0 || static_cast<size_t>(face_id) >= data.faces.size()) {
            fail(NX_ERR_INVALID_ARGUMENT, "face id " + std::to_string(face_id));
        }
        int first = static_cast<int>(data.faceStart[static_cast<size_t>(face_id)]);
        int end = static_cast<int>(data.faceStart[static_cast<size_t>(face_id) + 1]);
        int next = *facet_id < 0 ? first : *facet_id + 1;
        *facet_id = next >= first && next < end ? next : kNone;
        return 0;
    });
}

int UF_FACET_ask_vertices_of_facet(tag_t model, int facet_id, int* num_vertices,
                                   double vertices[][3]) {
    return ufCall("UF_FACET_ask_vertices_of_facet", [&](sessionC& session) {
        required(num_vertices, "num_vertices");
        required(vertices, "vertices");
        putCorners(facetAt(facetModelOf(session, model), facet_id).vertices, vertices);
        *num_vertices = 3;
        return 0;
    });
}

int UF_FACET_ask_normals_of_facet(tag_t model, int facet_id, int* num_normals,
                                  double normals[][3]) {
    return ufCall("UF_FACET_ask_normals_of_facet", [&](sessionC& session) {
        required(num_normals, "num_normals");
        required(normals, "normals");
        putCorners(facetAt(facetModelOf(session, model), facet_id).normals, normals);
        *num_normals = 3;
        return 0;
    });
}

} // extern "C"
