// Colour features: the faces of the features a "FACE_COLOR" feature selects take its colour,
// again after every rebuild (a face that keeps its tag keeps its colour anyway; one a rebuild
// made anew gets it here).
#include "geom/featureEngine.h"

#include <utility>

namespace nxstandin {

void applyColorFeatures(sessionC& session, tag_t part) {
    std::vector<std::pair<tag_t, int>> colored; // face, colour; later features win
    const partStateC& state = *session.part(part).state;
    for (const objectRecordC* record : orderedFeatures(state)) {
        const featureDataC& feature = featureData(record);
        const paramC* color = feature.param("color");
        if (feature.type != "FACE_COLOR" || feature.suppressed || !color) {
            continue;
        }
        for (uint32_t id : feature.ids("features")) {
            const objectRecordC* selected = state.find(id);
            if (!selected || !selected->as<featureDataC>()) {
                continue; // a deleted feature colours nothing
            }
            for (tag_t face : topologyMadeBy(session, selected->tag, false)) {
                colored.emplace_back(face, static_cast<int>(color->integer));
            }
        }
    }
    for (const auto& [face, color] : colored) {
        if (session.object(face).color != color) {
            session.editObject(face).color = color;
        }
    }
}

} // namespace nxstandin
