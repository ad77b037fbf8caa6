// Data exchange builders: STEP and IGES importers (solids as "BREP" features with the file's
// names and colours), the STL creator (the facets of the selected bodies, occurrences at their
// placements) and the STEP creator (a part's solids on the layers of a mask, an assembly as an
// assembly of its members' products, with a header that depends only on the part).
#include "NXOpen/DexManager.h"

#include "NXOpen/Body.h"
#include "NXOpen/FacetedBody.h"
#include "NXOpen/Session.h"
#include "assembly/assemblyTree.h"
#include "assembly/placementC.h"
#include "geom/brepText.h"
#include "geom/exchange.h"
#include "geom/facetModel.h"
#include "geom/featureEngine.h"
#include "geom/foreignParts.h"
#include "geom/geomObjects.h"
#include "geom/occtConvert.h"
#include "geom/stepDocument.h"
#include "geom/topologyQueries.h"
#include "nxopen/proxies.h"
#include "nxopen/stepProducts.h"
#include "session/entryGuard.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <string_view>

using namespace nxstandin;

namespace fs = std::filesystem;

namespace {

// A layer number of a mask: digits only, within the layer range.
int layerOf(std::string_view digits, const std::string& mask) {
    int layer = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), layer);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        layer < UF_LAYER_MIN_LAYER || layer > UF_LAYER_MAX_LAYER) {
        fail(NX_ERR_INVALID_ARGUMENT, "layer mask '" + mask + "'");
    }
    return layer;
}

// The layers of a mask such as "1-3,5,7-8"; anything else throws NX_ERR_INVALID_ARGUMENT.
std::set<int> layersOf(const std::string& mask) {
    std::set<int> layers;
    std::string_view rest = mask;
    while (true) {
        size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        size_t dash = item.find('-');
        int from = layerOf(item.substr(0, dash), mask);
        int to = dash == std::string_view::npos ? from : layerOf(item.substr(dash + 1), mask);
        if (from > to) {
            fail(NX_ERR_INVALID_ARGUMENT, "layer mask '" + mask + "'");
        }
        for (int layer = from; layer <= to; ++layer) {
            layers.insert(layer);
        }
        if (comma == std::string_view::npos) {
            return layers;
        }
        rest = rest.substr(comma + 1);
    }
}

// The facets of an exported object in the coordinates and unit of the tree it is seen in: a body
// occurrence's facets are its prototype's placed by the occurrence, at their size in the tree's
// unit.
std::vector<facetC> exportedFacets(const sessionC& session, tag_t tag) {
    const objectRecordC& record = session.object(tag);
    std::vector<facetC> facets;
    if (const auto* body = record.as<bodyDataC>()) {
        std::vector<uint32_t> faceStart;
        facetParamsC params; // its chord in millimetres, whatever the part's unit
        params.millimetresPerUnit = millimetresPerUnit(session, prototypeOf(session, tag));
        facets = meshBody(*body, params, faceStart);
    } else if (const auto* model = record.as<facetModelDataC>()) {
        facets = model->facets;
    }
    if (prototypeOf(session, tag) == tag) {
        return facets;
    }
    const scaledPlacementC placement = placementInAssemblyUnits(session, tag);
    for (facetC& facet : facets) {
        for (size_t k = 0; k < 3; ++k) {
            facet.vertices[k] = placement.applyToPoint(facet.vertices[k]);
            facet.normals[k] = placement.applyToVector(facet.normals[k]);
        }
    }
    return facets;
}

} // namespace

