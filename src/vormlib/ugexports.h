// Exports of an NX part into foreign files: binary STL through NX's STL creator or through the
// library's own writer over NX's faceted models (of the part and of its components, in the top
// part's coordinates), JT through NX's JT creator with three levels of detail, Parasolid text of
// the visible solids, and the visible layers that hold objects. The exports leave the part as
// they found it: NX's undo mark is rolled back on every path.
#pragma once

#include "model/meta/geometryValues.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>
#include <map>
#include <vector>

namespace NXOpen {
class Part;
}

/// One triangle of the STL writer: vertices 1 to 3 (x, y, z each), then the unit normal, in the
/// top part's units.
struct stlFace {
    double v1[3];
    double v2[3];
    double v3[3];
    double normal[3];
};

/// Elements per page of the writer's triangle list.
inline constexpr uint32_t kStlFacesPerPage = 1024;
/// The writer's triangle list: 1024 triangles per page.
using stlFaceListT = pageMemC<stlFace, kStlFacesPerPage>;
/// NX objects visible in the display part's work view, by tag (an occurrence of a component or
/// body under the instance of its part occurrence), with their NX type (63, 70 or 139).
using visibilitySetT = std::map<tag_t, int>;

// ---- STL (ugexports_stl.cpp, ugexports_stlFile.cpp, ugexports_facets.cpp) ---------------------

/// Writes the part's visible solid and sheet bodies with NX's STL creator (binary, header
/// "Created by NXOpen", automatic normals) inside the part's work-part scope, rolled back to an
/// undo mark afterwards. No visible body: "Failed to create STL file '<file>': Found no valid
/// bodies in the model to create facets from." (log and message), 0. An NX error of the creator
/// is shown as "Failed to create STL file '<file>': <NX's message>" and answers 0. units has no
/// effect. Traced as "savePartAsSTL(partTag, fileName, units)".
int32_t savePartAsSTL(const unsigned int& partTag, mzComStringC fileName, int32_t units);
/// Writes the facets of the part and of its loaded components (findFacets) as a binary STL file:
/// an 80-byte header "Created by NXOpen" padded with zero bytes, the triangle count (32 bits),
/// then per triangle normal and three vertices as float32 and a zero 16-bit attribute, little
/// endian, through a temporary file that replaces the target once written whole. Answers 1 when
/// written; 0 when there is no triangle (no file is made) or when the file cannot be written
/// (or the name is a link out of its folder, or no regular file): then a level-25 creation
/// warning "Failed to write to file '<file>'" (source "STL engine"), and a file that was there
/// stays as it was.
int32_t putFacetsStl(mzComStringC fileName, unsigned int partTag);
/// Appends the triangles of the part (as the display part) and of its components, placed with
/// matrix (row vectors), to faces: a visible "QTR_LOD_" faceted model first unless the option
/// "ForceCreateNew3DPreviews" of section "INTERFACE" is set, else facets made for the call of
/// the visible bodies (deleted again after reading, so the part keeps its own models), else the
/// bodies' last existing models. A component whose part is not loaded is a level-25 warning
/// "Missing part file '<child>' referenced in assembly '<owner>'!". The display part and work
/// occurrence are restored. contextOccurrence is 0 for the top part.
void findFacets(unsigned int partTag, stlFaceListT& faces, matrixC4x4<double>& matrix,
                unsigned int contextOccurrence);
/// Appends the triangles of a faceted model with at most three vertices per facet, transformed
/// by matrix unless it is the identity within 1e-6; a triangle of zero area gets the normal
/// (0, 0, 0).
void findVerts(unsigned int facetedModel, stlFaceListT& faces, matrixC4x4<double>& matrix);
/// Whether the faceted model is displayable, not blanked, on a visible layer up to 256, of
/// subtype 0 or 3, and its solid (else the context occurrence's instance, else the model itself)
/// is in the visibility set.
bool facetedModelVisibleInContext(unsigned int object, unsigned int contextOccurrence,
                                  visibilitySetT visible);
/// New faceted models (NX's default parameters) of the part's bodies on layers 1 to 256 that
/// are not blanked, in body order; the part is loaded fully first.
std::vector<unsigned int> facetVisibleBodies(unsigned int partTag);

// ---- JT and Parasolid (ugexports_jt.cpp, ugexports_xt.cpp) ------------------------------------

/// Writes the part as a JT file with NX's JT creator (the settings and three levels of detail
/// of the system, the configuration file $UGII_BASE_DIR/pvtrans/tessUG.config). The extension
/// must be "jt" (any case), else "Invalid file name <file>! Always use jt as extension for JT
/// files!" (log and message) and 0; a target that is a folder or no regular file is refused the
/// same way. The export goes to a temporary file in the target's folder that replaces the
/// target only when it was written, so a failed export keeps an existing file. Answers 1 when
/// the export wrote the file, else "Failed to export jt file for part <path>!" and 0. The part
/// is rolled back to an undo mark on every path; NX's exceptions pass to the caller. Traced as
/// "savePartAsJT(partTag, fileName)".
int32_t savePartAsJT(const unsigned int& partTag, mzComStringC fileName);
/// Writes the visible solid bodies of the part as a Parasolid text file (UF_PS_export_data),
/// with the extension check ("x_t"), the temporary file and the roll-back of savePartAsJT; a
/// failed export answers 0 without a message. Traced as "savePartAsXT(partTag, fileName)".
int32_t savePartAsXT(const unsigned int& partTag, mzComStringC fileName);
/// The layers 1 to 256 of the part that are not hidden and hold an object, ascending; asked
/// with the part as NX's work part for the length of the call.
std::vector<int> getVisibleLayersWithObjects(NXOpen::Part* part);
/// The layers 1 to 255 of the part that are not hidden and hold an object, ascending: the
/// layers of getVisibleLayersWithObjects without 256, which a layer mask of an export never
/// names.
std::vector<int> collectVisibleLayers(NXOpen::Part* part);
