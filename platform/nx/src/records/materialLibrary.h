// Physical materials: NX's built-in library, legacy ".dat" libraries (one "name;density" per
// line) and MatML libraries, all read only, and the materials loaded into parts. Densities are
// kg/mm^3 everywhere. A loaded material is a session object of its part with user attributes;
// assigning it sets the density of every solid body of the part.
#pragma once

#include "session/attributeC.h"

#include "uf_defs.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nxstandin {

class sessionC;

struct libraryMaterialC {
    std::string name;
    double density = 0.0; // kg/mm^3
};

/* NX's built-in library in its order. */
const std::vector<libraryMaterialC>& builtInMaterials();

/* The material of that name in a library file: ".dat" (lines "name;density", "#" comments) or
   MatML XML (a Material's BulkDetails Name and the PropertyData whose PropertyDetails is named
   "Density"). A missing file or a name it lacks throws NX_ERR_UNKNOWN_MATERIAL; a line or
   value that cannot be read NX_ERR_MATERIAL_LIBRARY naming the file and line. */
libraryMaterialC readDatMaterial(const std::string& file, const std::string& name);
libraryMaterialC readMatmlMaterial(const std::string& file, const std::string& name);

struct loadedMaterialC {
    tag_t part = NULL_TAG;
    std::string name;
    double density = 0.0;
    std::string library; // "" for the built-in library, else the file
    int propertyUpdates = 0;
    std::vector<attributeC> attributes;
    std::vector<tag_t> bodies; // the bodies it was last assigned to
};

/* The part's material of that name from that library (loaded once; the same tag after). */
tag_t loadMaterial(sessionC& session, tag_t part, const libraryMaterialC& material,
                   const std::string& library);
/* The loaded material of tag; another tag throws NX_ERR_WRONG_OBJECT_TYPE. */
loadedMaterialC& loadedMaterial(sessionC& session, tag_t tag);
/* Sets the density of every solid body of the material's part; returns them. */
std::vector<tag_t> assignToAllBodies(sessionC& session, tag_t material);

} // namespace nxstandin
