// The catalogue's access to the meta tree service (see treeApi.h).

#include "internal/treeApi.h"

#include "internal/coreBridge.h"
#include "internal/services.h"
#include "os/osLibrary.h"

#include <cmath>
#include <filesystem>
#include <mutex>

namespace kivocat::internal {

// Loads the service on first use and returns the kept table afterwards. A failure is not kept, so
// the next call tries again. The error text is written on failure, and the caller must pass a
// valid pointer.
IMetaTreeApi* treeApi(std::string* error) {
    static std::mutex mutex;
    static IMetaTreeApi* api = nullptr;
    std::lock_guard guard(mutex);
    if (api != nullptr) {
        return api;
    }
    // The service is looked for beside the core: /opt/q/KivoCore.so leads to
    // /opt/q/KivoMetaApi.so.
    const std::string path =
        (std::filesystem::path(installation().m_corePath).parent_path() / "KivoMetaApi.so")
            .string();
    std::string why;
    void* module = osLoadLibrary(path, &why);
    auto getter =
        module != nullptr
            ? reinterpret_cast<getIMetaTreeApiFn>(osLibrarySymbol(module, "getIMetaTreeApi"))
            : nullptr;
    // Covers both a library that did not load and one without the entry point.
    if (getter == nullptr) {
        *error = "cannot open the tree service " + path + ": " + why;
        return nullptr;
    }
    getter(&api); // kept for the life of the process
    if (api == nullptr) {
        *error = "the tree service " + path + " gives no table";
    }
    return api;
}

std::u16string tagOf(IMetaTreeApi& api, metaTreePtrT node) {
    mzStringHandle tag = 0;
    (void)api.getTag(node, &tag);
    std::u16string text = readText(tag);
    // The handle is ours to free; the text was read out of it before.
    freeText(&tag);
    return text;
}

std::vector<metaTreePtrT> chainOf(IMetaTreeApi& api, metaTreePtrT first) {
    std::vector<metaTreePtrT> chain;
    for (metaTreePtrT node = first; node != 0;) {
        chain.push_back(node);
        // Reset to 0 in each round, so a getNext that fails without writing ends the chain instead
        // of repeating a node. A first node of 0 gives an empty chain.
        metaTreePtrT next = 0;
        (void)api.getNext(node, &next);
        node = next;
    }
    return chain;
}

std::vector<metaTreePtrT> childrenOf(IMetaTreeApi& api, metaTreePtrT node) {
    metaTreePtrT first = 0;
    (void)api.getFirstChild(node, &first);
    return chainOf(api, first);
}

// Tries text, number, variant and then bare name. It returns false, with out untouched, for a node
// that is none of these.
bool tokenValue(IMetaTreeApi& api, metaTreePtrT node, variantC* out) {
    bool answer = false;
    if (api.isString(node, &answer) == 0 && answer) {
        mzStringHandle text = 0;
        (void)api.getString(node, &text);
        *out = variantC(readText(text));
        freeText(&text);
        return true;
    }
    if (api.isNumber(node, &answer) == 0 && answer) {
        double value = 0;
        (void)api.getDouble(node, &value);
        // Whole numbers within the 32-bit range become integers: 5.0 gives the integer 5, while
        // 2.5 and 3000000000 stay real.
        const bool integer = std::floor(value) == value && std::fabs(value) < 2147483648.0;
        *out = integer ? variantC(int32_t(value)) : variantC(value);
        return true;
    }
    if (api.isVariant(node, &answer) == 0 && answer) {
        metaTreeVariantHandle value = 0;
        (void)api.getVariant(node, &value);
        *out = readVariant(value);
        // The value was copied out by readVariant, so the handle can be destroyed here.
        if (value != 0) {
            (void)variants()->destroy(&value);
        }
        return true;
    }
    metaTreePtrT child = 0;
    (void)api.getFirstChild(node, &child);
    // A name counts as a value when it has no children; with children it is a structure that the
    // caller has to walk.
    if (child == 0 && api.isNameNode(node, &answer) == 0 && answer) {
        *out = variantC(tagOf(api, node));
        return true;
    }
    return false;
}

uint32_t lineOf(IMetaTreeApi& api, metaTreePtrT node) {
    uint32_t line = 0;
    (void)api.getLocation(node, &line);
    return line;
}

} // namespace kivocat::internal
