// The facet mesh of a face (see faceMesh.h). NX's results are tested where a wrong answer would
// make the walk read outside its buffers; a facet model this call made is removed by undoing to
// the call's mark on every way out, so faceting for a script leaves the part as it was.

#include "proxy/topology/faceMesh.h"

#include "buildercommon/undoMarkC.h"
#include "link/metaObjectDispatch.h"
#include "model/mesh/mMeshPartC.h"
#include "model/mesh/meshFacetWriter.h"

#include "runtime/com/traceFrameC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartLoadStatus.h"
#include "uf.h"
#include "uf_facet.h"
#include "uf_undo.h"

#include <array>
#include <memory>
#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

// Undoes to the mark when the call made the facet model; runs before the mark's own scope
// deletes the mark.
class facetModelUndoC {
public:
    explicit facetModelUndoC(const undoMarkC& mark) : m_mark(mark) {}
    facetModelUndoC(const facetModelUndoC&) = delete;
    facetModelUndoC& operator=(const facetModelUndoC&) = delete;
    ~facetModelUndoC() {
        if (m_made && m_mark.markId != 0) {
            // Ignored: nothing more can be done about a model NX will not take back.
            (void)UF_UNDO_undo_to_mark(static_cast<UF_UNDO_mark_id_t>(m_mark.markId), nullptr);
        }
    }

    void setMade() { m_made = true; }

private:
    const undoMarkC& m_mark;
    bool m_made = false;
};

// The face whose solid is faceted and whose facets are read: an occurrence's prototype (its part
// loaded fully), else the face itself.
NXOpen::Face* meshedFace(NXOpen::Face* face) {
    if (!face->IsOccurrence()) {
        return face;
    }
    auto* prototype = dynamic_cast<NXOpen::Face*>(face->Prototype());
    if (prototype == nullptr) {
        return face;
    }
    if (NXOpen::BasePart* part = prototype->OwningPart()) {
        if (NXOpen::PartLoadStatus* status = part->LoadThisPartFully()) {
            status->Dispose();
        }
    }
    return prototype;
}

// The last facet model NX keeps for the face's solid, else a new one (undo.setMade()).
tag_t facetModelOf(tag_t face, facetModelUndoC& undo) {
    int count = 0;
    tag_t* models = nullptr;
    tag_t model = NULL_TAG;
    if (UF_FACET_ask_models_of_solid(face, &count, &models) == 0 && count > 0 && models) {
        model = models[count - 1];
    }
    UF_free(models);
    if (model != NULL_TAG) {
        return model;
    }
    UF_FACET_parameters_t parameters{};
    (void)UF_FACET_ask_default_parameters(&parameters);
    parameters.specify_parameters = true;
    if (UF_FACET_facet_solid(face, &parameters, &model) != 0) {
        model = NULL_TAG;
    }
    undo.setMade(); // whatever NX made before failing goes too
    return model;
}

// The corners (vertices or normals) ask gives for a facet, at most capacity of them.
template <class Ask> std::vector<vec3d> facetCorners(Ask&& ask, int capacity) {
    auto buffer = std::make_unique<double[][3]>(static_cast<size_t>(capacity));
    int count = 0;
    if (ask(&count, buffer.get()) != 0 || count < 0 || count > capacity) {
        count = 0;
    }
    std::vector<vec3d> corners;
    corners.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        corners.emplace_back(buffer[i][0], buffer[i][1], buffer[i][2]);
    }
    return corners;
}

// The facets of face in model, in NX's order.
std::vector<meshFacetS> facetsOfFace(tag_t model, tag_t face) {
    std::vector<meshFacetS> facets;
    int faceId = -1;
    if (model == NULL_TAG || UF_FACET_ask_face_id_of_solid_face(model, face, &faceId) != 0 ||
        faceId < 0) {
        return facets;
    }
    int capacity = 0;
    if (UF_FACET_ask_max_facet_verts(model, &capacity) != 0 || capacity <= 0) {
        return facets;
    }
    for (int facet = -1;;) {
        if (UF_FACET_cycle_facets_in_face(model, faceId, &facet) != 0 || facet < 0) {
            return facets;
        }
        meshFacetS read;
        read.vertices = facetCorners(
            [&](int* n, double v[][3]) {
                return UF_FACET_ask_vertices_of_facet(model, facet, n, v);
            },
            capacity);
        read.normals = facetCorners(
            [&](int* n, double v[][3]) {
                return UF_FACET_ask_normals_of_facet(model, facet, n, v);
            },
            capacity);
        facets.push_back(std::move(read));
    }
}

// The facets of the face, the facet model made for them undone before this returns.
std::vector<meshFacetS> readFaceFacets(NXOpen::Face* face) {
    const undoMarkC mark;
    facetModelUndoC undo(mark);
    const tag_t meshed = meshedFace(face)->Tag();
    return facetsOfFace(facetModelOf(meshed, undo), meshed);
}

} // namespace

mzIDispatchC buildFaceMesh(NXOpen::Face* face) {
    MZ_TRACE_FRAME(u"buildFaceMesh(NXOpen::Face*)");
    if (face == nullptr) {
        return mzIDispatchC();
    }
    const std::vector<meshFacetS> facets = readFaceFacets(face);
    mMeshPartC mesh{mMeshPartC::newNodeT{}};
    if (mesh.object().hasNode() == 0) {
        return mzIDispatchC();
    }
    appendFacetMesh(mesh, facets);
    mzIDispatchC meta = KivoCadXchg::getDispatchFromMetaObject(mesh.object().getNodeHandle(), 1);
    if (meta.isValid()) {
        mesh.object().clearOwns(); // the catalogue keeps the tree from now on
    }
    return meta;
}

} // namespace KivoCadProxies::UGNX
