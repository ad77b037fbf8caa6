// Writing shapes as BREP text and reading them back behind a check sum, and the features whose
// solid is such a text: imported bodies, extracted copies and parameter-free bodies.
#include "geom/brepText.h"

#include "geom/featureEngine.h"
#include "geom/kernelGuard.h"
#include "geom/topologyNaming.h"
#include "geom/topologyQueries.h"
#include "session/nxErrorC.h"

#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Standard_Failure.hxx>

#include <cstdint>
#include <cstdio>
#include <set>
#include <sstream>

namespace nxstandin {

std::string brepTextOf(const TopoDS_Shape& shape) {
    std::ostringstream brep;
    BRepTools::Write(shape, brep, false, false, TopTools_FormatVersion_CURRENT);
    return brep.str();
}

std::string brepSumOf(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

TopoDS_Shape shapeOfBrepText(const std::string& text, const std::string& sum, std::string& why) {
    if (sum != brepSumOf(text)) {
        why = "is damaged (its check sum does not match)";
        return {};
    }
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || text.compare(start, 18, "CASCADE Topology V") != 0) {
        why = "is not BREP text";
        return {};
    }
    TopoDS_Shape shape;
    try {
        // A read that fails stops the reader at once: on a failed stream it would loop. A text
        // forged behind a matching sum is read under the kernel's guard.
        std::istringstream in(text);
        in.exceptions(std::ios::failbit | std::ios::badbit);
        BRep_Builder builder;
        if (!runKernelGuarded([&] { BRepTools::Read(shape, in, builder); }).empty()) {
            shape.Nullify();
        }
    } catch (const Standard_Failure&) {
        shape.Nullify();
    } catch (const std::ios_base::failure&) {
        shape.Nullify();
    }
    if (shape.IsNull()) {
        why = "is not a readable shape";
    }
    return shape;
}

void putBrep(featureDataC& feature, const TopoDS_Shape& shape) {
    std::string text = brepTextOf(shape);
    feature.params["brepSum"] = paramC::ofText(brepSumOf(text));
    feature.params["brep"] = paramC::ofText(std::move(text));
}

TopoDS_Shape brepOf(const featureDataC& feature) {
    const paramC* text = feature.param("brep");
    const paramC* sum = feature.param("brepSum");
    if (!text || !sum || text->kind != paramC::kindE::Text || sum->kind != paramC::kindE::Text) {
        fail(NX_ERR_FEATURE_PARAMETER, "a " + feature.type + " feature keeps no BREP body");
    }
    std::string why;
    TopoDS_Shape shape = shapeOfBrepText(text->text, sum->text, why);
    if (shape.IsNull()) {
        fail(NX_ERR_FEATURE_PARAMETER, "the feature's body " + why);
    }
    return shape;
}

// A body kept as BREP text ("brep" with its "brepSum"): an imported body, an extracted copy or
// a parameter-free body. Its faces take the names of "faceNames" (one a line, in face order)
// when the feature keeps them, else names by their order.
void buildBrep(featureBuildC& build) {
    TopoDS_Shape shape = brepOf(build.feature());
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    std::vector<std::string> kept;
    if (build.has("faceNames")) {
        kept = build.lines("faceNames");
        if (kept.size() != static_cast<size_t>(faces.Extent())) {
            fail(NX_ERR_FEATURE_PARAMETER, "the feature's face names do not match its body");
        }
    }
    faceNamesT names;
    for (int i = 1; i <= faces.Extent(); ++i) {
        names.Bind(faces(i), kept.empty() ? faceName(build.featureId(), "f" + std::to_string(i))
                                          : kept[static_cast<size_t>(i - 1)]);
    }
    build.addBody(shape, names);
}

void removeBodyParameters(sessionC& session, const std::vector<tag_t>& bodies) {
    std::vector<tag_t> replaced;
    std::set<tag_t> done;
    for (tag_t body : bodies) {
        if (!done.insert(body).second) {
            continue;
        }
        bodyRefC ref = bodyRef(session, body);
        std::vector<tag_t> features = featuresOfBody(session, body);
        featureDataC feature;
        feature.type = "UNPARAMETERIZED_FEATURE";
        putBrep(feature, ref.body->shape);
        std::string names;
        for (const faceEntryC& face : ref.body->faces) {
            names += face.name + "\n";
        }
        feature.params["faceNames"] = paramC::ofText(names);
        feature.body = session.tagEntry(body)->localId; // the body keeps its record
        commitFeature(session, session.tagEntry(body)->part, feature);
        replaced.insert(replaced.end(), features.begin(), features.end());
    }
    if (!replaced.empty()) {
        deleteFeatures(session, replaced);
    }
}

} // namespace nxstandin
