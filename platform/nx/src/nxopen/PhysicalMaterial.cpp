// Physical materials of parts in the object interface.
#include "NXOpen/PhysicalMaterialCollection.h"

#include "NXOpen/BasePart.h"
#include "nxopen/proxies.h"
#include "records/recordStore.h"
#include "session/entryGuard.h"
#include "session/sessionC.h"

#include <string>

using namespace nxstandin;

namespace nxstandin {

// Loads materials into a part from the built-in list, a ".dat" file or a MatML file, and answers
// questions about them. Each route produces a libraryMaterialC, and all meet in loaded, which
// registers it in the part and wraps the resulting tag. The methods of PhysicalMaterial look the
// material up by that tag on each call. Material managers are kept in the session's records, one
// for each part.
void materialManagerDeleterC::operator()(NXOpen::MaterialManager* manager) const {
    delete manager;
}

} // namespace nxstandin

namespace NXOpen {

namespace {

constexpr const char* kLegacyLibraryVariable = "UGII_LEGACY_MATERIAL_LIBRARY";

// The library text is stored with the material; the loads from a file pass the same path they read
// from.
PhysicalMaterial* loaded(sessionC& session, tag_t part, const libraryMaterialC& material,
                         const std::string& library) {
    return proxyAs<PhysicalMaterial>(session, loadMaterial(session, part, material, library));
}

// Matches the name exactly, case included, and returns a copy. No return follows the loop because
// fail throws.
libraryMaterialC builtIn(const std::string& name) {
    for (const libraryMaterialC& material : builtInMaterials()) {
        if (material.name == name) {
            return material;
        }
    }
    fail(NX_ERR_UNKNOWN_MATERIAL, "'" + name + "' is not in NX's library");
}

// The legacy library file of the session's variable (or the process environment), "" when unset.
std::string legacyLibraryFile(const sessionC& session) {
    const char* value = session.variable(kLegacyLibraryVariable);
    // Building a std::string from a null pointer is undefined, so an unset variable becomes an
    // empty string here. A variable set to nothing is thus treated like an unset one.
    return value != nullptr ? value : "";
}

} // namespace

MaterialManager* Part::MaterialManager() {
    return openCall("Part::MaterialManager", [&](sessionC& session) {
        session.part(Tag());
        // A reference to the slot, so filling it below stores the manager in the records and later
        // calls return the same pointer.
        auto& slot = recordsOf(session).materialManagers[Tag()];
        if (!slot) {
            // The qualified name is needed: inside this method a bare MaterialManager finds the
            // method of Part, not the class.
            slot.reset(new NXOpen::MaterialManager(Tag()));
        }
        return slot.get();
    });
}

PhysicalMaterial* PhysicalMaterialCollection::LoadFromNxlibrary(const NXString& name) {
    return openCall("PhysicalMaterialCollection::LoadFromNxlibrary", [&](sessionC& session) {
        return loaded(session, m_part, builtIn(name.str()), "");
    });
}

PhysicalMaterial* PhysicalMaterialCollection::LoadFromLegacynxlibrary(const NXString& name) {
    return openCall("PhysicalMaterialCollection::LoadFromLegacynxlibrary", [&](sessionC& session) {
        // NX's legacy library is the ".dat" file its variable names; without one, the built-in
        // materials serve. The argument is a material name only.
        const std::string file = legacyLibraryFile(session);
        // The variable is read on each call, so a change takes effect at the next load. The
        // built-in list steps in only when no file is named; a material missing from a named file
        // is not looked for there.
        if (file.empty()) {
            return loaded(session, m_part, builtIn(name.str()), "");
        }
        return loaded(session, m_part, readDatMaterial(file, name.str()), file);
    });
}

// Here the caller names the file, so no session variable is consulted and there is no built-in
// fallback.
PhysicalMaterial* PhysicalMaterialCollection::LoadFromMatmlLibrary(const NXString& library,
                                                                   const NXString& name) {
    return openCall("PhysicalMaterialCollection::LoadFromMatmlLibrary", [&](sessionC& session) {
        return loaded(session, m_part, readMatmlMaterial(library.str(), name.str()), library.str());
    });
}

void PhysicalMaterial::AssignToAllBodies() {
    openCall("PhysicalMaterial::AssignToAllBodies",
             [&](sessionC& session) { assignToAllBodies(session, Tag()); });
}

// Only raises the material's update counter; its name and density stay as loaded.
void PhysicalMaterial::UpdateMaterialProperties() {
    openCall("PhysicalMaterial::UpdateMaterialProperties",
             [&](sessionC& session) { ++loadedMaterial(session, Tag()).propertyUpdates; });
}

NXString PhysicalMaterial::Name() const {
    return openCall("PhysicalMaterial::Name", [&](sessionC& session) {
        return NXString(loadedMaterial(session, Tag()).name);
    });
}

NXString PhysicalMaterial::GetVersion() const {
    return openCall("PhysicalMaterial::GetVersion", [&](sessionC& session) {
        // The result is dropped. The lookup is made so that a tag without a loaded material is
        // treated as in Name and Density, although the version is the same for every material.
        loadedMaterial(session, Tag());
        return NXString("1");
    });
}

double PhysicalMaterial::Density() const {
    return openCall("PhysicalMaterial::Density",
                    [&](sessionC& session) { return loadedMaterial(session, Tag()).density; });
}

} // namespace NXOpen
