// Carrying face names through the history of an operation.
#include "geom/topologyNaming.h"

#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>

#include <algorithm>

namespace nxstandin {

namespace {

// Offers name to the result face at index (1-based): the smallest offer wins, so a face merged
// from several faces is named the same whichever order the inputs come in.
void offer(std::vector<std::string>& assigned, int index, std::string name) {
    std::string& slot = assigned[static_cast<size_t>(index)];
    if (slot.empty() || name < slot) {
        slot = std::move(name);
    }
}

} // namespace

faceNamesT namesThrough(const std::vector<const faceNamesT*>& inputs,
                        const BRepTools_History& history, const TopoDS_Shape& result,
                        const std::string& fallback) {
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(result, TopAbs_FACE, faces);
    std::vector<std::string> assigned(static_cast<size_t>(faces.Extent()) + 1);
    for (const faceNamesT* names : inputs) {
        for (faceNamesT::Iterator it(*names); it.More(); it.Next()) {
            const TopoDS_Shape& face = it.Key();
            if (history.IsRemoved(face)) {
                continue;
            }
            const TopTools_ListOfShape& images = history.Modified(face);
            if (images.IsEmpty()) {
                if (int at = faces.FindIndex(face)) {
                    offer(assigned, at, it.Value());
                }
                continue;
            }
            std::vector<int> places;
            for (const TopoDS_Shape& image : images) {
                if (int at = faces.FindIndex(image)) {
                    places.push_back(at);
                }
            }
            std::sort(places.begin(), places.end());
            places.erase(std::unique(places.begin(), places.end()), places.end());
            for (size_t k = 0; k < places.size(); ++k) {
                offer(assigned, places[k],
                      k == 0 ? it.Value() : it.Value() + "#" + std::to_string(k));
            }
        }
    }
    faceNamesT named(faces.Extent() + 1);
    int unnamed = 0;
    for (int i = 1; i <= faces.Extent(); ++i) {
        std::string& name = assigned[static_cast<size_t>(i)];
        if (name.empty()) {
            name = fallback + ".n" + std::to_string(++unnamed);
        }
        named.Bind(faces(i), name);
    }
    return named;
}

std::string faceName(uint32_t feature, const std::string& role) {
    return "F" + std::to_string(feature) + "." + role;
}

} // namespace nxstandin
