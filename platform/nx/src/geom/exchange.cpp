// IGES and STL through the kernel's translators and the stand-in's own binary STL writer.
#include "geom/exchange.h"

#include "geom/igesParameters.h"
#include "geom/igesPointers.h"
#include "geom/kernelGuard.h"
#include "geom/modelRange.h"
#include "geom/occtConvert.h"
#include "geom/readerChecks.h"
#include "geom/topologyQueries.h"
#include "geom/translatorRun.h"
#include "geom/vectorMath.h"

#include "session/nxErrorC.h"
#include "session/regularFiles.h"
#include "session/replacedFileC.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_Shell.hxx>
#include <Bnd_Box.hxx>
#include <IGESControl_Reader.hxx>
#include <Message_ProgressRange.hxx>
#include <Poly_Triangulation.hxx>
#include <RWStl.hxx>
#include <ShapeFix_Solid.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nxstandin {

namespace {

[[noreturn]] void refuseIges(const std::string& path, const std::string& reason) {
    fail(NX_ERR_IMPORT_FAILED, "'" + path + "' is not an IGES file NX can read: " + reason);
}

void putFloat(std::string& out, double value) {
    float f = static_cast<float>(value);
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    }
}

void putVector(std::string& out, const vec3T& v) {
    for (double value : v) {
        putFloat(out, value);
    }
}

// Where faces that do not close leave a gap: the entity of a face without a boundary (": the face
// of D3 has no boundary"), else of one with an edge that, once the faces are sewn, no other face
// shares (": the face of D35 has an edge no other face shares").
std::string openFacePlace(const Handle(XSControl_WorkSession) & session,
                          const TopoDS_Shape& shape) {
    for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next()) {
        const std::string entity = sourceEntityOf(session, face.Current());
        if (!TopExp_Explorer(face.Current(), TopAbs_EDGE).More() && !entity.empty()) {
            return ": the face of " + entity + " has no boundary";
        }
    }
    BRepBuilderAPI_Sewing sewing;
    sewing.Add(shape);
    sewing.Perform();
    for (int k = 1; k <= sewing.NbFreeEdges(); ++k) {
        const TopoDS_Shape& edge = sewing.FreeEdge(k);
        for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next()) {
            const TopoDS_Shape sewn = sewing.IsModified(face.Current())
                                          ? sewing.Modified(face.Current())
                                          : face.Current();
            for (TopExp_Explorer bound(sewn, TopAbs_EDGE); bound.More(); bound.Next()) {
                const std::string entity = sourceEntityOf(session, face.Current());
                if (bound.Current().IsSame(edge) && !entity.empty()) {
                    return ": the face of " + entity + " has an edge no other face shares";
                }
            }
        }
    }
    return {};
}

std::string cubicMillimetres(double volume) {
    return std::to_string(static_cast<long long>(std::llround(volume))) + " mm^3";
}

// A shell whose every edge two of its faces share (seams and degenerated edges aside).
bool hasOpenShell(const TopoDS_Shape& solid) {
    for (TopExp_Explorer shell(solid, TopAbs_SHELL); shell.More(); shell.Next()) {
        BRepCheck_Shell check(TopoDS::Shell(shell.Current()));
        if (check.Closed() != BRepCheck_NoError) {
            return true;
        }
    }
    return false;
}

void writeFile(const std::string& path, const std::string& bytes) {
    replaceFileContent(path, bytes, NX_ERR_EXPORT_FAILED);
}

} // namespace

