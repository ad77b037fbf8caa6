// STEP files through the kernel's document exchange (see stepDocument.h): products become
// shape labels, components references placed under their assembly's label, colours surface
// colours of solids and faces.
#include "geom/stepDocument.h"

#include "geom/exchange.h"
#include "geom/kernelGuard.h"
#include "geom/modelRange.h"
#include "geom/readerChecks.h"
#include "geom/stepText.h"
#include "geom/translatorRun.h"

#include "session/nxErrorC.h"
#include "session/regularFiles.h"
#include "session/replacedFileC.h"

#include <APIHeaderSection_MakeHeader.hxx>
#include <BRep_Builder.hxx>
#include <Interface_Static.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <StepBasic_Product.hxx>
#include <StepData_StepModel.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_Label.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopLoc_Location.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Compound.hxx>
#include <UnitsMethods_LengthUnit.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <cstring>
#include <functional>
#include <sstream>

namespace nxstandin {

namespace {

// A document of the kernel's exchange, in the length unit of the numbers it holds (so that
// nothing is rescaled on the way in or out); closed when it goes.
class exchangeDocumentC {
public:
    explicit exchangeDocumentC(double millimetresPerUnit) {
        XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", m_document);
        XCAFDoc_DocumentTool::SetLengthUnit(m_document, millimetresPerUnit,
                                            UnitsMethods_LengthUnit_Millimeter);
        m_shapes = XCAFDoc_DocumentTool::ShapeTool(m_document->Main());
        m_colours = XCAFDoc_DocumentTool::ColorTool(m_document->Main());
    }
    ~exchangeDocumentC() { XCAFApp_Application::GetApplication()->Close(m_document); }
    exchangeDocumentC(const exchangeDocumentC&) = delete;
    exchangeDocumentC& operator=(const exchangeDocumentC&) = delete;

    Handle(TDocStd_Document) & document() { return m_document; }
    const Handle(XCAFDoc_ShapeTool) & shapes() const { return m_shapes; }
    const Handle(XCAFDoc_ColorTool) & colours() const { return m_colours; }

private:
    Handle(TDocStd_Document) m_document;
    Handle(XCAFDoc_ShapeTool) m_shapes;
    Handle(XCAFDoc_ColorTool) m_colours;
};

Handle(TCollection_HAsciiString) text(const std::string& value) {
    return new TCollection_HAsciiString(value.c_str());
}

void setName(const TDF_Label& label, const std::string& name) {
    TDataStd_Name::Set(label, TCollection_ExtendedString(name.c_str(), true));
}

std::string nameOf(const TDF_Label& label) {
    Handle(TDataStd_Name) name;
    if (!label.FindAttribute(TDataStd_Name::GetID(), name)) {
        return {};
    }
    const TCollection_ExtendedString& value = name->Get();
    std::string utf8(static_cast<size_t>(value.LengthOfCString()) + 1, '\0');
    char* out = utf8.data();
    value.ToUTF8CString(out);
    utf8.resize(std::strlen(utf8.c_str()));
    return utf8;
}

// The palette's numbers are display (sRGB) values, and so are a STEP file's colour values: they
// pass through the kernel's colour, which keeps linear values inside, as sRGB both ways.
void setColour(const exchangeDocumentC& document, const TDF_Label& label, const rgbT& rgb) {
    document.colours()->SetColor(label, Quantity_Color(rgb[0], rgb[1], rgb[2], Quantity_TOC_sRGB),
                                 XCAFDoc_ColorSurf);
}

std::optional<rgbT> colourOf(const exchangeDocumentC& document, const TDF_Label& label) {
    Quantity_Color colour;
    if (label.IsNull() || !(document.colours()->GetColor(label, XCAFDoc_ColorSurf, colour) ||
                            document.colours()->GetColor(label, XCAFDoc_ColorGen, colour))) {
        return std::nullopt;
    }
    rgbT rgb{};
    colour.Values(rgb[0], rgb[1], rgb[2], Quantity_TOC_sRGB);
    return rgb;
}

TopoDS_Shape shapeOfSolids(const std::vector<stepSolidC>& solids) {
    if (solids.size() == 1) {
        return solids.front().shape;
    }
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const stepSolidC& solid : solids) {
        builder.Add(compound, solid.shape);
    }
    return compound;
}

// The label of a part's own solids, with the colours of the solids and their faces.
TDF_Label solidsLabel(const exchangeDocumentC& document, const std::string& name,
                      const std::vector<stepSolidC>& solids) {
    const TDF_Label label = document.shapes()->AddShape(shapeOfSolids(solids), false);
    setName(label, name);
    for (const stepSolidC& solid : solids) {
        const TDF_Label solidLabel =
            solids.size() == 1 ? label : document.shapes()->AddSubShape(label, solid.shape);
        if (solid.colour && !solidLabel.IsNull()) {
            setColour(document, solidLabel, *solid.colour);
        }
        TopTools_IndexedMapOfShape faces;
        TopExp::MapShapes(solid.shape, TopAbs_FACE, faces);
        for (const auto& [index, rgb] : solid.faceColours) {
            if (index < 0 || index >= faces.Extent()) {
                continue;
            }
            const TDF_Label face = document.shapes()->AddSubShape(label, faces(index + 1));
            if (!face.IsNull()) {
                setColour(document, face, rgb);
            }
        }
    }
    return label;
}

// The labels of the products, each made once, components after the products they place.
class productLabelsC {
public:
    productLabelsC(const exchangeDocumentC& document, const std::vector<stepProductC>& products)
        : m_document(document), m_products(products), m_labels(products.size()) {}

