// IGES and STL through the kernel's translators and the stand-in's own binary STL writer.
#include "geom/exchange.h"

#include "geom/igesPointers.h"
#include "geom/kernelGuard.h"
#include "geom/occtConvert.h"
#include "geom/readerChecks.h"
#include "geom/translatorRun.h"
#include "geom/vectorMath.h"

#include "session/nxErrorC.h"
#include "session/regularFiles.h"
#include "session/replacedFileC.h"

#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <IGESControl_Reader.hxx>
#include <Message_ProgressRange.hxx>
#include <Poly_Triangulation.hxx>
#include <RWStl.hxx>
#include <ShapeFix_Solid.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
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

// Why a translation that recorded no failure gave no solid.
std::string whatWasTranslated(const TopoDS_Shape& shape) {
    int faces = 0;
    for (TopExp_Explorer explorer(shape, TopAbs_FACE); explorer.More(); explorer.Next()) {
        ++faces;
    }
    return faces == 0 ? "the translation made no face"
                      : "the translation made " + std::to_string(faces) +
                            (faces == 1 ? " face, which does" : " faces, which do") +
                            " not close into a solid";
}

void writeFile(const std::string& path, const std::string& bytes) {
    replaceFileContent(path, bytes, NX_ERR_EXPORT_FAILED);
}

} // namespace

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
// bounded size, and its first record to be of the start section; once read, its pointers
// between directory and parameter data, which the reader passes over.
std::vector<TopoDS_Shape> readIges(const std::string& path, double millimetresPerUnit) {
    const translatorRunC run;
    checkRegularFile(path, NX_ERR_IMPORT_FAILED);
    const std::string problem = igesHeadProblem(path);
    if (!problem.empty()) {
        refuseIges(path, problem);
    }
    IGESControl_Reader reader;
    std::vector<TopoDS_Shape> solids;
    const std::string fault = runKernelGuarded([&] {
        if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) {
            const std::string first = run.firstMessage();
            refuseIges(path, first.empty() ? "the reader refused it" : first);
        }
        const std::string pointers =
            igesPointerProblem(readRegularFile(path, NX_ERR_IMPORT_FAILED));
        if (!pointers.empty()) {
            refuseIges(path, pointers);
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
        refuseWithoutSolid(path, translationProblem(reader.WS()), reader.OneShape());
    }
    for (TopoDS_Shape& solid : solids) {
        solid = scaledShape(solid, 1.0 / millimetresPerUnit);
    }
    return solids;
}

void refuseWithoutSolid(const std::string& path, const std::string& reason,
                        const TopoDS_Shape& translated) {
    fail(NX_ERR_IMPORT_FAILED, "'" + path + "' holds no solid: " +
                                   (reason.empty() ? whatWasTranslated(translated) : reason));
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
