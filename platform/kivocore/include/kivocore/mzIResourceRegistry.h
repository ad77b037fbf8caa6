// The remoting engine's resource and translation registries: the compiled resource trees of
// the modules (translation catalogues among them) and the translation domains they serve.
#pragma once

#include <cstdint>

#include "kivocore/mzIStringService.h"
#include "kivocore/mzIUnknown.h"

/// One compiled resource tree, in the resource compiler's format version 1 (big-endian): the
/// tree table (14-byte nodes: name offset u32, flags u16 (2 = folder), then for a folder the
/// child count u32 and the first child's index u32, for a file country u16, language u16 and
/// the data offset u32; node 0 is the root folder, a folder's children follow each other in
/// the order of their name hashes), the name table (per name: length in UTF-16 units u16, hash
/// u32, the UTF-16 units) and the data table (per file: length in bytes u32, the bytes). The
/// record and its tables are constant and outlive their registration.
struct mzComResourceRecordS {
    const uint8_t* tree;
    const uint8_t* names;
    const uint8_t* data;
    const void* reserved; // 0
};

/// The resource registry, identity "mzIResourceRegistry", asked for on the engine.
struct mzIResourceRegistry : mzIUnknown {
    /// Makes the tree's files known; registering a tree again counts as a new registration.
    virtual uint32_t registerResource(const mzComResourceRecordS* record) = 0;
    /// Withdraws the tree.
    virtual uint32_t withdrawResource(const mzComResourceRecordS* record) = 0;

protected:
    ~mzIResourceRegistry() = default;
};

/// The translation registry, identity "mzITranslationRegistry", asked for on the engine.
struct mzITranslationRegistry : mzIUnknown {
    /// Makes the translation domain (a text of the string service) known.
    virtual uint32_t registerDomain(mzStringHandle domain) = 0;

protected:
    ~mzITranslationRegistry() = default;
};
