// The model-class registry: families, factories, tag maps, the counted prototype leases and
// the family index caches (see metaObjectInterfaceHlpGlbC.h).

#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

// The bounds of the section that gathers the registration rows, made by the linker for the
// module being linked; weak, so that a module without rows links and has none.
extern "C" {
extern const metaObjectClassRowS* const __start_vormnx_model_class_rows[]
    __attribute__((weak, visibility("hidden")));
extern const metaObjectClassRowS* const __stop_vormnx_model_class_rows[]
    __attribute__((weak, visibility("hidden")));
}

namespace {

void deleteHelpers(std::vector<metaObjectInterfaceHlpC*>& helpers) {
    for (metaObjectInterfaceHlpC* helper : helpers) {
        delete helper;
    }
    helpers.clear();
}

} // namespace

metaObjectInterfaceHlpGlbC::metaObjectInterfaceHlpGlbC()
    : mzComServerStateEventC(kObserverPriority) {}

metaObjectInterfaceHlpGlbC::~metaObjectInterfaceHlpGlbC() {
    spinRWLockGuardC exclusive(&m_lock, spinRWLockModeE::Exclusive);
    for (familyS& family : m_families) {
        for (auto& [tag, helper] : family.m_helpersByTag) {
            delete helper;
        }
        family.m_helpersByTag.clear();
    }
    // Nothing can still use a prototype once the registry itself goes away.
    deleteHelpers(m_retired);
    m_mapsBuilt = false;
}

uint32_t metaObjectInterfaceHlpGlbC::serverInit() {
    return 0;
}

uint32_t metaObjectInterfaceHlpGlbC::serverDone() {
    clearTagMaps();
    return 0;
}

int32_t metaObjectInterfaceHlpGlbC::findFamilyIndex(const char* familyName) {
    const std::string name = familyName != nullptr ? familyName : "";
    spinRWLockGuardC exclusive(&m_lock, spinRWLockModeE::Exclusive);
    for (size_t i = 0; i < m_familyNames.size(); ++i) {
        if (m_familyNames[i] == name) {
            return static_cast<int32_t>(i);
        }
    }
    m_familyNames.push_back(name);
    m_families.emplace_back();
    return static_cast<int32_t>(m_familyNames.size() - 1);
}

bool metaObjectInterfaceHlpGlbC::registerInterfaceHelper(int32_t familyIndex,
                                                         metaObjectInterfaceFactoryT factory) {
    spinRWLockGuardC exclusive(&m_lock, spinRWLockModeE::Exclusive);
    if (!isFamily(familyIndex) || factory == nullptr) {
        return false;
    }
    m_families[static_cast<size_t>(familyIndex)].m_factories.push_back(factory);
    return true;
}

size_t metaObjectInterfaceHlpGlbC::registerRows(const metaObjectClassRowS* const* begin,
                                                const metaObjectClassRowS* const* end) {
    if (begin == nullptr || end == nullptr) {
        return 0;
    }
    std::vector<const metaObjectClassRowS*> rows;
    for (const metaObjectClassRowS* const* entry = begin; entry < end; ++entry) {
        rows.push_back(*entry);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
        const int byFamily = std::strcmp(a->m_family, b->m_family);
        return byFamily != 0 ? byFamily < 0 : std::strcmp(a->m_keyword, b->m_keyword) < 0;
    });
    size_t registered = 0;
    for (const metaObjectClassRowS* row : rows) {
        registered += registerInterfaceHelper(findFamilyIndex(row->m_family), row->m_factory);
    }
    return registered;
}

metaObjectInterfaceHlpGlbC* metaObjectInterfaceHlpGlbC::makeSingletonInstance() {
    auto registry = std::make_unique<metaObjectInterfaceHlpGlbC>();
    (void)registry->registerRows(metaObjectClassRowsBegin(), metaObjectClassRowsEnd());
    return registry.release();
}

void metaObjectInterfaceHlpGlbC::buildTagMaps() {
    spinRWLockGuardC exclusive(&m_lock, spinRWLockModeE::Exclusive);
    if (m_mapsBuilt) {
        return;
    }
    for (familyS& family : m_families) {
        for (metaObjectInterfaceFactoryT factory : family.m_factories) {
            metaObjectInterfaceHlpC* helper = factory();
            if (helper == nullptr) {
                continue;
            }
            auto [entry, isNew] = family.m_helpersByTag.try_emplace(helper->keyword(), helper);
            if (!isNew) {
                // The later registration wins; the helper it replaces was made by this build,
                // so no thread holds a prototype of it yet.
                delete entry->second;
                entry->second = helper;
            }
        }
    }
    m_mapsBuilt = true;
}

metaObjectC* metaObjectInterfaceHlpGlbC::findInterfaceHelper(int32_t familyIndex,
                                                             const mzComStringC& tag) {
    return lookUp(familyIndex, tag, false);
}

metaObjectC* metaObjectInterfaceHlpGlbC::lookUp(int32_t familyIndex, const mzComStringC& tag,
                                                bool countUse) {
    for (;;) {
        spinRWLockGuardC shared(&m_lock, spinRWLockModeE::Shared);
        if (!m_mapsBuilt) {
            shared.release();
            buildTagMaps();
            // A stop may clear the maps again before the shared lock is back: then build again.
            continue;
        }
        if (!isFamily(familyIndex)) {
            return nullptr;
        }
        const familyS& family = m_families[static_cast<size_t>(familyIndex)];
        const auto entry = family.m_helpersByTag.find(tag);
        if (entry == family.m_helpersByTag.end()) {
            return nullptr;
        }
        metaObjectC* prototype = entry->second->prototype();
        if (countUse && prototype != nullptr) {
            // Counted before the shared lock goes: a stop cannot delete the helper in between.
            m_inUse.fetch_add(1);
        }
        return prototype;
    }
}

