// Resolving topology tags, NX's face and edge types, face data and bounding boxes.
#include "geom/topologyQueries.h"

#include "geom/geomObjects.h"
#include "geom/geomPayloads.h"
#include "geom/occtConvert.h"
#include "geom/vectorMath.h"
#include "session/nxErrorC.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>

namespace nxstandin {

namespace {

const topologyDataC& topologyOf(const sessionC& session, tag_t tag, bool edge) {
    const auto* topology = session.object(tag).as<topologyDataC>();
    if (!topology || topology->edge != edge) {
        fail(NX_ERR_WRONG_OBJECT_TYPE,
             "tag " + std::to_string(tag) + (edge ? " is not an edge" : " is not a face"));
    }
    return *topology;
}

std::shared_ptr<const bodyDataC> bodyOfTopology(const sessionC& session, tag_t tag, uint32_t bodyId,
                                                tag_t& bodyTag) {
    tag_t part = session.tagEntry(tag)->part;
    const objectRecordC* record = session.part(part).state->find(bodyId);
    auto body = record ? std::dynamic_pointer_cast<const bodyDataC>(record->payload) : nullptr;
    if (!body) {
        fail(NX_ERR_INTERNAL, "face or edge " + std::to_string(tag) + " has no body");
    }
    bodyTag = record->tag;
    return body;
}

} // namespace

namespace {

// A body of a part of another unit than its tree is shown at its size in the tree's unit: a copy
// scaled about the prototype's origin and moved, whose faces and edges are those of the copy.
std::shared_ptr<const bodyDataC> scaledBody(const bodyDataC& prototype,
                                            const occurrenceViewC& view) {
    gp_Trsf place = placementMove(view.matrix, view.origin);
    gp_Trsf scaling;
    scaling.SetScale(gp_Pnt(0, 0, 0), view.unitFactor);
    place.Multiply(scaling); // scaled first, then placed
    BRepBuilderAPI_Transform transform(prototype.shape, place, true);
    auto moved = std::make_shared<bodyDataC>(prototype);
    moved->shape = transform.Shape();
    for (faceEntryC& face : moved->faces) {
        face.face = TopoDS::Face(transform.ModifiedShape(face.face));
    }
    for (edgeEntryC& edge : moved->edges) {
        edge.edge = TopoDS::Edge(transform.ModifiedShape(edge.edge));
    }
    moved->index();
    return moved;
}

// An occurrence of a body is its prototype's body moved by the occurrence's placement (and shown
// at its size in the tree's unit); its faces and edges keep their order, names and record ids.
std::shared_ptr<const bodyDataC> movedBody(const bodyDataC& prototype,
                                           const occurrenceViewC& view) {
    if (view.unitFactor != 1.0) {
        return scaledBody(prototype, view);
    }
    const TopLoc_Location location(placementMove(view.matrix, view.origin));
    auto moved = std::make_shared<bodyDataC>(prototype);
    moved->shape = prototype.shape.Moved(location);
    for (faceEntryC& face : moved->faces) {
        face.face = TopoDS::Face(face.face.Moved(location));
    }
    for (edgeEntryC& edge : moved->edges) {
        edge.edge = TopoDS::Edge(edge.edge.Moved(location));
    }
    moved->index();
    return moved;
}

bool occurrenceOf(const sessionC& session, tag_t tag, occurrenceViewC& view) {
    const tagEntryC* entry = session.tagEntry(tag);
    return entry && entry->kind == tagEntryC::kindE::Derived && session.extension &&
           session.extension->objectOccurrence(session, tag, view);
}

} // namespace

bodyRefC bodyRef(const sessionC& session, tag_t body) {
    occurrenceViewC view;
    if (occurrenceOf(session, body, view)) {
        return {body, movedBody(*bodyRef(session, view.prototype).body, view)};
    }
    const objectRecordC& record = session.object(body);
    auto data = std::dynamic_pointer_cast<const bodyDataC>(record.payload);
    if (!data) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(body) + " is not a body");
    }
    return {body, data};
}

