// Faces and visible edges of a body in a fixed order, their names and the lookup tables.
#include "geom/bodyDataC.h"

#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <charconv>

namespace nxstandin {

int bodyDataC::faceIndex(uint32_t id) const {
    // Answers from the tables index() built, so faces or ids changed since then are not seen until
    // it runs again.
    auto it = m_faceIndex.find(id);
    return it == m_faceIndex.end() ? -1 : it->second;
}

int bodyDataC::edgeIndex(uint32_t id) const {
    auto it = m_edgeIndex.find(id);
    return it == m_edgeIndex.end() ? -1 : it->second;
}

uint32_t bodyDataC::idOfName(const std::string& name) const {
    auto it = m_idOfName.find(name);
    return it == m_idOfName.end() ? 0 : it->second;
}

// Builds a fresh map at each call from the current entries, so later changes to the body's faces
// do not reach a map already handed out.
std::shared_ptr<const faceNamesT> bodyDataC::faceNames() const {
    auto names = std::make_shared<faceNamesT>(static_cast<int>(faces.size()) + 1);
    for (const faceEntryC& entry : faces) {
        names->Bind(entry.face, entry.name);
    }
    return names;
}

// The explorer descends through the whole shape, so a solid nested in a compound counts too.
bool bodyDataC::isSolid() const {
    return TopExp_Explorer(shape, TopAbs_SOLID).More();
}

// Run this after the records have their local ids: emplace keeps the first entry of a key, so with
// ids still 0 only the first face and the first edge would be found. Starting from empty tables
// lets it be called again after a change.
void bodyDataC::index() {
    m_faceIndex.clear();
    m_edgeIndex.clear();
    m_idOfName.clear();
    for (size_t i = 0; i < faces.size(); ++i) {
        m_faceIndex.emplace(faces[i].id, static_cast<int>(i));
        // Faces go in before edges, so a name that occurs twice leads to the first face holding
        // it, or else to the first edge.
        m_idOfName.emplace(faces[i].name, faces[i].id);
    }
    for (size_t i = 0; i < edges.size(); ++i) {
        m_edgeIndex.emplace(edges[i].id, static_cast<int>(i));
        m_idOfName.emplace(edges[i].name, edges[i].id);
    }
}

uint32_t featureOfName(const std::string& name) {
    if (name.size() < 2 || name[0] != 'F') {
        return 0;
    }
    uint32_t id = 0;
    // Parsing stops at the first character that is no digit. A sign, a missing number or one too
    // large for 32 bits gives 0, as "F4294967296" does.
    auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), id);
    return error == std::errc() && end != name.data() + 1 ? id : 0;
}

namespace {

// A seam is closed on every face it bounds; NX shows neither seams nor degenerate edges.
bool isVisibleEdge(const TopoDS_Edge& edge, const TopTools_ListOfShape& faces) {
    if (BRep_Tool::Degenerated(edge)) {
        return false;
    }
    // A free edge has no face to be a seam on, so it is shown.
    if (faces.IsEmpty()) {
        return true;
    }
    for (const TopoDS_Shape& face : faces) {
        if (!BRep_Tool::IsClosed(edge, TopoDS::Face(face))) {
            return true;
        }
    }
    return false;
}

} // namespace

void describeTopology(const TopoDS_Shape& shape, const faceNamesT& names, bodyDataC& body) {
    body.faces.clear();
    body.edges.clear();
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    body.faces.reserve(static_cast<size_t>(faces.Extent()));
    for (int i = 1; i <= faces.Extent(); ++i) {
        faceEntryC entry;
        entry.face = TopoDS::Face(faces(i));
        const std::string* name = names.Seek(entry.face);
        // A face missing from names gets its 1-based place, such as "?3"; featureOfName then gives
        // it feature 0.
        entry.name = name ? *name : "?" + std::to_string(i);
        entry.feature = featureOfName(entry.name);
        body.faces.push_back(std::move(entry));
    }
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    std::unordered_map<std::string, int> repeats;
    for (int i = 1; i <= edgeFaces.Extent(); ++i) {
        const TopoDS_Edge& edge = TopoDS::Edge(edgeFaces.FindKey(i));
        const TopTools_ListOfShape& around = edgeFaces(i);
        if (!isVisibleEdge(edge, around)) {
            continue;
        }
        // An edge is named by the faces it separates (in name order), and numbered when the
        // same two faces meet along more than one edge.
        edgeEntryC entry;
        std::vector<const faceEntryC*> sides;
        for (const TopoDS_Shape& face : around) {
            int at = faces.FindIndex(face);
            if (at > 0) {
                // The map counts from 1 and body.faces from 0. These pointers stay valid because
                // body.faces no longer grows once the edges are being described.
                sides.push_back(&body.faces[static_cast<size_t>(at - 1)]);
                entry.faces.push_back(at - 1);
            }
        }
        // Sorting makes the name independent of the order in which the map lists the faces;
        // entry.faces keeps the map's order.
        std::sort(sides.begin(), sides.end(),
                  [](const faceEntryC* a, const faceEntryC* b) { return a->name < b->name; });
        entry.edge = edge;
        entry.name = "E";
        for (const faceEntryC* side : sides) {
            // Faces "F3.side" and "F1.top" give "EF1.top|F3.side" and feature 3.
            entry.name += (entry.name.size() > 1 ? "|" : "") + side->name;
            entry.feature = std::max(entry.feature, side->feature);
        }
        // Counted under the name without a suffix: the first edge keeps it plain, the next ones
        // get "#1" and "#2".
        int repeat = repeats[entry.name]++;
        if (repeat > 0) {
            entry.name += "#" + std::to_string(repeat);
        }
        body.edges.push_back(std::move(entry));
    }
}

} // namespace nxstandin
