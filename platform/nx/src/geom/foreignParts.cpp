// Importing solids as "BREP" features, and opening STEP and IGES files as new parts.
#include "geom/foreignParts.h"

#include "geom/brepText.h"
#include "geom/exchange.h"
#include "geom/featureEngine.h"

#include <filesystem>
#include <vector>

namespace nxstandin {

namespace fs = std::filesystem;

tag_t addImportedSolid(sessionC& session, tag_t part, const TopoDS_Shape& solid, int layer) {
    featureDataC feature;
    feature.type = "BREP";
    putBrep(feature, solid);
    tag_t made = commitFeature(session, part, feature);
    tag_t body = bodyOfFeature(session, made);
    if (body != NULL_TAG && layer >= UF_LAYER_MIN_LAYER && layer <= UF_LAYER_MAX_LAYER) {
        session.editObject(body).layer = layer;
    }
    return body;
}

bool isForeignPartFile(const std::string& path) {
    return isStepFile(path) || isIgesFile(path);
}

tag_t openForeignPart(sessionC& session, const std::string& path) {
    const fs::path file = fs::absolute(path);
    const std::string partPath = (file.parent_path() / (file.stem().string() + ".prt")).string();
    if (tag_t loaded = session.findPart(partPath)) {
        return loaded;
    }
    const int units = session.defaultPartUnits();
    const double millimetres = millimetresPerUnit(units);
    std::vector<TopoDS_Shape> solids =
        isStepFile(path) ? readStep(path, millimetres) : readIges(path, millimetres);
    const tag_t display = session.displayPart;
    const tag_t work = session.workPart;
    tag_t part = session.newPart(partPath, units);
    try {
        for (const TopoDS_Shape& solid : solids) {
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