namespace {

// The body and index of a face or edge record.
template <class R> R topologyRef(const sessionC& session, tag_t tag, bool edge) {
    occurrenceViewC view;
    if (occurrenceOf(session, tag, view)) {
        R ref = topologyRef<R>(session, view.prototype, edge);
        ref.bodyTag = session.extension->occurrenceOf(session, view.partOccurrence, ref.bodyTag);
        ref.body = movedBody(*ref.body, view);
        return ref;
    }
    const topologyDataC& topology = topologyOf(session, tag, edge);
    R ref;
    ref.body = bodyOfTopology(session, tag, topology.body, ref.bodyTag);
    ref.index = ref.body->indexOf(session.tagEntry(tag)->localId, edge);
    if (ref.index < 0) {
        fail(NX_ERR_INTERNAL, "tag " + std::to_string(tag) + " is not in its body");
    }
    return ref;
}

// The record tag of a face or edge id of a body; a body naming a record that is gone is a fault.
tag_t recordTag(const sessionC& session, tag_t bodyTag, uint32_t id) {
    // A body occurrence's entry names its prototype's part, whose records the ids are.
    const objectRecordC* record = session.part(session.tagEntry(bodyTag)->part).state->find(id);
    if (!record) {
        fail(NX_ERR_INTERNAL, "body " + std::to_string(bodyTag) + " names a missing record");
    }
    occurrenceViewC view;
    if (occurrenceOf(session, bodyTag, view)) {
        return session.extension->occurrenceOf(session, view.partOccurrence, record->tag);
    }
    return record->tag;
}

} // namespace

faceRefC faceRef(const sessionC& session, tag_t face) {
    return topologyRef<faceRefC>(session, face, false);
}

edgeRefC edgeRef(const sessionC& session, tag_t edge) {
    return topologyRef<edgeRefC>(session, edge, true);
}

TopoDS_Shape shapeOfTopology(const sessionC& session, tag_t object) {
    const objectRecordC& record = session.object(object);
    if (record.as<bodyDataC>()) {
        return bodyRef(session, object).body->shape;
    }
    const auto* topology = record.as<topologyDataC>();
    if (!topology) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(object) + " is not topology");
    }
    return topology->edge ? TopoDS_Shape(edgeRef(session, object).edge())
                          : TopoDS_Shape(faceRef(session, object).face());
}

tag_t faceTag(const sessionC& session, tag_t bodyTag, const bodyDataC& body, int index) {
    return recordTag(session, bodyTag, body.faces[static_cast<size_t>(index)].id);
}

tag_t edgeTag(const sessionC& session, tag_t bodyTag, const bodyDataC& body, int index) {
    return recordTag(session, bodyTag, body.edges[static_cast<size_t>(index)].id);
}

std::vector<tag_t> edgeTagsOfFace(const sessionC& session, const faceRefC& face) {
    std::vector<tag_t> tags;
    for (size_t i = 0; i < face.body->edges.size(); ++i) {
        const std::vector<int>& sides = face.body->edges[i].faces;
        if (std::find(sides.begin(), sides.end(), face.index) != sides.end()) {
            tags.push_back(edgeTag(session, face.bodyTag, *face.body, static_cast<int>(i)));
        }
    }
    return tags;
}

std::vector<tag_t> faceTagsOfEdge(const sessionC& session, const edgeRefC& edge) {
    std::vector<int> sides = edge.entry().faces;
    std::sort(sides.begin(), sides.end());
    std::vector<tag_t> tags;
    for (int index : sides) {
        tags.push_back(faceTag(session, edge.bodyTag, *edge.body, index));
    }
    return tags;
}

std::vector<tag_t> faceTags(const sessionC& session, const bodyRefC& body) {
    std::vector<tag_t> tags;
    for (size_t i = 0; i < body.body->faces.size(); ++i) {
        tags.push_back(faceTag(session, body.tag, *body.body, static_cast<int>(i)));
    }
    return tags;
}

void setDisplayColor(sessionC& session, tag_t object, int color) {
    session.editObject(object).color = color;
    if (session.typeOf(object) != std::make_pair(UF_solid_type, UF_solid_body_subtype)) {
        return;
    }
    for (tag_t face : faceTags(session, bodyRef(session, object))) {
        session.editObject(face).color = color;
    }
}

std::vector<tag_t> edgeTags(const sessionC& session, const bodyRefC& body) {
    std::vector<tag_t> tags;
    for (size_t i = 0; i < body.body->edges.size(); ++i) {
        tags.push_back(edgeTag(session, body.tag, *body.body, static_cast<int>(i)));
    }
    return tags;
}

int faceTypeOf(const TopoDS_Face& face) {
    switch (BRepAdaptor_Surface(face, false).GetType()) {
    case GeomAbs_Plane:
        return UF_MODL_PLANAR_FACE;
    case GeomAbs_Cylinder:
        return UF_MODL_CYLINDRICAL_FACE;
    case GeomAbs_Cone:
        return UF_MODL_CONICAL_FACE;
    case GeomAbs_Sphere:
        return UF_MODL_SPHERICAL_FACE;
    case GeomAbs_Torus:
        return UF_MODL_TOROIDAL_FACE;
    case GeomAbs_SurfaceOfExtrusion:
    case GeomAbs_SurfaceOfRevolution:
        return UF_MODL_SWEPT_FACE;
    case GeomAbs_BezierSurface:
    case GeomAbs_BSplineSurface:
        return UF_MODL_PARAMETRIC_FACE;
    case GeomAbs_OffsetSurface:
        return UF_MODL_OFFSET_FACE;
    default:
        return UF_MODL_FOREIGN_FACE;
    }
}