    /* The label of a product: its solids alone, or an assembly of its components (its own
       solids, when it has both, one more component of its name). */
    TDF_Label of(size_t index) {
        if (!m_labels.at(index).IsNull()) {
            return m_labels[index];
        }
        const stepProductC& product = m_products[index];
        if (product.components.empty()) {
            m_labels[index] = solidsLabel(m_document, product.name, product.solids);
            return m_labels[index];
        }
        const Handle(XCAFDoc_ShapeTool)& shapes = m_document.shapes();
        const TDF_Label assembly = shapes->NewShape();
        setName(assembly, product.name);
        if (!product.solids.empty()) {
            const TDF_Label own = solidsLabel(m_document, product.name, product.solids);
            setName(shapes->AddComponent(assembly, own, TopLoc_Location()), product.name);
        }
        for (const stepComponentC& component : product.components) {
            const TDF_Label placed = shapes->AddComponent(assembly, of(component.product),
                                                          TopLoc_Location(component.placement));
            setName(placed, component.name);
        }
        m_labels[index] = assembly;
        return assembly;
    }

private:
    const exchangeDocumentC& m_document;
    const std::vector<stepProductC>& m_products;
    std::vector<TDF_Label> m_labels;
};

// The translator numbers what it makes through the process: every product's id becomes its
// name, so that the same part gives the same file each time.
void nameProductIds(const Handle(StepData_StepModel) & model) {
    for (int i = 1; i <= model->NbEntities(); ++i) {
        Handle(StepBasic_Product) product = Handle(StepBasic_Product)::DownCast(model->Value(i));
        if (!product.IsNull() && !product->Name().IsNull()) {
            product->SetId(product->Name());
        }
    }
}

// The header names the file, its time and author as given, not the time of writing.
void writeHeader(const Handle(StepData_StepModel) & model, const stepHeaderC& header) {
    APIHeaderSection_MakeHeader fields(model);
    fields.SetName(text(header.name));
    fields.SetTimeStamp(text(header.timeStamp));
    fields.SetAuthorValue(1, text(header.author));
    fields.SetOrganizationValue(1, text(""));
    fields.SetOriginatingSystem(text(header.system));
    fields.SetPreprocessorVersion(text(header.system));
    fields.SetAuthorisation(text(""));
}

// The solids below a label, each at its place, with its product's name and its colours: the
// solid's own colour, else its product's, else the component's that placed it.
void collectSolids(const exchangeDocumentC& document, const TDF_Label& label,
                   const TopLoc_Location& place, const std::optional<rgbT>& placedColour,
                   bool placedByComponent, std::vector<importedSolidC>& out) {
    if (XCAFDoc_ShapeTool::IsAssembly(label)) {
        TDF_LabelSequence components;
        XCAFDoc_ShapeTool::GetComponents(label, components);
        for (const TDF_Label& component : components) {
            TDF_Label referred;
            if (XCAFDoc_ShapeTool::GetReferredShape(component, referred)) {
                const std::optional<rgbT> colour = colourOf(document, component);
                collectSolids(document, referred, place * XCAFDoc_ShapeTool::GetLocation(component),
                              colour ? colour : placedColour, true, out);
            }
        }
        return;
    }
    const std::optional<rgbT> productColour = colourOf(document, label);
    for (const TopoDS_Shape& solid : solidsOf(XCAFDoc_ShapeTool::GetShape(label))) {
        importedSolidC imported;
        imported.name = nameOf(label);
        TDF_Label solidLabel;
        (void)document.shapes()->FindSubShape(label, solid, solidLabel);
        imported.colour = colourOf(document, solidLabel);
        if (!imported.colour) {
            imported.colour = productColour ? productColour : placedColour;
        }
        TopTools_IndexedMapOfShape faces;
        TopExp::MapShapes(solid, TopAbs_FACE, faces);
        for (int i = 1; i <= faces.Extent(); ++i) {
            TDF_Label faceLabel;
            if (document.shapes()->FindSubShape(label, faces(i), faceLabel)) {
                if (std::optional<rgbT> colour = colourOf(document, faceLabel)) {
                    imported.faceColours.emplace_back(i - 1, *colour);
                }
            }
        }
        imported.shape = solid.Moved(place);
        imported.placedByComponent = placedByComponent;
        out.push_back(std::move(imported));
    }
}

[[noreturn]] void refuseStep(const std::string& path, const std::string& reason) {
    fail(NX_ERR_IMPORT_FAILED, "'" + path + "' is not a STEP file NX can read: " + reason);
}

// Reading and translating under the kernel's guard: a fault inside refuses the file.
void readGuarded(const std::string& path, const std::function<void()>& work) {
    const std::string fault = runKernelGuarded(work);
    if (!fault.empty()) {
        refuseStep(path, "the reader failed on it (" + fault + ")");
    }
}

} // namespace

