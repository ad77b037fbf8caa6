// The recording models the session keeps beside its parts: the Teamcenter database, the weight
// records parts were given and the materials loaded into parts. Made on first use; it goes with
// the session.
#pragma once

#include "records/materialLibrary.h"
#include "records/pdmDatabase.h"
#include "session/attributeC.h"

#include "uf_weight.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace NXOpen {
class MaterialManager;
namespace PDM {
class PdmPart;
}
} // namespace NXOpen

namespace nxstandin {

class sessionC;

// Frees the object-interface objects of the store (defined with them).
struct pdmPartDeleterC {
    void operator()(NXOpen::PDM::PdmPart* part) const;
};
struct materialManagerDeleterC {
    void operator()(NXOpen::MaterialManager* manager) const;
};

// The session's drafting preferences and what was done with them.
struct draftingStateC {
    std::array<int, UF_DRF_INTEGER_PREFERENCES> integers{};
    std::array<double, UF_DRF_REAL_PREFERENCES> reals{};
    std::string text1;
    std::string text2;
    int preferenceSets = 0;
    int displayState = UF_DRAW_MODEL_VIEW;
    std::map<tag_t, tag_t> currentSheets; // by part: the drawing sheet opened last
    std::map<tag_t, int> sheetOpens;      // by sheet
    std::map<tag_t, int> sheetActivations;
    int draftingEntries = 0;
    draftingStateC();
};

struct recordStoreC {
    std::unique_ptr<pdmDatabaseC> pdm;
    std::map<tag_t, UF_WEIGHT_properties_t> assertedWeights; // by part
    std::map<tag_t, loadedMaterialC> materials;
    draftingStateC drafting;
    std::map<tag_t, std::unique_ptr<NXOpen::MaterialManager, materialManagerDeleterC>>
        materialManagers; // by part
    std::map<tag_t, std::unique_ptr<NXOpen::PDM::PdmPart, pdmPartDeleterC>> pdmParts;
    // The object-interface collections and managers of parts (drawing sheets, PMI, routing
    // ...), by part and class, made on first use (nxopen/partFronts.h).
    std::map<std::pair<tag_t, std::string>, std::shared_ptr<void>> fronts;
};

/* The session's store (made on first use). */
recordStoreC& recordsOf(sessionC& session);

/* True for the live session objects of the store (Teamcenter objects, logical objects). */
bool recordObjectAlive(const recordStoreC& store, tag_t tag);
/* The user attributes of a store object that has them (logical objects), nullptr otherwise. */
std::vector<attributeC>* recordObjectAttributes(recordStoreC& store, tag_t tag);

} // namespace nxstandin
