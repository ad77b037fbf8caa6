// STEP AP214 files as NX writes and reads them, through the kernel's document exchange: an
// assembly as an assembly (one product per part, each component placed under its assembly with
// its name), the colours of bodies and faces as styled items, and the header of the part.
#pragma once

#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nxstandin {

using rgbT = std::array<double, 3>; // 0..1

// A solid with its colour and the colours of those of its faces that differ from it; faces by
// their index in TopExp::MapShapes order of the solid.
struct stepSolidC {
    TopoDS_Shape shape;
    std::optional<rgbT> colour;
    std::vector<std::pair<int, rgbT>> faceColours;
};

// A component: the product it places (an index into the file's products) and where.
struct stepComponentC {
    std::string name;
    size_t product = 0;
    gp_Trsf placement; // from the product's coordinates into its assembly's
};

// A product: a part with its own solids and its components.
struct stepProductC {
    std::string name;
    std::vector<stepSolidC> solids;
    std::vector<stepComponentC> components;
};

// What a STEP file's header says about it; fixed values give the same bytes for the same
// products.
struct stepHeaderC {
    std::string name;      // the file's name
    std::string timeStamp; // ISO 8601
    std::string author;
    std::string system;              // the originating system
    double millimetresPerUnit = 1.0; // the numbers' length unit, stated in the file (25.4: inch)
};

/* Writes the products as STEP AP214, products[0] the file's root (a product placed by several
   components is written once). A failure throws NX_ERR_EXPORT_FAILED naming the file. */
void writeStep(const std::vector<stepProductC>& products, const std::string& path,
               const stepHeaderC& header);

// A solid read from a file, placed where its assembly puts it, with the name of its product
// and its colours.
struct importedSolidC {
    TopoDS_Shape shape;
    std::string name;
    std::optional<rgbT> colour;
    std::vector<std::pair<int, rgbT>> faceColours; // by face index, MapShapes order
    bool placedByComponent = false; // a solid of a product that a component of an assembly places
};

/* The solids of a STEP file (shells that close are made solids) in the length unit of that many
   millimetres (the file's own unit is converted), each at its place in the file's assembly. A
   file that is no STEP file NX can read throws NX_ERR_IMPORT_FAILED naming it and the reader's
   first message. */
std::vector<importedSolidC> readStep(const std::string& path, double millimetresPerUnit = 1.0);

} // namespace nxstandin