void writeStep(const std::vector<stepProductC>& products, const std::string& path,
               const stepHeaderC& header) {
    const translatorRunC run;
    // The numbers are written as stored, the file stating their unit.
    const bool inch = header.millimetresPerUnit == 25.4;
    if (!inch && header.millimetresPerUnit != 1.0) {
        fail(NX_ERR_EXPORT_FAILED, "a STEP file is written in millimetres or inches");
    }
    if (products.empty()) {
        fail(NX_ERR_NOTHING_TO_EXPORT, "no product to write");
    }
    exchangeDocumentC document(header.millimetresPerUnit);
    productLabelsC labels(document, products);
    const TDF_Label root = labels.of(0);
    document.shapes()->UpdateAssemblies();
    // The writer defines its settings when it is made, so they are set after it.
    STEPCAFControl_Writer writer;
    Interface_Static::SetCVal("write.step.schema", "AP214IS");
    Interface_Static::SetCVal("write.step.unit", inch ? "INCH" : "MM");
    writer.SetColorMode(true);
    writer.SetNameMode(true);
    writer.ChangeWriter().Model()->SetWriteLengthUnit(header.millimetresPerUnit);
    if (!writer.Transfer(root, STEPControl_AsIs)) {
        fail(NX_ERR_EXPORT_FAILED, "'" + path + "': the part cannot be written as STEP");
    }
    const Handle(StepData_StepModel) model = writer.ChangeWriter().Model();
    nameProductIds(model);
    writeHeader(model, header);
    replaceFileByName(path, NX_ERR_EXPORT_FAILED, [&](const std::string& temporary) {
        return writer.Write(temporary.c_str()) == IFSelect_RetDone;
    });
}

std::vector<importedSolidC> readStep(const std::string& path, double millimetresPerUnit) {
    const translatorRunC run;
    const std::string bytes = readRegularFile(path, NX_ERR_IMPORT_FAILED);
    if (bytes.rfind("ISO-10303-21;", 0) != 0) {
        refuseStep(path, "it does not start with \"ISO-10303-21;\"");
    }
    const stepTextC text = readStepText(bytes, kModelRangeMillimetres);
    if (!text.problem.empty()) {
        refuseStep(path, withStepLines(text.problem, text.lines));
    }
    const auto refuseAt = [&](const std::string& reason) {
        refuseStep(path, withStepLines(reason, text.lines));
    };
    exchangeDocumentC document(1.0); // the kernel converts the file's unit into millimetres
    STEPCAFControl_Reader reader;
    reader.SetColorMode(true);
    reader.SetNameMode(true);
    std::vector<importedSolidC> solids;
    readGuarded(path, [&] {
        std::istringstream stream(bytes);
        if (reader.ChangeReader().ReadStream(path.c_str(), stream) != IFSelect_RetDone) {
            const std::string first = run.firstMessage();
            refuseAt(first.empty() ? "the reader refused it" : first);
        }
        const std::string problem = loadedModelProblem(reader.ChangeReader().WS());
        if (!problem.empty()) {
            refuseAt(problem);
        }
        if (!reader.Transfer(document.document())) {
            const std::string first = translationProblem(reader.ChangeReader().WS());
            refuseAt(!first.empty()                ? first
                     : !run.firstMessage().empty() ? run.firstMessage()
                                                   : "nothing in it could be translated");
        }
        TDF_LabelSequence roots;
        document.shapes()->GetFreeShapes(roots);
        for (const TDF_Label& root : roots) {
            collectSolids(document, root, TopLoc_Location(), std::nullopt, false, solids);
        }
    });
    if (solids.empty()) {
        refuseWithoutSolid(path,
                           withStepLines(withoutSolidReason(reader.ChangeReader()), text.lines));
    }
    for (size_t k = 0; k < solids.size(); ++k) {
        const std::string wrong = importedSolidProblem(solids[k].shape);
        if (!wrong.empty()) {
            const std::string entity = sourceEntityOf(reader.ChangeReader().WS(), solids[k].shape);
            refuseAt((entity.empty() ? "solid " + std::to_string(k + 1) + " of the file" : entity) +
                     ": " + wrong);
        }
        solids[k].shape = scaledShape(solids[k].shape, 1.0 / millimetresPerUnit);
    }
    return solids;
}

} // namespace nxstandin
