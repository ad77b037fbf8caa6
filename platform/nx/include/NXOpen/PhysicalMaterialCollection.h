// The materials of a part: loaded from NX's built-in library, a legacy ".dat" library
// ("name@file.dat", one "name;density" per line) or a MatML file. Libraries are only read.
// An unknown name or a library file that is missing throws NX_ERR_UNKNOWN_MATERIAL; a library
// that cannot be read NX_ERR_MATERIAL_LIBRARY naming the file and line.
#pragma once

#include "NXString.h"
#include "PhysicalMaterial.h"

namespace NXOpen {

class PhysicalMaterialCollection {
public:
    explicit PhysicalMaterialCollection(tag_t part) : m_part(part) {}

    PhysicalMaterial* LoadFromNxlibrary(const NXString& name);
    /* "name@file.dat"; a plain name is looked up in the built-in library. */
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
