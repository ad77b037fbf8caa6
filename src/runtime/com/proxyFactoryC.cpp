// The proxy factory: its maps of class records, the class factory the remoting engine creates
// aliased classes through (with single instances), the class listing for the engine's class
// registrar, and its registration with the engine while the server runs.

#include "runtime/com/proxyFactoryC.h"

#include "runtime/com/mzComBaseC.h"
#include "runtime/com/mzComDefaultClassFactory.h"
#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComServerStateEventC.h"
#include "runtime/com/proxyObjectC.h"

#include "runtime/base/spinRWLock.h"

#include "kivocore/mzIClassFactory.h"

#include <atomic>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kFactoryPriority = 100;

std::u16string widened(const char* text) {
    std::u16string units;
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    }
    return units;
}

// The key of an alias: the text lower-cased by the string service.
std::u16string aliasKey(const mzComStringC& alias) {
    return alias.toLower().toStdWString();
}

std::u16string aliasKey(const char* alias) {
    return aliasKey(mzComStringC(alias));
}

} // namespace

/// The factory's state and its class-factory face. It counts its own references and holds one
/// on itself from construction until the holder goes; the engine holds another while the class
/// factory is registered. m_lock guards the maps; the change counter is atomic.
class proxyFactoryCPrivate final
    : public defMZCOMWrapperNewT<proxyFactoryCPrivate, mzIClassFactory>,
      public mzComServerStateEventC {
public:
    proxyFactoryCPrivate() : mzComServerStateEventC(kFactoryPriority) { AddRef(); }

    uint32_t createInstance(mzIUnknown* outer, const mzIIDS& className, mzComCellS& out) override;
    uint32_t enumerateClasses(mzIClassRegistrar* registrar, int32_t* changeCounter) override;
    uint32_t serverInit() override;
    uint32_t serverDone() override;

    /// Revokes a registration still held and lets go of the own reference.
    void shutDown();
    /// Revokes a registration still held and forgets the engine's change counter.
    void revoke();

    void registerLocked(const proxyClassInfo* record);
    const proxyClassInfo* byAlias(const std::u16string& key) const;
    const proxyClassInfo* byName(const std::u16string& name) const;

    mutable spinRWLock m_lock;
    int32_t m_cookie = 0;
    bool m_registered = false;
    std::atomic<int32_t*> m_changeCounter{nullptr};
    std::map<std::u16string, const proxyClassInfo*> m_classesByName;
    std::map<std::u16string, const proxyClassInfo*> m_classesByAlias;
    std::map<std::u16string, mzComPtrT<mzIDispatch>> m_singleInstances;
    std::map<std::u16string, std::set<std::u16string>> m_ancestors;

private:
    friend defMZCOMWrapperNewT<proxyFactoryCPrivate, mzIClassFactory>;
    ~proxyFactoryCPrivate() override = default;

    uint32_t createSingle(const std::u16string& key, proxyCreatorFn creator, mzComCellS& out);
};

// ---- registration and lookups ------------------------------------------------------------------

void proxyFactoryCPrivate::registerLocked(const proxyClassInfo* record) {
    if (int32_t* counter = m_changeCounter.load()) {
        std::atomic_ref<int32_t>(*counter).fetch_add(1);
    }
    const std::u16string name = widened(record->m_className);
    if (record->m_alias != nullptr) {
        m_classesByAlias[aliasKey(record->m_alias)] = record;
    }
    m_classesByName[name] = record;
    for (const proxyClassInfo* const* parent = record->m_parents;
         parent != nullptr && *parent != nullptr; ++parent) {
        const std::u16string parentName = widened((*parent)->m_className);
        m_ancestors[name].insert(parentName);
        registerLocked(*parent);
        const std::set<std::u16string>& inherited = m_ancestors[parentName];
        m_ancestors[name].insert(inherited.begin(), inherited.end());
    }
}

const proxyClassInfo* proxyFactoryCPrivate::byAlias(const std::u16string& key) const {
    const auto hit = m_classesByAlias.find(key);
    return hit != m_classesByAlias.end() ? hit->second : nullptr;
}

const proxyClassInfo* proxyFactoryCPrivate::byName(const std::u16string& name) const {
    const auto hit = m_classesByName.find(name);
    return hit != m_classesByName.end() ? hit->second : nullptr;
}

// ---- the class factory -------------------------------------------------------------------------

uint32_t proxyFactoryCPrivate::createInstance(mzIUnknown* outer, const mzIIDS& className,
                                              mzComCellS& out) {
    if (outer != nullptr || className.length != 0) {
        return 1;
    }
    const std::u16string key = aliasKey(
        mzComStringC(className.name, int32_t(strnlen(className.name, sizeof className.name))));
    const proxyClassInfo* record = nullptr;
    {
        spinRWLockGuardC shared(&m_lock, spinRWLockModeE::Shared);
        record = byAlias(key);
    }
    if (record == nullptr || record->m_creator == nullptr) {
        return 1;
    }
    if ((record->m_flags & kProxySingleInstance) != 0) {
        return createSingle(key, record->m_creator, out);
    }
    const mzComPtrT<mzIDispatch> made(record->m_creator());
    return made.isValid() ? made->QueryInterface(mzComIIDs::mzIUnknown, out) : 1;
}