void metaObjectInterfaceHlpGlbC::clearTagMaps() {
    spinRWLockGuardC exclusive(&m_lock, spinRWLockModeE::Exclusive);
    if (!m_mapsBuilt) {
        return;
    }
    m_mapsBuilt = false;
    for (familyS& family : m_families) {
        for (auto& [tag, helper] : family.m_helpersByTag) {
            m_retired.push_back(helper);
        }
        family.m_helpersByTag.clear();
    }
    // The flag goes up before the count is read, and endUse lowers the count before it reads
    // the flag: of a stop and the end of the last use, at least one sees the other.
    m_hasRetired.store(true);
    deleteRetiredIfUnused();
}

void metaObjectInterfaceHlpGlbC::endUse() {
    if (m_inUse.fetch_sub(1) != 1 || !m_hasRetired.load()) {
        return;
    }
    spinRWLockGuardC exclusive(&m_lock, spinRWLockModeE::Exclusive);
    deleteRetiredIfUnused();
}

void metaObjectInterfaceHlpGlbC::deleteRetiredIfUnused() {
    if (m_inUse.load() != 0 || m_retired.empty()) {
        return;
    }
    deleteHelpers(m_retired);
    m_hasRetired.store(false);
}

bool metaObjectInterfaceHlpGlbC::isFamily(int32_t familyIndex) const {
    return familyIndex >= 0 && static_cast<size_t>(familyIndex) < m_families.size();
}

int32_t metaObjectInterfaceHlpGlbC::familyCount() const {
    spinRWLockGuardC shared(&m_lock, spinRWLockModeE::Shared);
    return static_cast<int32_t>(m_families.size());
}

std::string metaObjectInterfaceHlpGlbC::familyName(int32_t familyIndex) const {
    spinRWLockGuardC shared(&m_lock, spinRWLockModeE::Shared);
    return isFamily(familyIndex) ? m_familyNames[static_cast<size_t>(familyIndex)] : std::string();
}

std::vector<metaObjectInterfaceFactoryT>
metaObjectInterfaceHlpGlbC::factoriesOf(int32_t familyIndex) const {
    spinRWLockGuardC shared(&m_lock, spinRWLockModeE::Shared);
    if (!isFamily(familyIndex)) {
        return {};
    }
    return m_families[static_cast<size_t>(familyIndex)].m_factories;
}

bool metaObjectInterfaceHlpGlbC::mapsBuilt() const {
    spinRWLockGuardC shared(&m_lock, spinRWLockModeE::Shared);
    return m_mapsBuilt;
}

int32_t metaObjectInterfaceHlpGlbC::prototypesInUse() const {
    return m_inUse.load();
}

size_t metaObjectInterfaceHlpGlbC::retiredHelperCount() const {
    spinRWLockGuardC shared(&m_lock, spinRWLockModeE::Shared);
    return m_retired.size();
}

namespace {

// The two bounds are one array to the linker but two objects to the compiler, which may assume
// that a walk from one never reaches the other; the address is passed through an empty asm so
// that it knows nothing of where the pointer came from.
const metaObjectClassRowS* const* opaque(const metaObjectClassRowS* const* entry) {
    __asm__("" : "+r"(entry));
    return entry;
}

} // namespace

const metaObjectClassRowS* const* metaObjectClassRowsBegin() {
    return opaque(__start_vormnx_model_class_rows);
}

const metaObjectClassRowS* const* metaObjectClassRowsEnd() {
    return opaque(__stop_vormnx_model_class_rows);
}

int32_t metaObjectFamilyIndex(std::atomic<int32_t>& cache, const char* familyName) {
    const int32_t cached = cache.load(std::memory_order_relaxed);
    if (cached != -1) {
        return cached;
    }
    const int32_t index = metaObjectInterfaceHlpGlbC::instance()->findFamilyIndex(familyName);
    cache.store(index, std::memory_order_relaxed);
    return index;
}

metaObjectPrototypeLeaseC::metaObjectPrototypeLeaseC(int32_t familyIndex, const mzComStringC& tag)
    : metaObjectPrototypeLeaseC(*metaObjectInterfaceHlpGlbC::instance(), familyIndex, tag) {}

metaObjectPrototypeLeaseC::metaObjectPrototypeLeaseC(metaObjectInterfaceHlpGlbC& registry,
                                                     int32_t familyIndex, const mzComStringC& tag)
    : m_prototype(registry.lookUp(familyIndex, tag, true)) {
    if (m_prototype != nullptr) {
        m_registry = &registry;
    }
}

metaObjectPrototypeLeaseC::metaObjectPrototypeLeaseC(metaObjectPrototypeLeaseC&& other) noexcept
    : m_registry(std::exchange(other.m_registry, nullptr)),
      m_prototype(std::exchange(other.m_prototype, nullptr)) {}

metaObjectPrototypeLeaseC&
metaObjectPrototypeLeaseC::operator=(metaObjectPrototypeLeaseC&& other) noexcept {
    if (&other != this) {
        release();
        m_registry = std::exchange(other.m_registry, nullptr);
        m_prototype = std::exchange(other.m_prototype, nullptr);
    }
    return *this;
}

void metaObjectPrototypeLeaseC::release() {
    if (m_registry == nullptr) {
        return;
    }
    m_prototype = nullptr;
    std::exchange(m_registry, nullptr)->endUse();
}
