// Answers about bodies, faces and edges: resolving their tags to Open CASCADE shapes, NX's type
// codes, face data, bounding boxes and mass properties. Every query of the C interface and the
// object interface on topology goes through faceRef, edgeRef and bodyRef.
#pragma once

#include "geom/bodyDataC.h"
#include "session/sessionC.h"

#include <array>
#include <memory>
#include <vector>

namespace nxstandin {

struct bodyRefC {
    tag_t tag = NULL_TAG;
    std::shared_ptr<const bodyDataC> body;
};

struct faceRefC {
    tag_t bodyTag = NULL_TAG;
    std::shared_ptr<const bodyDataC> body;
    int index = 0;
    const faceEntryC& entry() const { return body->faces[static_cast<size_t>(index)]; }
    const TopoDS_Face& face() const { return entry().face; }
};

struct edgeRefC {
    tag_t bodyTag = NULL_TAG;
    std::shared_ptr<const bodyDataC> body;
    int index = 0;
    const edgeEntryC& entry() const { return body->edges[static_cast<size_t>(index)]; }
    const TopoDS_Edge& edge() const { return entry().edge; }
};

/* The body, face or edge of a tag; any other object throws NX_ERR_WRONG_OBJECT_TYPE. */
bodyRefC bodyRef(const sessionC& session, tag_t body);
faceRefC faceRef(const sessionC& session, tag_t face);
edgeRefC edgeRef(const sessionC& session, tag_t edge);
/* The shape of a body, face or edge tag. */
TopoDS_Shape shapeOfTopology(const sessionC& session, tag_t object);

/* The tags of a body's faces (or edges) at the indices, in that order. */
std::vector<tag_t> faceTags(const sessionC& session, const bodyRefC& body);
std::vector<tag_t> edgeTags(const sessionC& session, const bodyRefC& body);
tag_t faceTag(const sessionC& session, tag_t bodyTag, const bodyDataC& body, int index);
tag_t edgeTag(const sessionC& session, tag_t bodyTag, const bodyDataC& body, int index);
/* Sets the display colour of the object, as NX does: a solid body's faces take it with it. */
void setDisplayColor(sessionC& session, tag_t object, int color);
/* The edges around a face, in the body's edge order; the faces an edge bounds, in face order. */
std::vector<tag_t> edgeTagsOfFace(const sessionC& session, const faceRefC& face);
std::vector<tag_t> faceTagsOfEdge(const sessionC& session, const edgeRefC& edge);

/* UF_MODL_PLANAR_FACE ... of a face; UF_MODL_LINEAR_EDGE ... of an edge of a body. */
int faceTypeOf(const TopoDS_Face& face);
int edgeTypeOf(const bodyDataC& body, int edgeIndex);

struct faceDataC {
    int type = 0;
    std::array<double, 3> point{};
    std::array<double, 3> direction{};
    std::array<double, 6> box{};
    double radius = 0.0;
    double radiusData = 0.0;
    int normalDirection = 1;
};

/* The data UF_MODL_ask_face_data answers (see uf_modl_topo.h). */
faceDataC faceDataOf(const TopoDS_Face& face);

/* The tight box of a shape: min x y z, max x y z. */
std::array<double, 6> boundingBoxOf(const TopoDS_Shape& shape);

// Mass properties of bodies in millimetres and kilograms, about the common centre of mass, with
// the estimated absolute errors of the area and volume integrals when they were asked for.
struct massPropertiesC {
    double area = 0.0;
    double volume = 0.0;
    double mass = 0.0;
    std::array<double, 3> center{};
    std::array<std::array<double, 3>, 3> inertia{}; // tensor about the centre of mass
    double areaError = 0.0;
    double volumeError = 0.0;
};

// A body to measure: its shape in its part's length unit, its density in kg/mm^3 and how many
// millimetres that unit is (25.4 in an inch part).
struct measuredBodyC {
    TopoDS_Shape shape;
    double density = 0.0;
    double millimetresPerUnit = 1.0;
};

/* Millimetres per length unit of the part that owns the object: 25.4 in an inch part, else 1. */
double millimetresPerUnit(const sessionC& session, tag_t object);
/* The volume the shape encloses, in its own units cubed. */
double shapeVolume(const TopoDS_Shape& shape);

/* The properties of the bodies in millimetres and kilograms; withErrors also estimates the
   errors of the integrals (a second, adaptive integration). */
massPropertiesC massPropertiesOf(const std::vector<measuredBodyC>& bodies, bool withErrors = false);

} // namespace nxstandin
