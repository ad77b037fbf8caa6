// Writing shapes as BREP text and reading them back behind a check sum, and the "BREP" feature
// whose solid is such a text (imported bodies).
#include "geom/brepText.h"

#include "geom/featureEngine.h"
#include "geom/topologyNaming.h"
#include "session/nxErrorC.h"

#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Standard_Failure.hxx>

#include <cstdint>
#include <cstdio>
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
        // A read that fails stops the reader at once: on a failed stream it would loop.
        std::istringstream in(text);
        in.exceptions(std::ios::failbit | std::ios::badbit);
        BRep_Builder builder;
        BRepTools::Read(shape, in, builder);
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

// A body kept as BREP text ("brep" with its "brepSum"): an imported body or an extracted copy,
// its faces named by their order.
void buildBrep(featureBuildC& build) {
    std::string why;
    TopoDS_Shape shape = shapeOfBrepText(build.text("brep"), build.text("brepSum"), why);
    if (shape.IsNull()) {
        fail(NX_ERR_FEATURE_PARAMETER, "the feature's body " + why);
    }
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    faceNamesT names;
    for (int i = 1; i <= faces.Extent(); ++i) {
        names.Bind(faces(i), faceName(build.featureId(), "f" + std::to_string(i)));
    }
    build.addBody(shape, names);
}

} // namespace nxstandin