int edgeTypeOf(const bodyDataC& body, int edgeIndex) {
    const edgeEntryC& edge = body.edges[static_cast<size_t>(edgeIndex)];
    switch (BRepAdaptor_Curve(edge.edge).GetType()) {
    case GeomAbs_Line:
        return UF_MODL_LINEAR_EDGE;
    case GeomAbs_Circle:
        return UF_MODL_CIRCULAR_EDGE;
    case GeomAbs_Ellipse:
        return UF_MODL_ELLIPTICAL_EDGE;
    default:
        break;
    }
    // A free-form edge between two curved faces is where they intersect.
    int curved = 0;
    for (int side : edge.faces) {
        curved += faceTypeOf(body.faces[static_cast<size_t>(side)].face) != UF_MODL_PLANAR_FACE;
    }
    return curved >= 2 ? UF_MODL_INTERSECTION_EDGE : UF_MODL_SPLINE_EDGE;
}

std::array<double, 6> boundingBoxOf(const TopoDS_Shape& shape) {
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, false, false);
    std::array<double, 6> out{};
    if (!box.IsVoid()) {
        box.Get(out[0], out[1], out[2], out[3], out[4], out[5]);
    }
    return out;
}

namespace {

// The face's outward sense at the middle of its parameter range: the surface normal, turned
// when the face is reversed.
gp_Vec faceNormalAt(const BRepAdaptor_Surface& surface, const TopoDS_Face& face, double u, double v,
                    gp_Pnt& point) {
    gp_Vec du;
    gp_Vec dv;
    surface.D1(u, v, point, du, dv);
    gp_Vec normal = du.Crossed(dv);
    return face.Orientation() == TopAbs_REVERSED ? normal.Reversed() : normal;
}

int sense(double value) {
    return value >= 0 ? 1 : -1;
}

} // namespace

faceDataC faceDataOf(const TopoDS_Face& face) {
    faceDataC data;
    data.type = faceTypeOf(face);
    data.box = boundingBoxOf(face);
    BRepAdaptor_Surface surface(face, true);
    double u0 = 0;
    double u1 = 0;
    double v0 = 0;
    double v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    double um = (u0 + u1) / 2;
    double vm = (v0 + v1) / 2;
    gp_Pnt at;
    gp_Vec normal = faceNormalAt(surface, face, um, vm, at);
    switch (surface.GetType()) {
    case GeomAbs_Plane: {
        gp_Pln plane = surface.Plane();
        gp_Dir surfaceNormal = plane.Position().Direction();
        if (!plane.Position().Direct()) {
            surfaceNormal.Reverse();
        }
        GProp_GProps properties;
        BRepGProp::SurfaceProperties(face, properties);
        gp_Pnt centre = properties.CentreOfMass();
        // the centroid, projected into the plane
        gp_Vec off(plane.Location(), centre);
        centre.Translate(-gp_Vec(surfaceNormal) * off.Dot(gp_Vec(surfaceNormal)));
        data.point = toVec3(centre.XYZ());
        data.direction = toVec3(surfaceNormal.XYZ());
        data.normalDirection = face.Orientation() == TopAbs_REVERSED ? -1 : 1;
        break;
    }
    case GeomAbs_Cylinder: {
        gp_Cylinder cylinder = surface.Cylinder();
        gp_Ax1 axis = cylinder.Axis();
        gp_Pnt middle = axis.Location().Translated(gp_Vec(axis.Direction()) * vm);
        data.point = toVec3(middle.XYZ());
        data.direction = toVec3(axis.Direction().XYZ());
        data.radius = cylinder.Radius();
        gp_Vec radial(middle, at);
        radial -= gp_Vec(axis.Direction()) * radial.Dot(gp_Vec(axis.Direction()));
        data.normalDirection = sense(normal.Dot(radial));
        break;
    }
    case GeomAbs_Cone: {
        gp_Cone cone = surface.Cone();
        gp_Ax1 axis = cone.Axis();
        double angle = cone.SemiAngle();
        gp_Pnt middle = axis.Location().Translated(gp_Vec(axis.Direction()) * vm * std::cos(angle));
        double radius = cone.RefRadius() + vm * std::sin(angle);
        gp_Vec toApex(middle, cone.Apex());
        data.point = toVec3(middle.XYZ());
        data.direction = toApex.Magnitude() > 0 ? toVec3(toApex.Normalized().XYZ())
                                                : toVec3(axis.Direction().XYZ());
        data.radius = std::fabs(radius);
        data.radiusData = std::fabs(angle);
        gp_Vec radial(middle, at);
        radial -= gp_Vec(axis.Direction()) * radial.Dot(gp_Vec(axis.Direction()));
        data.normalDirection = sense(normal.Dot(radial));
        break;
    }
    case GeomAbs_Sphere: {
        gp_Sphere sphere = surface.Sphere();
        data.point = toVec3(sphere.Location().XYZ());
        data.direction = toVec3(sphere.Position().Direction().XYZ());
        data.radius = sphere.Radius();
        data.normalDirection = sense(normal.Dot(gp_Vec(sphere.Location(), at)));
        break;
    }
    case GeomAbs_Torus: {
        gp_Torus torus = surface.Torus();
        gp_Ax1 axis = torus.Axis();
        data.point = toVec3(torus.Location().XYZ());
        data.direction = toVec3(axis.Direction().XYZ());
        data.radius = torus.MajorRadius();
        data.radiusData = torus.MinorRadius();
        gp_Vec radial(torus.Location(), at);
        radial -= gp_Vec(axis.Direction()) * radial.Dot(gp_Vec(axis.Direction()));
        gp_Pnt onCircle = torus.Location().Translated(radial.Normalized() * torus.MajorRadius());
        data.normalDirection = sense(normal.Dot(gp_Vec(onCircle, at)));
        break;
    }
    default: {
        data.point = toVec3(at.XYZ());
        if (normal.Magnitude() > 0) {
            data.direction = toVec3(normal.Normalized().XYZ());
        }
        break;
    }
    }
    return data;
}

