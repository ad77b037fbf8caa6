// The JT creator: its settings and levels of detail written as a placeholder file (there is no
// open JT writer) and kept for tests.
#include "NXOpen/PvtransManager.h"

#include "NXOpen/Session.h"

#include "geom/exchange.h"
#include "session/entryGuard.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace nxstandin;

namespace NXOpen {

LodSetting* LodList::NewLevel() {
    m_made.push_back(std::make_unique<LodSetting>());
    return m_made.back().get();
}

void LodList::Append(LodSetting* level) {
    if (level && std::find(m_levels.begin(), m_levels.end(), level) == m_levels.end()) {
        m_levels.push_back(level);
    }
}

NXObject* JtCreator::Commit() {
    return openCall("JtCreator::Commit", [&](sessionC& session) -> NXObject* {
        if (m_output.empty()) {
            fail(NX_ERR_EXPORT_FAILED, "the JT creator has no output file");
        }
        nlohmann::ordered_json lods = nlohmann::ordered_json::array();
        for (const LodSetting* level : m_lods.Levels()) {
            lods.push_back({{"tessOption", level->TessOption()},
                            {"chordal", level->Chordal()},
                            {"angular", level->Angular()},
                            {"simplify", level->Simplify()},
                            {"advancedCompression", level->AdvancedCompression()}});
        }
        // The part the creator was made for (the work part then), with its length unit.
        std::string part;
        std::string unit;
        if (Part() != NULL_TAG && session.isLoadedPart(Part())) {
            part = session.part(Part()).fullPath;
            unit = session.part(Part()).state->units == UF_PART_ENGLISH ? "inch" : "mm";
        }
        // The file names the part and its settings, not its own name: it may be written
        // under a temporary name and renamed.
        nlohmann::ordered_json settings = {{"part", part},
                                           {"unit", unit},
                                           {"appendRefset", m_appendRefset},
                                           {"autoLowLod", m_autoLowLod},
                                           {"fileStructure", m_structure},
                                           {"jtWrite", m_write},
                                           {"mergeSolids", m_mergeSolids},
                                           {"preciseGeometry", m_precise},
                                           {"includePmi", m_pmi},
                                           {"tessOption", m_tessOption},
                                           {"lightweightLabel", m_label.str()},
                                           {"configFile", m_config.str()},
                                           {"lods", lods}};
        writePlaceholder(m_output.str(), "NXSTANDIN-JT-PLACEHOLDER v1 (not a JT file)",
                         settings.dump(2) + "\n");
        settings["outputFile"] = m_output.str(); // recorded for tests: what the creator was given
        session.lastJtSettings = settings.dump(2);
        return nullptr;
    });
}

PvtransManager* Session::PvtransManager() {
    static NXOpen::PvtransManager manager;
    return &manager;
}

JtCreator* PvtransManager::CreateJtCreator() {
    return openCall("PvtransManager::CreateJtCreator",
                    [&](sessionC& session) { return new JtCreator(session.workPart); });
}

} // namespace NXOpen
