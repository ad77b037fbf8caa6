// The remoting engine's resource and translation registries: parts of the engine object that
// record which compiled resource trees and which translation domains the modules made known.
#pragma once

#include "internal/kivoObjectParts.h"
#include "kivocore/mzIResourceRegistry.h"

// The resource registry: counts each record's registrations and withdrawals. Any thread.
class kivoResourceRegistryC final : public kivoPartT<mzIResourceRegistry> {
public:
    using kivoPartT::kivoPartT;

    uint32_t registerResource(const mzComResourceRecordS* record) override;
    uint32_t withdrawResource(const mzComResourceRecordS* record) override;
};

// The translation registry: counts each domain's registrations. Any thread.
class kivoTranslationRegistryC final : public kivoPartT<mzITranslationRegistry> {
public:
    using kivoPartT::kivoPartT;

    uint32_t registerDomain(mzStringHandle domain) override;
};
