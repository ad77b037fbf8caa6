// The body record's payload (70/0): the Open CASCADE shape, its faces and visible edges in
// TopExp::MapShapes order with the names that identify them across rebuilds and the local ids
// of their records, the feature that made the body and its density.
#pragma once

#include "session/objectRecordC.h"

#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <NCollection_DataMap.hxx>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace nxstandin {

// Names of the faces of a shape under construction (see topologyNaming.h).
using faceNamesT = NCollection_DataMap<TopoDS_Shape, std::string, TopTools_ShapeMapHasher>;

struct bodyMeshC; // facetModel.h

// The meshes made of a body, kept with it so that a body is meshed once for each fineness
// (facetModel.h fills it). A copy of the body starts without: the copy may be moved.
class bodyMeshCacheC {
public:
    bodyMeshCacheC() = default;
    bodyMeshCacheC(const bodyMeshCacheC&) {}
    bodyMeshCacheC& operator=(const bodyMeshCacheC&) { return *this; }

    std::mutex guard; // the cache is filled through const bodies
    std::vector<std::shared_ptr<const bodyMeshC>> entries;
};

inline constexpr double kDefaultDensity = 7.83e-6; // kg/mm^3

struct faceEntryC {
    TopoDS_Face face;
    std::string name;
    uint32_t id = 0;      // local id of the face record
    uint32_t feature = 0; // the feature that made the face
};

struct edgeEntryC {
    TopoDS_Edge edge;
    std::string name;
    uint32_t id = 0;
    uint32_t feature = 0;   // the latest of the features that made its faces
    std::vector<int> faces; // indices of the faces it bounds
};

class bodyDataC : public objectPayloadC {
public:
    const char* kind() const override { return "body"; }

    TopoDS_Shape shape;
    uint32_t feature = 0;
    double density = kDefaultDensity;
    std::vector<faceEntryC> faces; // MapShapes order
    std::vector<edgeEntryC> edges; // MapShapes order, seams and degenerate edges left out
    mutable bodyMeshCacheC meshes; // of shape as it is

    /* Index of the face or edge record with that local id, -1 when the body has none. */
    int faceIndex(uint32_t id) const;
    int edgeIndex(uint32_t id) const;
    /* faceIndex or edgeIndex. */
    int indexOf(uint32_t id, bool edge) const { return edge ? edgeIndex(id) : faceIndex(id); }
    /* The feature that made the face or edge at index. */
    uint32_t featureAt(int index, bool edge) const {
        return edge ? edges[static_cast<size_t>(index)].feature
                    : faces[static_cast<size_t>(index)].feature;
    }
    /* Local id of the face or edge of that name, 0 when none. */
    uint32_t idOfName(const std::string& name) const;
    /* The face names as a map over the shape's faces (to build on). */
    std::shared_ptr<const faceNamesT> faceNames() const;
    /* True for a body with a solid; false for a sheet body. */
    bool isSolid() const;

    /* Fills the lookup tables once faces and edges are set. */
    void index();

private:
    std::unordered_map<uint32_t, int> m_faceIndex;
    std::unordered_map<uint32_t, int> m_edgeIndex;
    std::unordered_map<std::string, uint32_t> m_idOfName;
};

/* The faces of shape in MapShapes order with their names, and the visible edges with names made
   from their faces' names. Record ids are left 0. */
void describeTopology(const TopoDS_Shape& shape, const faceNamesT& names, bodyDataC& body);

/* The id of the feature named at the start of a face name ("F12.end" -> 12), 0 when none. */
uint32_t featureOfName(const std::string& name);

} // namespace nxstandin
