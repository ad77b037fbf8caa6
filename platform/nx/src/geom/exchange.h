// Files of other systems: STEP AP214 written and read, IGES read, binary STL written and read,
// and the placeholder files written where no open writer exists (JT, Parasolid text).
#pragma once

#include "geom/facetModel.h"

#include <TopoDS_Shape.hxx>

#include <string>
#include <vector>

namespace nxstandin {

// What a STEP file's header says about it; fixed values give the same bytes for the same
// shapes.
struct stepHeaderC {
    std::string name;      // the file's name
    std::string product;   // the name of the product the solids make up
    std::string timeStamp; // ISO 8601
    std::string author;
    std::string system;              // the originating system
    double millimetresPerUnit = 1.0; // the solids' length unit, stated in the file (25.4: inch)
};

/* Writes the solids as STEP AP214; a failure throws NX_ERR_EXPORT_FAILED naming the file. */
void writeStep(const std::vector<TopoDS_Shape>& solids, const std::string& path,
               const stepHeaderC& header);

/* The solids of a STEP or IGES file (shells that close are made solids) in the length unit of
   that many millimetres (the file's own unit is converted); an unreadable file throws
   NX_ERR_IMPORT_FAILED naming it. */
std::vector<TopoDS_Shape> readStep(const std::string& path, double millimetresPerUnit = 1.0);
std::vector<TopoDS_Shape> readIges(const std::string& path, double millimetresPerUnit = 1.0);

/* The shape scaled about the origin by the factor (itself for 1). */
TopoDS_Shape scaledShape(const TopoDS_Shape& shape, double factor);

/* Whether the file starts as a STEP file (ISO-10303-21) or an IGES file (80-column records with
   the start section first) does. */
bool isStepFile(const std::string& path);
bool isIgesFile(const std::string& path);

/* Writes a binary STL file: an 80-byte header (the text, then zero bytes), the triangle count
   and per triangle its normal, three vertices (float32) and a zero attribute, little-endian. */
void writeBinaryStl(const std::string& path, const std::string& header,
                    const std::vector<facetC>& facets);

/* The triangles of an STL file (binary or text), vertex normals set to each facet's normal. */
std::vector<facetC> readStl(const std::string& path);

/* Writes a placeholder: its first line says what it stands in for, the rest is the body. */
void writePlaceholder(const std::string& path, const std::string& firstLine,
                      const std::string& body);

} // namespace nxstandin
