// Files of other systems: IGES read, binary STL written and read, and the placeholder files
// written where no open writer exists (JT, Parasolid text); STEP in stepDocument.h.
#pragma once

#include "geom/facetModel.h"

#include <TopoDS_Shape.hxx>

class XSControl_Reader;

#include <string>
#include <vector>

namespace nxstandin {

/* The solids of an IGES file (shells that close are made solids) in the length unit of that
   many millimetres (the file's own unit is converted). A file that is no IGES file NX can read
   throws NX_ERR_IMPORT_FAILED naming it and why: its first record, the reader's first failure
   or a cycle of references (naming the entity's directory entry, "D5"), a fault of the reader
   on it, or that it holds no solid with the translation's first failure. */
std::vector<TopoDS_Shape> readIges(const std::string& path, double millimetresPerUnit = 1.0);

/* Why the solid (in millimetres) is no body NX keeps, "" when it is one: an imported body is
   checked as NX checks any body, valid, closed, enclosing a positive volume (its faces facing
   out) and inside the modelling cube ("the solid is inside out: its volume is -8000 mm^3"). */
std::string importedSolidProblem(const TopoDS_Shape& solid);

/* The solids of a translated shape: its solids, else its faces sewn into closed shells. */
std::vector<TopoDS_Shape> solidsOf(const TopoDS_Shape& shape);

/* Why the reader's translation gave no solid: the reader's reason when its translation recorded
   one, else what the translation made and where ("the translation made 6 faces, which do not
   close into a solid: the face of D35 has an edge no other face shares"; "the translation made
   no face of its root #3"). */
std::string withoutSolidReason(XSControl_Reader& reader);

/* Refuses a foreign file in which no solid was found (NX_ERR_IMPORT_FAILED "'FILE' holds no
   solid: " and the reason). */
[[noreturn]] void refuseWithoutSolid(const std::string& path, const std::string& reason);

/* The shape scaled about the origin by the factor (itself for 1). */
TopoDS_Shape scaledShape(const TopoDS_Shape& shape, double factor);

/* Whether the file is a regular file that starts as a STEP file (ISO-10303-21) or an IGES file
   (80-column records with the start section first) does; never blocks on a pipe or device. */
bool isStepFile(const std::string& path);
bool isIgesFile(const std::string& path);
/* Why the file is no IGES file by its first record; "" when it starts as one. */
std::string igesHeadProblem(const std::string& path);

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
