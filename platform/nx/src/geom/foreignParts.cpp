// Importing solids as "BREP" features, and opening STEP and IGES files as new parts.
#include "geom/foreignParts.h"

#include "geom/bodyDataC.h"
#include "geom/brepText.h"
#include "geom/exchange.h"
#include "geom/featureEngine.h"
#include "geom/topologyQueries.h"
#include "session/nxErrorC.h"
#include "session/replacedFileC.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace nxstandin {

namespace fs = std::filesystem;

namespace {

std::string lowerExtension(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool hasIgesName(const std::string& path) {
    const std::string extension = lowerExtension(path);
    return extension == ".igs" || extension == ".iges";
}

bool hasStepName(const std::string& path) {
    const std::string extension = lowerExtension(path);
    return extension == ".stp" || extension == ".step";
}

// The body and its faces in the file's colours, the body named as its product.
void styleImportedBody(sessionC& session, tag_t body, const importedSolidC& solid) {
    if (!solid.name.empty()) {
        checkObjectName(solid.name);
        session.editObject(body).name = solid.name;
    }
    if (solid.colour) {
        setDisplayColor(session, body, session.palette.closest(*solid.colour));
    }
    const bodyRefC ref = bodyRef(session, body);
    for (const auto& [index, rgb] : solid.faceColours) {
        if (index >= 0 && static_cast<size_t>(index) < ref.body->faces.size()) {
            session.editObject(faceTag(session, body, *ref.body, index)).color =
                session.palette.closest(rgb);
        }
    }
}

} // namespace

std::vector<importedSolidC> readForeignSolids(const std::string& path, bool iges,
                                              double millimetresPerUnit) {
    if (!iges) {
        return readStep(path, millimetresPerUnit);
    }
    std::vector<importedSolidC> solids;
    for (TopoDS_Shape& shape : readIges(path, millimetresPerUnit)) {
        importedSolidC solid;
        solid.shape = std::move(shape);
        solids.push_back(std::move(solid));
    }
    return solids;
}

tag_t addImportedSolid(sessionC& session, tag_t part, const importedSolidC& solid, int layer) {
    featureDataC feature;
    feature.type = "BREP";
    putBrep(feature, solid.shape);
    tag_t made = commitFeature(session, part, feature);
    tag_t body = bodyOfFeature(session, made);
    if (body == NULL_TAG) {
        return body;
    }
    if (layer >= UF_LAYER_MIN_LAYER && layer <= UF_LAYER_MAX_LAYER) {
        session.editObject(body).layer = layer;
    }
    styleImportedBody(session, body, solid);
    return body;
}

void writeStepImportLog(const std::string& input, const std::string& output,
                        const std::vector<importedSolidC>& solids, bool structureAsked) {
    const size_t placed = static_cast<size_t>(
        std::count_if(solids.begin(), solids.end(),
                      [](const importedSolidC& solid) { return solid.placedByComponent; }));
    std::ostringstream log;
    log << "STEP AP214 import\n"
        << "Input file: " << input << "\n"
        << "Output file: " << output << "\n"
        << "Solids imported: " << solids.size() << "\n";
    if (structureAsked && placed > 0) {
        log << "Warning: the assembly structure was not kept: the " << placed
            << " solids its components place were imported as bodies of one part, at their "
               "places (the assembly was flattened)\n";
    }
    // Written as every file NX writes (a new file renamed over the old), so that a link or a
    // pipe at the log's name is replaced, never written through or waited on; the import does
    // not fail when its log cannot be written.
    try {
        replaceFileContent(fs::path(output).replace_extension(".log").string(), log.str(),
                           NX_ERR_EXPORT_FAILED);
    } catch (const nxErrorC&) {
    }
}

bool isForeignPartFile(const std::string& path) {
    return isStepFile(path) || isIgesFile(path) || hasStepName(path) || hasIgesName(path);
}

tag_t openForeignPart(sessionC& session, const std::string& path) {
    const fs::path file = fs::absolute(path);
    const std::string partPath = (file.parent_path() / (file.stem().string() + ".prt")).string();
    if (tag_t loaded = session.findPart(partPath)) {
        return loaded;
    }
    const int units = session.defaultPartUnits();
    const bool iges = isStepFile(path) ? false : isIgesFile(path) || hasIgesName(path);
    std::vector<importedSolidC> solids = readForeignSolids(path, iges, millimetresPerUnit(units));
    const tag_t display = session.displayPart;
    const tag_t work = session.workPart;
    tag_t part = session.newPart(partPath, units);
    try {
        for (const importedSolidC& solid : solids) {
            addImportedSolid(session, part, solid, 0);
        }
    } catch (...) {
        session.closePart(part);
        if (display != NULL_TAG && session.isLoadedPart(display)) {
            session.setDisplayPart(display);
        }
        if (work != NULL_TAG && session.isLoadedPart(work)) {
            session.setWorkPart(work);
        }
        throw;
    }
    return part;
}

} // namespace nxstandin
