// The engine's resource and translation registries. This library reads nothing out of the
// registered trees: translations come from its own catalogue (kivoTranslations.cpp); the
// registries only record what was made known, for the test controls.

#include "internal/kivoRegistries.h"

#include "internal/kivoStringService.h"
#include "kivocore/kivoTestControls.h"

#include <map>
#include <mutex>
#include <string>

namespace {

// Counts registrations of resource records and translation domains under one lock. Resources are
// keyed by the address of their record, which is never followed, and domains by a copy of their
// text. Entries are not erased, so the counts of a withdrawn resource can still be read.
struct registriesS {
    std::mutex lock; // guards both maps
    std::map<const void*, kivoResourceStatsS> resources;
    std::map<std::u16string, uint32_t> domains;
};

registriesS& registries() {
    static auto* const instance = new registriesS;
    return *instance;
}

} // namespace

uint32_t kivoResourceRegistryC::registerResource(const mzComResourceRecordS* record) {
    if (record == nullptr) {
        return 1;
    }
    std::lock_guard guard(registries().lock);
    // A first registration creates the entry with zero counts. Registering twice and withdrawing
    // once gives 2 registrations, 1 withdrawal and registered false, as the flag does not count.
    kivoResourceStatsS& stats = registries().resources[record];
    ++stats.registrations;
    stats.registered = true;
    return 0;
}

uint32_t kivoResourceRegistryC::withdrawResource(const mzComResourceRecordS* record) {
    std::lock_guard guard(registries().lock);
    const auto it = registries().resources.find(record);
    // A second withdrawal in a row answers 1 and is not counted.
    if (it == registries().resources.end() || !it->second.registered) {
        return 1;
    }
    ++it->second.withdrawals;
    it->second.registered = false;
    return 0;
}

uint32_t kivoTranslationRegistryC::registerDomain(mzStringHandle domain) {
    std::u16string name;
    // An unreadable or empty name is refused before the lock is taken.
    if (!kivoReadText(domain, &name) || name.empty()) {
        return 1;
    }
    std::lock_guard guard(registries().lock);
    ++registries().domains[name];
    return 0;
}

extern "C" __attribute__((visibility("default"))) void
kivoTestResourceStats(const void* record, kivoResourceStatsS* out) {
    if (out == nullptr) {
        return;
    }
    std::lock_guard guard(registries().lock);
    // An unknown record yields all-zero statistics, not an error.
    const auto it = registries().resources.find(record);
    *out = it != registries().resources.end() ? it->second : kivoResourceStatsS{};
}

extern "C" __attribute__((visibility("default"))) uint32_t
kivoTestDomainRegistrations(const char16_t* domain) {
    if (domain == nullptr) {
        return 0;
    }
    std::lock_guard guard(registries().lock);
    const auto it = registries().domains.find(domain);
    return it != registries().domains.end() ? it->second : 0;
}
