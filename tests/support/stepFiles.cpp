// STEP files read back with the kernel's document exchange (see stepFiles.h).
#include "stepFiles.h"

#include <Quantity_Color.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <TDF_Label.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#if defined(VORMNX_LEAK_CHECKS)
#include <sanitizer/lsan_interface.h>
#endif

namespace testSupport {

namespace {

// A label without a name gives an empty string. Characters outside ASCII come out as '?', so a
// product "Träger" reads "Tr?ger" and a test has to expect it that way.
std::string nameOf(const TDF_Label& label) {
    Handle(TDataStd_Name) name;
    if (!label.FindAttribute(TDataStd_Name::GetID(), name)) {
        return {};
    }
    return TCollection_AsciiString(name->Get(), '?').ToCString();
}

// Asks for the surface colour first and takes the general one only when there is none. When it
// answers false, rgb is left as the caller set it, and nodeOf relies on that for its fallback
// colours.
bool colourOf(const Handle(XCAFDoc_ColorTool) & colours, const TDF_Label& label, rgbS& rgb) {
    Quantity_Color colour;
    if (!colours->GetColor(label, XCAFDoc_ColorSurf, colour) &&
        !colours->GetColor(label, XCAFDoc_ColorGen, colour)) {
        return false;
    }
    // The display values, as a receiving system shows them (the kernel keeps linear ones).
    colour.Values(rgb[0], rgb[1], rgb[2], Quantity_TOC_sRGB);
    for (double& value : rgb) {
        // Six decimals: 0.50196078 becomes 0.501961, so a test can compare with the number written
        // in the file.
        value = std::round(value * 1e6) / 1e6; // to the file's precision, not the conversion's
    }
    return true;
}

// Builds the node of one product and calls itself for the products its components refer to. An
// assembly gets children only, any other product gets colours only. The component name and the
// origin stay empty here, since they belong to the placement and the caller fills them in.
stepNodeS nodeOf(const Handle(XCAFDoc_ShapeTool) & shapes,
                 const Handle(XCAFDoc_ColorTool) & colours, const TDF_Label& label) {
    stepNodeS node;
    node.product = nameOf(label);
    if (XCAFDoc_ShapeTool::IsAssembly(label)) {
        TDF_LabelSequence components;
        XCAFDoc_ShapeTool::GetComponents(label, components);
        for (const TDF_Label& component : components) {
            TDF_Label referred;
            // A component that refers to no product has nothing to descend into and is left out of
            // the children.
            if (!XCAFDoc_ShapeTool::GetReferredShape(component, referred)) {
                continue;
            }
            // Name and colours come from the product, the component's name and place from the
            // component label. One product placed twice therefore gives two children with equal
            // contents but their own names and origins.
            stepNodeS child = nodeOf(shapes, colours, referred);
            child.component = nameOf(component);
            // The place is relative to the assembly directly above. It is not summed up along the
            // tree, and a rotation is not reported.
            const gp_XYZ origin =
                XCAFDoc_ShapeTool::GetLocation(component).Transformation().TranslationPart();
            child.origin = {origin.X(), origin.Y(), origin.Z()};
            node.children.push_back(std::move(child));
        }
        return node;
    }
    const TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(label);
    // -1 lies outside the range of a colour value, so it cannot be mistaken for a real colour such
    // as black.
    rgbS own{-1, -1, -1};
    const bool coloured = colourOf(colours, label, own);
    for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next()) {
        TDF_Label sub;
        // A solid starts with the colour of its product, and a colour of its own replaces it. With
        // a red product and one blue solid of two, the list holds blue and red in the order of the
        // solids.
        rgbS rgb = coloured ? own : rgbS{-1, -1, -1};
        if (shapes->FindSubShape(label, solid.Current(), sub)) {
            (void)colourOf(colours, sub, rgb);
        }
        node.solidColours.push_back(rgb);
        for (TopExp_Explorer face(solid.Current(), TopAbs_FACE); face.More(); face.Next()) {
            // Faces without a colour of their own add no entry, so the position in faceColours
            // does not tell which face it was.
            rgbS faceRgb{};
            if (shapes->FindSubShape(label, face.Current(), sub) &&
                colourOf(colours, sub, faceRgb)) {
                node.faceColours.push_back(faceRgb);
            }
        }
    }
    return node;
}

} // namespace

std::vector<stepNodeS> readStepTree(const std::filesystem::path& path) {
#if defined(VORMNX_LEAK_CHECKS)
    // Must be matched by the enabling call at the end, so the code between them has no early
    // return.
    __lsan_disable(); // the kernel's translator keeps part of what it allocates
#endif
    std::vector<stepNodeS> roots;
    Handle(TDocStd_Document) document;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
    STEPCAFControl_Reader reader;
    // Both modes have to be set before the transfer, which is what carries colours and names into
    // the document.
    reader.SetColorMode(true);
    reader.SetNameMode(true);
    // A file that cannot be read or transferred skips the block, and the roots stay empty.
    if (reader.ReadFile(path.c_str()) == IFSelect_RetDone && reader.Transfer(document)) {
        const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
        const Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
        TDF_LabelSequence free;
        // Free shapes are those no assembly refers to, which makes them the roots of the tree.
        shapes->GetFreeShapes(free);
        for (const TDF_Label& root : free) {
            roots.push_back(nodeOf(shapes, colours, root));
        }
    }
    // The application keeps a document open until it is closed. The nodes hold plain strings and
    // numbers, so they stay usable afterwards.
    XCAFApp_Application::GetApplication()->Close(document);
#if defined(VORMNX_LEAK_CHECKS)
    __lsan_enable();
#endif
    return roots;
}

// A file that cannot be opened gives an empty text, and with it an empty list.
std::vector<rgbS> stepColourValues(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<rgbS> values;
    const std::string entity = "COLOUR_RGB(";
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
        // COLOUR_RGB('name',r,g,b): the numbers after the name's closing quote.
        const size_t quote = text.find('\'', text.find('\'', at) + 1);
        // Searched from the closing quote on, so a bracket inside the name does not end the entity
        // early.
        const size_t close = text.find(')', quote);
        if (quote == std::string::npos || close == std::string::npos) {
            break;
        }
        std::string numbers = text.substr(quote + 1, close - quote - 1);
        for (char& c : numbers) {
            // ",0.8,0.2,0.1" becomes " 0.8 0.2 0.1", which the stream then reads as three numbers
            // separated by blanks.
            c = c == ',' ? ' ' : c;
        }
        std::istringstream read(numbers);
        rgbS rgb{};
        // An entity with fewer than three readable numbers is passed over.
        if (read >> rgb[0] >> rgb[1] >> rgb[2]) {
            values.push_back(rgb);
        }
    }
    return values;
}

} // namespace testSupport