std::string importedSolidProblem(const TopoDS_Shape& solid) {
    if (!BRepCheck_Analyzer(solid).IsValid()) {
        return "the solid is not valid: its faces, edges or vertices do not fit together";
    }
    if (hasOpenShell(solid)) {
        return "the solid is not closed: some of its edges bound one face only";
    }
    Bnd_Box box;
    BRepBndLib::Add(solid, box, false);
    if (!box.IsVoid()) {
        double low[3];
        double high[3];
        box.Get(low[0], low[1], low[2], high[0], high[1], high[2]);
        for (int k = 0; k < 3; ++k) {
            if (!(std::fabs(low[k]) <= kModelRangeMillimetres &&
                  std::fabs(high[k]) <= kModelRangeMillimetres)) {
                return "the solid reaches outside NX's modelling cube of +-500000 mm";
            }
        }
    }
    const double volume = shapeVolume(solid);
    if (volume < 0.0) {
        return "the solid is inside out (its faces face into it): its volume is " +
               cubicMillimetres(volume);
    }
    if (!(volume > 0.0)) {
        return "the solid encloses no volume";
    }
    return {};
}

std::vector<TopoDS_Shape> solidsOf(const TopoDS_Shape& shape) {
    std::vector<TopoDS_Shape> solids;
    for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next()) {
        solids.push_back(solid.Current());
    }
    if (!solids.empty() || !TopExp_Explorer(shape, TopAbs_FACE).More()) {
        return solids;
    }
    BRepBuilderAPI_Sewing sewing;
    sewing.Add(shape);
    sewing.Perform();
    for (TopExp_Explorer shell(sewing.SewedShape(), TopAbs_SHELL); shell.More(); shell.Next()) {
        if (!shell.Current().Closed()) {
            continue;
        }
        BRepBuilderAPI_MakeSolid make(TopoDS::Shell(shell.Current()));
        if (make.IsDone()) {
            ShapeFix_Solid fix(make.Solid());
            fix.Perform();
            solids.push_back(fix.Solid());
        }
    }
    return solids;
}

// The kernel's IGES reader opens the file by name: it is checked first to be a regular file of
// bounded size, its first record to be of the start section, its pointers between directory and
// parameter data (which the reader passes over) and its global section and parameters (whose
// numbers and counts the reader takes as they come) before the reader loads it.
std::vector<TopoDS_Shape> readIges(const std::string& path, double millimetresPerUnit) {
    const translatorRunC run;
    checkRegularFile(path, NX_ERR_IMPORT_FAILED);
    const std::string problem = igesHeadProblem(path);
    if (!problem.empty()) {
        refuseIges(path, problem);
    }
    const std::string text = readRegularFile(path, NX_ERR_IMPORT_FAILED);
    for (const std::string& found :
         {igesPointerProblem(text), igesParameterProblem(text, kModelRangeMillimetres)}) {
        if (!found.empty()) {
            refuseIges(path, found);
        }
    }
    IGESControl_Reader reader;
    std::vector<TopoDS_Shape> solids;
    const std::string fault = runKernelGuarded([&] {
        if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) {
            const std::string first = run.firstMessage();
            refuseIges(path, first.empty() ? "the reader refused it" : first);
        }
        const std::string loaded = loadedModelProblem(reader.WS());
        if (!loaded.empty()) {
            refuseIges(path, loaded);
        }
        reader.TransferRoots();
        solids = solidsOf(reader.OneShape());
    });
    if (!fault.empty()) {
        refuseIges(path, "the reader failed on it (" + fault + ")");
    }
    if (solids.empty()) {
        refuseWithoutSolid(path, withoutSolidReason(reader));
    }
    for (size_t k = 0; k < solids.size(); ++k) {
        const std::string wrong = importedSolidProblem(solids[k]);
        if (!wrong.empty()) {
            const std::string entity = sourceEntityOf(reader.WS(), solids[k]);
            refuseIges(path, (entity.empty() ? "solid " + std::to_string(k + 1) + " of the file"
                                             : entity) +
                                 ": " + wrong);
        }
        solids[k] = scaledShape(solids[k], 1.0 / millimetresPerUnit);
    }
    return solids;
}

std::string withoutSolidReason(XSControl_Reader& reader) {
    const std::string recorded = translationProblem(reader.WS());
    if (!recorded.empty()) {
        return recorded;
    }
    const TopoDS_Shape shape = reader.OneShape();
    int faces = 0;
    for (TopExp_Explorer explorer(shape, TopAbs_FACE); explorer.More(); explorer.Next()) {
        ++faces;
    }
    if (faces > 0) {
        return "the translation made " + std::to_string(faces) +
               (faces == 1 ? " face, which does" : " faces, which do") + " not close into a solid" +
               openFacePlace(reader.WS(), shape);
    }
    const std::string roots = rootLabels(reader);
    return roots.empty() ? "the file holds nothing the translation takes"
                         : "the translation made no face of " + roots;
}

