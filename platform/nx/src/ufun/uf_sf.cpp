// C interface: the built-in material library.
#include "uf_sf.h"

#include "records/materialLibrary.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace {

// Answers material library queries from the built-in list and loads a chosen entry into the work
// part. The two calls are joined by the reference text: the query hands out this prefix followed
// by the material name, and the retrieval builds the same text for an entry and compares it whole.
// Both must therefore keep using the one prefix. A material named X travels as NXLIB:X.
constexpr const char kReferencePrefix[] = "NXLIB:";

} // namespace

extern "C" {

int UF_SF_ask_library_materials(const char* category, const char* type, const char* name,
                                int* count, char*** library_refs, char*** names, char*** types) {
    return ufCall("UF_SF_ask_library_materials", [&](sessionC& session) {
        required(category, "category");
        required(type, "type");
        std::string wanted = required(name, "name");
        required(count, "count");
        required(library_refs, "library_refs");
        required(names, "names");
        required(types, "types");
        std::vector<std::string> references, found, kinds;
        // Category and type do not narrow the search: unless both are exactly *, nothing is
        // searched and the call succeeds with a count of 0. The name is either * or an exact,
        // case-sensitive match.
        if (std::string(category) == "*" && std::string(type) == "*") {
            for (const libraryMaterialC& material : builtInMaterials()) {
                if (wanted == "*" || wanted == material.name) {
                    references.push_back(kReferencePrefix + material.name);
                    found.push_back(material.name);
                    kinds.push_back("ISOTROPIC");
                }
            }
        }
        char** referenceArray = copyTextArray(session, references);
        char** nameArray = nullptr;
        char** kindArray = nullptr;
        // The arrays stay in local pointers until all three exist, so a failure here frees what
        // was made and leaves the caller's four outputs unwritten.
        try {
            nameArray = copyTextArray(session, found);
            kindArray = copyTextArray(session, kinds);
        } catch (...) {
            releaseTextArray(session, referenceArray, references.size());
            releaseTextArray(session, nameArray, found.size());
            throw;
        }
        *library_refs = referenceArray;
        *names = nameArray;
        *types = kindArray;
        *count = static_cast<int>(found.size());
        return 0;
    });
}

int UF_SF_retrieve_library_material(const char* library_ref, tag_t* material) {
    return ufCall("UF_SF_retrieve_library_material", [&](sessionC& session) {
        std::string reference = required(library_ref, "library_ref");
        required(material, "material");
        tag_t part = session.workPartOrFail();
        for (const libraryMaterialC& entry : builtInMaterials()) {
            if (reference == kReferencePrefix + entry.name) {
                *material = loadMaterial(session, part, entry, "");
                return 0;
            }
        }
        fail(NX_ERR_UNKNOWN_MATERIAL, "library reference '" + reference + "'");
    });
}

} // extern "C"
