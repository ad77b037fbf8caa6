// STEP, IGES and STL through the kernel's translators and the stand-in's own binary STL writer.
#include "geom/exchange.h"

#include "geom/occtConvert.h"
#include "geom/vectorMath.h"

#include "session/nxErrorC.h"
#include "session/replacedFileC.h"

#include <APIHeaderSection_MakeHeader.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <IGESControl_Reader.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <Message_ProgressRange.hxx>
#include <Poly_Triangulation.hxx>
#include <RWStl.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <ShapeFix_Solid.hxx>
#include <StepBasic_Product.hxx>
#include <StepData_StepModel.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cstring>
#include <fstream>

#if defined(VORMNX_LEAK_CHECKS)
#include <sanitizer/lsan_interface.h>
#endif

namespace nxstandin {

namespace {

// The kernel's STEP and IGES translators lose part of what they allocate (their registry of
// settings, made on first use, and a few records per file written); leak checking passes over
// the allocations made while one runs.
class translatorScopeC {
public:
#if defined(VORMNX_LEAK_CHECKS)
    translatorScopeC() {
        __lsan_disable();
    }
    ~translatorScopeC() {
        __lsan_enable();
    }
#else
    translatorScopeC() = default;
    ~translatorScopeC() {}
#endif
    translatorScopeC(const translatorScopeC&) = delete;
    translatorScopeC& operator=(const translatorScopeC&) = delete;
};

// The translators report their statistics through the kernel's messenger, which prints to
// standard output; the session keeps to failures there (the host owns that stream).
void quietTranslators() {
    static const bool quiet = [] {
        const Handle(Message_Messenger)& messenger = Message::DefaultMessenger();
        for (Message_SequenceOfPrinters::Iterator printer(messenger->Printers()); printer.More();
             printer.Next()) {
            printer.Value()->SetTraceLevel(Message_Fail);
        }
        return true;
    }();
    (void)quiet;
}

Handle(TCollection_HAsciiString) text(const std::string& value) {
    return new TCollection_HAsciiString(value.c_str());
}

// The solids of a translated shape: its solids, else its faces sewn into closed shells.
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

// The translators give their shapes in millimetres; they are scaled into the unit asked.
template <class R>
std::vector<TopoDS_Shape> readWith(R& reader, const std::string& path, double millimetresPerUnit) {
    quietTranslators();
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) {
        fail(NX_ERR_IMPORT_FAILED, "'" + path + "' cannot be read");
    }
    reader.TransferRoots();
    std::vector<TopoDS_Shape> solids = solidsOf(reader.OneShape());
    if (solids.empty()) {
        fail(NX_ERR_IMPORT_FAILED, "'" + path + "' holds no solid");
    }
    for (TopoDS_Shape& solid : solids) {
        solid = scaledShape(solid, 1.0 / millimetresPerUnit);
    }
    return solids;
}

// The first bytes of a file, fewer when it is shorter or cannot be read.
std::string headOf(const std::string& path, size_t count) {
    std::ifstream file(path, std::ios::binary);
    std::string head(count, '\0');
    file.read(head.data(), static_cast<std::streamsize>(count));
    head.resize(static_cast<size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return head;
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

void writeFile(const std::string& path, const std::string& bytes) {
    replaceFileContent(path, bytes, NX_ERR_EXPORT_FAILED);
}

} // namespace

void writeStep(const std::vector<TopoDS_Shape>& solids, const std::string& path,
               const stepHeaderC& header) {
    translatorScopeC scope;
    quietTranslators();
    // The numbers are written as stored, the file stating their unit. The writer defines its
    // settings when it is made, so they are set after it.
    const bool inch = header.millimetresPerUnit == 25.4;
    if (!inch && header.millimetresPerUnit != 1.0) {
        fail(NX_ERR_EXPORT_FAILED, "a STEP file is written in millimetres or inches");
    }
    STEPControl_Writer writer;
    Interface_Static::SetCVal("write.step.schema", "AP214IS");
    Interface_Static::SetCVal("write.step.unit", inch ? "INCH" : "MM");
    writer.Model()->SetLocalLengthUnit(header.millimetresPerUnit);
    writer.Model()->SetWriteLengthUnit(header.millimetresPerUnit);
    for (const TopoDS_Shape& solid : solids) {
        if (writer.Transfer(solid, STEPControl_AsIs) != IFSelect_RetDone) {
            fail(NX_ERR_EXPORT_FAILED, "a body cannot be written as STEP");
        }
    }
    // The translator numbers the products it makes through the process: they are renamed
    // after the part so that the same part gives the same file each time.
    const Handle(StepData_StepModel)& model = writer.Model();
    int products = 0;
    for (int i = 1; i <= model->NbEntities(); ++i) {
        Handle(StepBasic_Product) product = Handle(StepBasic_Product)::DownCast(model->Value(i));
        if (!product.IsNull()) {
            ++products;
            std::string name = header.product;
            if (solids.size() > 1) {
                name += " " + std::to_string(products);
            }
            product->SetId(text(name));
            product->SetName(text(name));
        }
    }
    // The header names the file, its time and author as given, not the time of writing.
    APIHeaderSection_MakeHeader fields(writer.Model());
    fields.SetName(text(header.name));
    fields.SetTimeStamp(text(header.timeStamp));
    fields.SetAuthorValue(1, text(header.author));
    fields.SetOrganizationValue(1, text(""));
    fields.SetOriginatingSystem(text(header.system));
    fields.SetPreprocessorVersion(text(header.system));
    fields.SetAuthorisation(text(""));
    replaceFileByName(path, NX_ERR_EXPORT_FAILED, [&](const std::string& temporary) {
        return writer.Write(temporary.c_str()) == IFSelect_RetDone;
    });
}

std::vector<TopoDS_Shape> readStep(const std::string& path, double millimetresPerUnit) {
    translatorScopeC scope;
    STEPControl_Reader reader;
    return readWith(reader, path, millimetresPerUnit);
}

std::vector<TopoDS_Shape> readIges(const std::string& path, double millimetresPerUnit) {
    translatorScopeC scope;
    IGESControl_Reader reader;
    return readWith(reader, path, millimetresPerUnit);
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
    return headOf(path, 13) == "ISO-10303-21;";
}

// An IGES file's first record is of the start section: column 73 holds 'S' and columns 74-80
// its sequence number 1.
bool isIgesFile(const std::string& path) {
    std::string head = headOf(path, 80);
    if (head.size() < 80 || head[72] != 'S') {
        return false;
    }
    std::string sequence = head.substr(73, 7);
    sequence.erase(0, sequence.find_first_not_of(" 0"));
    return sequence == "1";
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
    Handle(Poly_Triangulation) mesh = RWStl::ReadFile(path.c_str(), Message_ProgressRange());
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
