// The materials of a part: loaded from NX's built-in library, NX's legacy ".dat" library (the
// file of the variable UGII_LEGACY_MATERIAL_LIBRARY, one "name;density" per line) or a MatML file.
// Libraries are only read. An unknown name or a library file that is missing throws
// NX_ERR_UNKNOWN_MATERIAL; a library that cannot be read NX_ERR_MATERIAL_LIBRARY naming the file
// and line.
#pragma once

#include "NXString.h"
#include "PhysicalMaterial.h"

namespace NXOpen {

class PhysicalMaterialCollection {
public:
    explicit PhysicalMaterialCollection(tag_t part) : m_part(part) {}

    PhysicalMaterial* LoadFromNxlibrary(const NXString& name);
    /* A material name, looked up in NX's legacy library file, or in the built-in library when
       no legacy library is set. */
    PhysicalMaterial* LoadFromLegacynxlibrary(const NXString& name);
    PhysicalMaterial* LoadFromMatmlLibrary(const NXString& library, const NXString& name);

private:
    tag_t m_part;
};

// Owned by the session (one per part).
class MaterialManager {
public:
    explicit MaterialManager(tag_t part) : m_materials(part) {}
    PhysicalMaterialCollection* PhysicalMaterials() { return &m_materials; }

private:
    PhysicalMaterialCollection m_materials;
};

} // namespace NXOpen
