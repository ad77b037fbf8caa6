// The NX faces for scripts: the companion base NXFaceC (the face's tags, the making of a face
// proxy by NX's solid face type, the edges of a face), the level the four kinds share (types,
// edges, mesh) and the kinds plane, cylinder, cone and any other face with their geometry.
#pragma once

#include "proxy/topology/internal/taggedItemT.h"
#include "proxy/topology/topologyImplT.h"

#include "NXOpen/Body.h"
#include "uf_defs.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

/// The NX side of every NX face proxy, which scripts do not see: code holding a cadFaceC
/// reaches the face's tags through a cast to it. No state.
class NXFaceC {
public:
    virtual tag_t getOwnerTag() const = 0;
    /// The NX Open face, resolved now; null when NX no longer has it.
    virtual NXOpen::Face* getNXFace() const = 0;
    /// The face's NX tag as made (also when the face has died since).
    virtual tag_t getFaceTag() const = 0;

    /// A new proxy over the face by its solid face type (1 plane, 2 cylinder, 3 cone, any other
    /// the unknown face); empty for a null face.
    static ProxyPtrT<cadFaceC> createFace(const tag_t& owner, NXOpen::Face* face);
    /// The NX tag of an NX face proxy; 0 for an empty reference or a face this module did not
    /// make (such as one a script implements).
    static tag_t getNativeHandle(ProxyPtrT<cadFaceC> face);

protected:
    virtual ~NXFaceC() = default;

    /// The edges of the face in NX's order, each made with the face's owner tag; empty when NX
    /// lists none.
    proxyListT<cadEdgeC> onGetEdges() const;
};

/// What NX reports of a face (UF_MODL_ask_face_data), preset to zero.
struct faceDataS {
    int32_t m_type = 0;
    double m_point[3] = {};
    double m_direction[3] = {};
    double m_box[6] = {};
    double m_radius = 0.0;
    double m_radiusData = 0.0;
    int32_t m_normalDirection = 0;
};

/// The kinds' records: class name, GetFaceType and the attribute refusal.
extern const topologyKindS kPlaneFaceKind;
extern const topologyKindS kCylinderFaceKind;
extern const topologyKindS kConeFaceKind;
extern const topologyKindS kUnknownFaceKind;

/// The level every NX face shares over Impl: item and face type texts, the edges, the mesh and
/// the reads of NX's face data, each failing with its text and the face's name.
template <class Impl> class nxFaceT : public taggedItemT<Impl>, public NXFaceC {
public:
    using taggedItemT<Impl>::taggedItemT;

    mzComStringC GetGeometryItemType() override { return mzComStringC(u"cadFaceC"); }
    mzComStringC GetFaceType() override { return mzComStringC(this->kind().m_kindType); }
    tag_t getOwnerTag() const override { return this->ownerTag(); }
    NXOpen::Face* getNXFace() const override;
    tag_t getFaceTag() const override { return this->objectTag(); }

protected:
    proxyListT<cadEdgeC> onGetEdges() override {
        this->requireAlive(u"Failed to read the edges of '");
        return NXFaceC::onGetEdges();
    }
    /// The facet mesh (buildFaceMesh) as a variant holding the catalogue object, or none.
    mzComVariantC onGetMesh() override;

    /// NX's face data; failText when NX cannot give them.
    faceDataS faceData(const char16_t* failText);
    /// The face's extent along its axis (never negative); failText when NX cannot measure it.
    double faceLength(const char16_t* failText);
    /// Row (0 or 1) of the ortho-normalised frame NX gives the face; failText without one.
    vectorC3d<double> frameRow(int row, const char16_t* failText);
    /// The unit first derivative in u (or v) at the face's (u min, v min); failText when NX
    /// cannot give it or it has no length.
    vectorC3d<double> firstDerivative(bool alongV, const char16_t* failText);
};

/// A planar face: NX's point and normal, and its unit parameter directions.
class NXPlaneFaceC : public nxFaceT<cadPlaneFaceImplT<cadPlaneFaceC>> {
public:
    NXPlaneFaceC(const tag_t& owner, tag_t face);

protected:
    vectorC3d<double> onGetOrigin() override;
    vectorC3d<double> onGetNormal() override;
    vectorC3d<double> onGetUDirection() override;
    vectorC3d<double> onGetVDirection() override;
};

/// A cylindrical face: its start on the axis, frame, radius, length and orientation.
class NXCylinderFaceC : public nxFaceT<cadCylinderFaceImplT<cadCylinderFaceC>> {
public:
    NXCylinderFaceC(const tag_t& owner, tag_t face);

protected:
    vectorC3d<double> onGetOrigin() override;
    vectorC3d<double> onGetXDirection() override;
    vectorC3d<double> onGetYDirection() override;
    vectorC3d<double> onGetZDirection() override;
    double onGetRadius() override;
    double onGetLength() override;
    int32_t onGetOrientation() override;
};

/// A conical face: its apex, frame (Y and Z reversed), far-end radius, length, half angle and
/// orientation.
class NXConeFaceC : public nxFaceT<cadConeFaceImplT<cadConeFaceC>> {
public:
    NXConeFaceC(const tag_t& owner, tag_t face);

protected:
    vectorC3d<double> onGetOrigin() override;
    vectorC3d<double> onGetXDirection() override;
    vectorC3d<double> onGetYDirection() override;
    vectorC3d<double> onGetZDirection() override;
    double onGetRadius() override;
    double onGetLength() override;
    double onGetAngle() override;
    int32_t onGetOrientation() override;
};

/// Any other face: it implements cadFaceC and names itself "cadUnknownFaceC".
class NXUnknownFaceC : public nxFaceT<cadUnknownFaceImplT<cadFaceC>> {
public:
    NXUnknownFaceC(const tag_t& owner, tag_t face);
};

} // namespace KivoCadProxies::UGNX