// One object per alias: a creation that races with another keeps whichever object was stored
// first, and objects are released only after the lock is given back (their destructors may
// come back into the factory). A creator that yields nothing stores nothing: the next
// creation tries again.
uint32_t proxyFactoryCPrivate::createSingle(const std::u16string& key, proxyCreatorFn creator,
                                            mzComCellS& out) {
    mzComPtrT<mzIDispatch> stored;
    {
        spinRWLockGuardC shared(&m_lock, spinRWLockModeE::Shared);
        const auto hit = m_singleInstances.find(key);
        if (hit != m_singleInstances.end()) {
            stored = hit->second;
        }
    }
    if (!stored.isValid()) {
        const mzComPtrT<mzIDispatch> made(creator());
        if (!made.isValid()) {
            return 1;
        }
        spinRWLockGuardC exclusive(&m_lock, spinRWLockModeE::Exclusive);
        const auto [entry, inserted] = m_singleInstances.try_emplace(key, made);
        stored = entry->second;
    }
    return stored->QueryInterface(mzComIIDs::mzIUnknown, out);
}

uint32_t proxyFactoryCPrivate::enumerateClasses(mzIClassRegistrar* registrar,
                                                int32_t* changeCounter) {
    std::map<std::u16string, const proxyClassInfo*> aliases;
    {
        spinRWLockGuardC shared(&m_lock, spinRWLockModeE::Shared);
        m_changeCounter.store(changeCounter);
        aliases = m_classesByAlias;
    }
    if (registrar == nullptr) {
        return 0;
    }
    for (const auto& [alias, record] : aliases) {
        const mzComTextC path = record->m_creator != nullptr
                                    ? modulePathOf(reinterpret_cast<const void*>(record->m_creator))
                                    : mzComTextC();
        const mzIIDS identity(mzComTextToLatin1(alias).c_str());
        (void)registrar->registerClass(this, &identity, path);
    }
    return 0;
}

// ---- server start and stop ---------------------------------------------------------------------

uint32_t proxyFactoryCPrivate::serverInit() {
    int32_t cookie = 0;
    if (registerClassFactory(static_cast<mzIClassFactory*>(this), &cookie) == 0) {
        m_cookie = cookie;
        m_registered = true;
    }
    return 0;
}

uint32_t proxyFactoryCPrivate::serverDone() {
    std::map<std::u16string, mzComPtrT<mzIDispatch>> dropped;
    {
        spinRWLockGuardC exclusive(&m_lock, spinRWLockModeE::Exclusive);
        dropped.swap(m_singleInstances);
    }
    dropped.clear();
    revoke();
    return 0;
}

void proxyFactoryCPrivate::revoke() {
    // The change counter is the engine's: once the factory is out of its registry it is not
    // written any more (the engine may have freed it); a new listing hands it over again.
    m_changeCounter.store(nullptr);
    if (m_registered) {
        m_registered = false;
        // The engine is going away: a revocation it refuses cannot be retried.
        (void)revokeClassFactory(m_cookie);
    }
}

void proxyFactoryCPrivate::shutDown() {
    revoke();
    Release();
}

// ---- the holder --------------------------------------------------------------------------------

proxyFactoryC::proxyFactoryC() : m_private(new proxyFactoryCPrivate) {
    // When the server already runs, the class factory is registered before the first record.
    m_private->notifyIfRunning();
}

proxyFactoryC::~proxyFactoryC() {
    m_private->shutDown();
}

void proxyFactoryC::registerClass(const proxyClassInfo* record) {
    if (record == nullptr) {
        return;
    }
    spinRWLockGuardC exclusive(&m_private->m_lock, spinRWLockModeE::Exclusive);
    m_private->registerLocked(record);
}

const proxyClassInfo* proxyFactoryC::findClass(const mzComStringC& name) const {
    const std::u16string key = aliasKey(name);
    const std::u16string exact = name.toStdWString();
    spinRWLockGuardC shared(&m_private->m_lock, spinRWLockModeE::Shared);
    const proxyClassInfo* record = m_private->byAlias(key);
    return record != nullptr ? record : m_private->byName(exact);
}

const proxyClassInfo* proxyFactoryC::findClassByAlias(const mzComStringC& alias) const {
    const std::u16string key = aliasKey(alias);
    spinRWLockGuardC shared(&m_private->m_lock, spinRWLockModeE::Shared);
    return m_private->byAlias(key);
}

bool proxyFactoryC::classNameOfAlias(const mzComStringC& alias, mzComStringC* out) const {
    const proxyClassInfo* record = findClassByAlias(alias);
    if (record == nullptr) {
        return false;
    }
    if (out != nullptr) {
        *out = mzComStringC(record->m_className);
    }
    return true;
}

bool proxyFactoryC::hasClass(const mzComStringC& name) const {
    return findClass(name) != nullptr;
}

bool proxyFactoryC::canCreate(const mzComStringC& name) const {
    const proxyClassInfo* record = findClass(name);
    return record != nullptr && record->m_creator != nullptr;
}

proxyObjectC* proxyFactoryC::createByName(const mzComStringC& name) const {
    const proxyClassInfo* record = findClass(name);
    return record != nullptr && record->m_creator != nullptr ? record->m_creator() : nullptr;
}

bool proxyFactoryC::isDerivedFrom(const mzComStringC& className,
                                  const mzComStringC& baseName) const {
    const std::u16string name = className.toStdWString();
    const std::u16string base = baseName.toStdWString();
    spinRWLockGuardC shared(&m_private->m_lock, spinRWLockModeE::Shared);
    const auto hit = m_private->m_ancestors.find(name);
    return hit != m_private->m_ancestors.end() && hit->second.count(base) != 0;
}

void proxyFactoryC::forEachClass(proxyClassVisitorC& visitor) const {
    std::vector<const proxyClassInfo*> records;
    {
        spinRWLockGuardC shared(&m_private->m_lock, spinRWLockModeE::Shared);
        for (const auto& [name, record] : m_private->m_classesByName) {
            records.push_back(record);
        }
    }
    for (const proxyClassInfo* record : records) {
        visitor.visitClass(record);
    }
}