void refuseWithoutSolid(const std::string& path, const std::string& reason) {
    fail(NX_ERR_IMPORT_FAILED, "'" + path + "' holds no solid: " + reason);
}

TopoDS_Shape scaledShape(const TopoDS_Shape& shape, double factor) {
    if (factor == 1.0) {
        return shape;
    }
    gp_Trsf scaling;
    scaling.SetScale(gp_Pnt(0, 0, 0), factor);
    return BRepBuilderAPI_Transform(shape, scaling, true).Shape();
}

bool isStepFile(const std::string& path) {
    return headOfRegularFile(path, 13) == "ISO-10303-21;";
}

bool isIgesFile(const std::string& path) {
    return igesHeadProblem(path).empty();
}

// An IGES file's first record is of the start section: column 73 holds 'S' and columns 74-80
// its sequence number 1.
std::string igesHeadProblem(const std::string& path) {
    const std::string head = headOfRegularFile(path, 80);
    if (head.size() < 80) {
        return "its first record is shorter than 80 columns";
    }
    std::string sequence = head.substr(73, 7);
    sequence.erase(0, sequence.find_first_not_of(" 0"));
    if (head[72] != 'S' || sequence != "1") {
        return "its first record is not the start section's first (column 73 'S', sequence "
               "number 1)";
    }
    return {};
}

void writeBinaryStl(const std::string& path, const std::string& header,
                    const std::vector<facetC>& facets) {
    std::string bytes(80, '\0');
    std::memcpy(bytes.data(), header.data(), std::min<size_t>(header.size(), 80));
    uint32_t count = static_cast<uint32_t>(facets.size());
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<char>((count >> (8 * i)) & 0xff));
    }
    bytes.reserve(84 + 50 * facets.size());
    for (const facetC& facet : facets) {
        const std::array<vec3T, 3>& v = facet.vertices;
        putVector(bytes, unit(cross(sub(v[1], v[0]), sub(v[2], v[0]))));
        for (const vec3T& vertex : v) {
            putVector(bytes, vertex);
        }
        bytes.push_back('\0');
        bytes.push_back('\0');
    }
    writeFile(path, bytes);
}

std::vector<facetC> readStl(const std::string& path) {
    const translatorRunC run;
    checkRegularFile(path, NX_ERR_IMPORT_FAILED);
    Handle(Poly_Triangulation) mesh;
    const std::string fault =
        runKernelGuarded([&] { mesh = RWStl::ReadFile(path.c_str(), Message_ProgressRange()); });
    if (!fault.empty()) {
        fail(NX_ERR_IMPORT_FAILED,
             "'" + path + "' is not an STL file NX can read: the reader failed on it (" + fault +
                 ")");
    }
    if (mesh.IsNull()) {
        fail(NX_ERR_IMPORT_FAILED, "'" + path + "' is not an STL file");
    }
    std::vector<facetC> facets;
    for (int t = 1; t <= mesh->NbTriangles(); ++t) {
        int n[3];
        mesh->Triangle(t).Get(n[0], n[1], n[2]);
        facetC facet;
        for (int k = 0; k < 3; ++k) {
            facet.vertices[static_cast<size_t>(k)] = toVec3(mesh->Node(n[k]));
        }
        vec3T normal = unit(cross(sub(facet.vertices[1], facet.vertices[0]),
                                  sub(facet.vertices[2], facet.vertices[0])));
        facet.normals = {normal, normal, normal};
        facets.push_back(facet);
    }
    return facets;
}

void writePlaceholder(const std::string& path, const std::string& firstLine,
                      const std::string& body) {
    writeFile(path, firstLine + "\n" + body);
}

} // namespace nxstandin