namespace NXOpen {

void ObjectSelector::Add(NXObject* object) {
    if (object) {
        m_objects.push_back(object);
    }
}

void ObjectSelector::Add(const std::vector<Body*>& bodies) {
    for (Body* body : bodies) {
        Add(body);
    }
}

void DexBuilder::checkSettings() const {
    std::error_code error;
    if (!m_settings.empty() && !fs::exists(m_settings.str(), error)) {
        fail(NX_ERR_SETTINGS_FILE, "'" + m_settings.str() + "'");
    }
}

NXObject* BaseImporter::Commit() {
    return openCall("BaseImporter::Commit", [&](sessionC& session) -> NXObject* {
        session.lastImport = {m_kind == FileKindIges ? "IGES" : "STEP", m_input.str(),
                              m_output.str(), SettingsFile().str(), static_cast<int>(m_to)};
        checkSettings();
        // The solids come in the unit of the part they are imported to.
        const bool toWork = m_to == ImportToOptionWorkPart;
        const int units = toWork ? session.part(session.workPartOrFail()).state->units
                                 : session.defaultPartUnits();
        const double millimetres = millimetresPerUnit(units);
        const std::vector<importedSolidC> solids =
            readForeignSolids(m_input.str(), m_kind == FileKindIges, millimetres);
        const auto logImport = [&] {
            if (m_kind == FileKindStep && !m_output.empty()) {
                writeStepImportLog(m_input.str(), m_output.str(), solids, keepsAssemblyStructure());
            }
        };
        std::vector<tag_t> bodies;
        if (toWork) {
            tag_t part = session.workPartOrFail();
            for (const importedSolidC& solid : solids) {
                bodies.push_back(addImportedSolid(session, part, solid, m_layer));
            }
            logImport();
        } else {
            if (m_output.empty()) {
                fail(NX_ERR_INVALID_ARGUMENT, "an import into a new part needs an output file");
            }
            tag_t display = session.displayPart;
            tag_t work = session.workPart;
            tag_t part = session.newPart(m_output.str(), units);
            try {
                for (const importedSolidC& solid : solids) {
                    bodies.push_back(addImportedSolid(session, part, solid, m_layer));
                }
                session.savePart(part, std::nullopt);
            } catch (...) {
                session.closePart(part);
                throw;
            }
            logImport();
            if (!m_open) {
                session.closePart(part);
                if (display != NULL_TAG && session.isLoadedPart(display)) {
                    session.setDisplayPart(display);
                }
                if (work != NULL_TAG && session.isLoadedPart(work)) {
                    session.setWorkPart(work);
                }
                SetCommitted({});
                return nullptr;
            }
        }
        SetCommitted(bodies);
        return bodies.empty() ? nullptr : proxyAs<NXObject>(session, bodies.front());
    });
}

NXObject* StlCreator::Commit() {
    return openCall("StlCreator::Commit", [&](sessionC& session) -> NXObject* {
        // The bodies of a tree are read, none changed: each level's status is worked out once.
        const heldStatusesC held(session);
        checkSettings();
        if (m_type != OutputTypesBinary) {
            fail(NX_ERR_INVALID_ARGUMENT, "only binary STL files are written");
        }
        if (m_output.empty()) {
            fail(NX_ERR_INVALID_ARGUMENT, "the STL creator has no output file");
        }
        std::vector<facetC> facets;
        for (const NXObject* object : m_objects.Objects()) {
            const std::vector<facetC> more =
                exportedFacets(session, tagOf(object, "exported object"));
            facets.insert(facets.end(), more.begin(), more.end());
        }
        if (facets.empty()) {
            fail(NX_ERR_NOTHING_TO_EXPORT, "no body with facets is selected");
        }
        writeBinaryStl(m_output.str(), m_header.str(), facets);
        return nullptr;
    });
}

NXObject* StepCreator::Commit() {
    return openCall("StepCreator::Commit", [&](sessionC& session) -> NXObject* {
        const heldStatusesC held(session); // as for STL
        checkSettings();
        tag_t part = m_from == ExportFromOptionExistingPart ? session.findPart(m_input.str())
                                                            : session.displayPart;
        if (part == NULL_TAG) {
            fail(NX_ERR_PART_NOT_LOADED, "'" + m_input.str() + "'");
        }
        if (m_output.empty()) {
            fail(NX_ERR_INVALID_ARGUMENT, "the STEP creator has no output file");
        }
        const std::vector<stepProductC> products = stepProductsOf(
            session, part, layersOf(m_mask.str()), {m_types.Solids(), m_types.Surfaces()});
        if (products.empty()) {
            fail(NX_ERR_NOTHING_TO_EXPORT, "the part has no body on the layers " + m_mask.str());
        }
        // The header names the part and tells its last saved version, not the time of
        // writing: exporting the same part again gives the same file.
        const partStateC& state = *session.part(part).state;
        stepHeaderC header;
        header.name = fs::path(session.part(part).fullPath).filename().string();
        if (!state.history.empty()) {
            header.timeStamp = state.history.back().time;
            header.author = state.history.back().user;
        }
        header.system = "nxstandin";
        header.millimetresPerUnit = millimetresPerUnit(state.units);
        writeStep(products, m_output.str(), header);
        return nullptr;
    });
}

DexManager* Session::DexManager() {
    static NXOpen::DexManager manager;
    return &manager;
}

Step214Importer* DexManager::CreateStep214Importer() {
    return openCall("DexManager::CreateStep214Importer",
                    [&](sessionC& session) { return new Step214Importer(session.workPart); });
}

IgesImporter* DexManager::CreateIgesImporter() {
    return openCall("DexManager::CreateIgesImporter",
                    [&](sessionC& session) { return new IgesImporter(session.workPart); });
}

StlCreator* DexManager::CreateStlCreator() {
    return openCall("DexManager::CreateStlCreator",
                    [&](sessionC& session) { return new StlCreator(session.workPart); });
}

StepCreator* DexManager::CreateStepCreator() {
    return openCall("DexManager::CreateStepCreator",
                    [&](sessionC& session) { return new StepCreator(session.workPart); });
}

} // namespace NXOpen