double millimetresPerUnit(const sessionC& session, tag_t object) {
    return millimetresPerUnit(session.part(session.owningPart(object)).state->units);
}

double shapeVolume(const TopoDS_Shape& shape) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass();
}

namespace {

// The shape in millimetres: scaled about the origin from its part's unit.
TopoDS_Shape inMillimetres(const measuredBodyC& body) {
    if (body.millimetresPerUnit == 1.0) {
        return body.shape;
    }
    gp_Trsf scaling;
    scaling.SetScale(gp_Pnt(0, 0, 0), body.millimetresPerUnit);
    return BRepBuilderAPI_Transform(body.shape, scaling, true).Shape();
}

} // namespace

massPropertiesC massPropertiesOf(const std::vector<measuredBodyC>& bodies, bool withErrors) {
    massPropertiesC out;
    GProp_GProps total;
    bool any = false;
    for (const measuredBodyC& body : bodies) {
        const TopoDS_Shape shape = inMillimetres(body);
        GProp_GProps volume;
        BRepGProp::VolumeProperties(shape, volume);
        GProp_GProps surface;
        BRepGProp::SurfaceProperties(shape, surface);
        out.volume += volume.Mass();
        out.area += surface.Mass();
        total.Add(volume, body.density);
        any = true;
        if (withErrors) {
            GProp_GProps adaptive;
            double relative = BRepGProp::VolumeProperties(shape, adaptive, 1e-9);
            out.volumeError +=
                std::abs(relative * volume.Mass()) + std::abs(adaptive.Mass() - volume.Mass());
            GProp_GProps adaptiveSurface;
            relative = BRepGProp::SurfaceProperties(shape, adaptiveSurface, 1e-9);
            out.areaError += std::abs(relative * surface.Mass()) +
                             std::abs(adaptiveSurface.Mass() - surface.Mass());
        }
    }
    if (!any) {
        return out;
    }
    out.mass = total.Mass();
    out.center = toVec3(total.CentreOfMass().XYZ());
    gp_Mat inertia = total.MatrixOfInertia();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out.inertia[static_cast<size_t>(r)][static_cast<size_t>(c)] = inertia(r + 1, c + 1);
        }
    }
    return out;
}

bool planeFrameOfAny(const sessionC& session, tag_t object, vec3T& origin, mat3T& matrix) {
    const auto* topology = session.object(object).as<topologyDataC>();
    if (!topology) {
        return planeFrameOfObject(session, object, origin, matrix);
    }
    if (topology->edge) {
        return false;
    }
    faceDataC data = faceDataOf(faceRef(session, object).face());
    if (data.type != UF_MODL_PLANAR_FACE) {
        return false;
    }
    origin = {data.point[0], data.point[1], data.point[2]};
    vec3T normal = {data.direction[0], data.direction[1], data.direction[2]};
    return frameFromZX(scale(normal, data.normalDirection), {1, 0, 0}, matrix);
}

} // namespace nxstandin
