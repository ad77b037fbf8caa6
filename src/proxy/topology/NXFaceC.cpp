// The NX faces: the kind table that makes a face proxy, the edges of a face, the mesh hook and
// the reads of NX's face data the kinds share. The face queries call NX directly and test
// every result themselves; each failure throws its text with the face's name.

#include "proxy/topology/NXFaceC.h"

#include "proxy/topology/NXGeometryItemC.h"
#include "proxy/topology/faceMesh.h"
#include "proxy/topology/internal/nxListProxies.h"

#include "vormlib/ugqueries.h"

#include "proxies/proxyConversions.h"

#include "runtime/com/traceFrameC.h"

#include "NXOpen/TaggedObject.h"
#include "uf_csys.h"
#include "uf_modl_topo.h"
#include "uf_mtx.h"

#include <cmath>

namespace KivoCadProxies::UGNX {

// clang-format off
const topologyKindS kPlaneFaceKind    = {u"NXPlaneFaceC",    u"cadPlaneFaceC",    u"Cannot add attributes to faces."};
const topologyKindS kCylinderFaceKind = {u"NXCylinderFaceC", u"cadCylinderFaceC", u"Cannot add attributes to faces."};
const topologyKindS kConeFaceKind     = {u"NXConeFaceC",     u"cadConeFaceC",     u"Cannot add attributes to faces."};
const topologyKindS kUnknownFaceKind  = {u"NXUnknownFaceC",  u"cadUnknownFaceC",  u"Cannot add attributes to faces."};
// clang-format on

namespace {

template <class F> ProxyPtrT<cadFaceC> makeFaceProxy(const tag_t& owner, tag_t face) {
    // Being one function per class with a common signature, it can be stored in the face kind
    // table, which cannot hold a constructor.
    return ProxyPtrT<cadFaceC>(new F(owner, face));
}

// One row per face kind NX names by its solid face type; any other type is the unknown face.
struct faceKindRowS {
    NXOpen::Face::FaceType m_type;
    ProxyPtrT<cadFaceC> (*m_make)(const tag_t& owner, tag_t face);
};

// clang-format off
const faceKindRowS kFaceKindRows[] = {
    {NXOpen::Face::FaceTypePlanar,      &makeFaceProxy<NXPlaneFaceC>},
    {NXOpen::Face::FaceTypeCylindrical, &makeFaceProxy<NXCylinderFaceC>},
    {NXOpen::Face::FaceTypeConical,     &makeFaceProxy<NXConeFaceC>},
};
// clang-format on

} // namespace

ProxyPtrT<cadFaceC> NXFaceC::createFace(const tag_t& owner, NXOpen::Face* face) {
    MZ_TRACE_FRAME(u"NXFaceC::createFace(unsigned int&, NXOpen::Face*)");
    if (face == nullptr) {
        return ProxyPtrT<cadFaceC>();
    }
    const NXOpen::Face::FaceType type = face->SolidFaceType();
    // Each NX type has at most one row, so the order of rows does not matter. Types without a row
    // fall through to the unknown face.
    for (const faceKindRowS& row : kFaceKindRows) {
        if (row.m_type == type) {
            return row.m_make(owner, face->Tag());
        }
    }
    return makeFaceProxy<NXUnknownFaceC>(owner, face->Tag());
}

tag_t NXFaceC::getNativeHandle(ProxyPtrT<cadFaceC> face) {
    // The cast goes sideways from cadFaceC to NXFaceC, which are joined only in nxFaceT. A face
    // without that base gives null, and so NULL_TAG.
    const auto* native = dynamic_cast<const NXFaceC*>(face.get());
    return native != nullptr ? native->getFaceTag() : NULL_TAG;
}

proxyListT<cadEdgeC> NXFaceC::onGetEdges() const {
    MZ_TRACE_FRAME(u"NXFaceC::onGetEdges()");
    uf_list_p_t list = NULL_TAG;
    // As with the faces of an edge, an NX error code becomes an empty list here; the exception for
    // a dead face comes from requireAlive in nxFaceT::onGetEdges.
    if (UF_MODL_ask_face_edges(getFaceTag(), &list) != 0) {
        list = NULL_TAG;
    }
    const tag_t owner = getOwnerTag();
    return proxiesOfNxList<cadEdgeC>(list, [&](tag_t edge) {
        return NXGeometryItemC::createEdge(
            owner, dynamic_cast<NXOpen::Edge*>(NXOpen::NXObjectManager::Get(edge)));
    });
}

template <class Impl> NXOpen::Face* nxFaceT<Impl>::getNXFace() const {
    if (!isLiveObject(this->objectTag())) {
        return nullptr;
    }
    return dynamic_cast<NXOpen::Face*>(NXOpen::NXObjectManager::Get(this->objectTag()));
}

template <class Impl> mzComVariantC nxFaceT<Impl>::onGetMesh() {
    // The mesh is built from the face under the object tag, while the geometry reads below go
    // through the geometry tag.
    NXOpen::Face* face = getNXFace();
    if (face == nullptr) {
        this->fail(u"Failed to read the mesh of '");
    }
    const mzIDispatchC mesh = buildFaceMesh(face);
    if (mesh.isValid()) {
        return dispatchToVariant(mesh);
    }
    // No mesh is not an error: the script receives a variant that holds a null object, not an
    // empty variant.
    mzComVariantC none;
    none.setObject(mzComPtrT<mzIUnknown>());
    return none;
}

// The caller passes the failure text, so each getter built on this read can report its own
// property. On success all fields come from one NX call and belong together.
template <class Impl> faceDataS nxFaceT<Impl>::faceData(const char16_t* failText) {
    faceDataS data;
    if (!isLiveObject(this->objectTag()) ||
        UF_MODL_ask_face_data(this->geometryTag(), &data.m_type, data.m_point, data.m_direction,
                              data.m_box, &data.m_radius, &data.m_radiusData,
                              &data.m_normalDirection) != 0) {
        this->fail(failText);
    }
    return data;
}

template <class Impl> double nxFaceT<Impl>::faceLength(const char16_t* failText) {
    double length = 0.0;
    // getFaceHeight answers 1 for success, unlike the UF calls. Its result may be signed, so -25
    // is returned as 25.
    if (!isLiveObject(this->objectTag()) || getFaceHeight(this->geometryTag(), length) != 1) {
        this->fail(failText);
    }
    return std::fabs(length);
}

template <class Impl> vectorC3d<double> nxFaceT<Impl>::frameRow(int row, const char16_t* failText) {
    tag_t matrix = NULL_TAG;
    // A zero result code with no matrix tag also counts as failure, since there would be nothing
    // to read values from.
    if (!isLiveObject(this->objectTag()) ||
        UF_CSYS_ask_matrix_of_object(this->geometryTag(), &matrix) != 0 || matrix == NULL_TAG) {
        this->fail(failText);
    }
    double values[9] = {};
    // The values are normalised in place and only after a good read, so the rows returned are unit
    // vectors at right angles to each other.
    if (UF_CSYS_ask_matrix_values(matrix, values) != 0 || UF_MTX3_ortho_normalize(values) != 0) {
        this->fail(failText);
    }
    const double* axis = values + 3 * row;
    return vectorC3d<double>(axis[0], axis[1], axis[2]);
}

template <class Impl>
vectorC3d<double> nxFaceT<Impl>::firstDerivative(bool alongV, const char16_t* failText) {
    double box[4] = {};
    if (!isLiveObject(this->objectTag()) ||
        UF_MODL_ask_face_uv_minmax(this->geometryTag(), box) != 0) {
        this->fail(u"Failed to read the uv box of '");
    }
    // The box holds u min, u max, v min, v max, so the corner is entries 0 and 2: a box of 1, 4,
    // 2, 8 is evaluated at u = 1, v = 2.
    const double at[2] = {box[0], box[2]};
    double point[3] = {};
    double u1[3] = {};
    double v1[3] = {};
    double u2[3] = {};
    double v2[3] = {};
    double normal[3] = {};
    double radii[2] = {};
    if (UF_MODL_ask_face_props(this->geometryTag(), at, point, u1, v1, u2, v2, normal, radii) !=
        0) {
        this->fail(failText);
    }
    const double* d = alongV ? v1 : u1;
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Written as a negation so that a NaN length fails too, which a test for <= 0 would let
    // through. A zero derivative must stop here, before the division. A derivative of (0, 3, 4)
    // has length 5 and gives (0, 0.6, 0.8).
    if (!(length > 0.0)) {
        this->fail(failText);
    }
    return vectorC3d<double>(d[0] / length, d[1] / length, d[2] / length);
}

// These instantiations give other source files the nxFaceT members defined above. The list must
// name exactly the Impl types the face classes derive from; the unknown face uses cadFaceC itself
// as its interface.
template class nxFaceT<cadPlaneFaceImplT<cadPlaneFaceC>>;
template class nxFaceT<cadCylinderFaceImplT<cadCylinderFaceC>>;
template class nxFaceT<cadConeFaceImplT<cadConeFaceC>>;
template class nxFaceT<cadUnknownFaceImplT<cadFaceC>>;

// The kind adds no getters: its edges, mesh and type texts all come from nxFaceT, and the record
// passed here supplies the names.
NXUnknownFaceC::NXUnknownFaceC(const tag_t& owner, tag_t face)
    : nxFaceT(owner, face, kUnknownFaceKind) {}

} // namespace KivoCadProxies::UGNX
