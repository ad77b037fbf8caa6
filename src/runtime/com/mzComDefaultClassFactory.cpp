// The default class factory's registries and its two factory operations.
#include "runtime/com/mzComDefaultClassFactory.h"

#include "runtime/base/modulesGlobal.h"
#include "runtime/base/mzCriticalSectionC.h"

#include <cstring>
#include <map>

/// The factory's registries, ordered by class identity (names ignoring case).
class mzComDefaultClassFactoryPrivate {
public:
    explicit mzComDefaultClassFactoryPrivate(mzComDefaultClassFactory* owner) : m_owner(owner) {}
    // The body runs before the members are destroyed, so the lock is deleted first and the
    // registered objects' references are released afterwards, without it.
    ~mzComDefaultClassFactoryPrivate() { criticalSectionDelete(&m_lock); }
    mzComDefaultClassFactoryPrivate(const mzComDefaultClassFactoryPrivate&) = delete;
    mzComDefaultClassFactoryPrivate& operator=(const mzComDefaultClassFactoryPrivate&) = delete;

    mzComDefaultClassFactory* m_owner;
    std::map<mzIIDS, mzComPtrT<mzIUnknown>> m_objects;  // guarded by m_lock
    std::map<mzIIDS, mzComCreatorFunctionT> m_creators; // guarded by m_lock
    mzCriticalSectionC m_lock{};
};

mzComDefaultClassFactory::mzComDefaultClassFactory()
    : m_private(std::make_unique<mzComDefaultClassFactoryPrivate>(this)) {}

mzComDefaultClassFactory::~mzComDefaultClassFactory() = default;

uint32_t mzComDefaultClassFactory::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    mzComCellReset(out);
    // Answered before the base rule, so an outer object does not get to see this identity. The
    // cast selects the mzIClassFactory part, whose address can differ from that of the mzComBaseC
    // part.
    if (iid == mzIIDSOf<mzIClassFactory>()) {
        mzComCellAssign(out, static_cast<mzIClassFactory*>(this));
        return 0;
    }
    return mzComBaseC::QueryInterface(iid, out);
}

uint32_t mzComDefaultClassFactory::createInstance(mzIUnknown* outer, const mzIIDS& className,
                                                  mzComCellS& out) {
    mzCriticalSectionGuardC guard(&m_private->m_lock);
    const auto object = m_private->m_objects.find(className);
    // A registered object is shared: repeated calls query the same one, and outer plays no part.
    // The query runs under the lock and its code is dropped, so 0 here means that the class was
    // found, not that out was filled.
    if (object != m_private->m_objects.end()) {
        if (object->second.isValid()) {
            (void)object->second->QueryInterface(mzIIDSOf<mzIUnknown>(), out);
        } else {
            // A registered null still counts as a hit, so a creator for the same class is not
            // tried.
            mzComCellReset(out);
        }
        return 0;
    }
    const auto creator = m_private->m_creators.find(className);
    if (creator == m_private->m_creators.end()) {
        return 1;
    }
    // The function pointer is copied while the lock is held, because the map and its iterator must
    // not be touched after the release.
    const mzComCreatorFunctionT create = creator->second;
    // Creators run outside the lock, so that they may use the factory themselves.
    guard.release();
    return create(this, outer, out);
}

uint32_t mzComDefaultClassFactory::enumerateClasses(mzIClassRegistrar* registrar,
                                                    int32_t* /*changeCounter*/) {
    if (registrar == nullptr) {
        return 0;
    }
    // The lock is held for the whole walk, so registrations from other threads wait until the
    // registrar has been told of the last class.
    mzCriticalSectionGuardC guard(&m_private->m_lock);
    for (const auto& [className, creator] : m_private->m_creators) {
        const void* address = nullptr;
        static_assert(sizeof(address) == sizeof(creator), "code addresses are one word");
        // A static_cast cannot turn a function pointer into an object pointer, so the bytes are
        // copied; the assertion above makes sure that the sizes match.
        std::memcpy(&address, &creator, sizeof(address));
        (void)registrar->registerClass(this, &className, modulePathOf(address));
    }
    return 0;
}

void mzComDefaultClassFactory::registerCreator(const mzIIDS& className,
                                               mzComCreatorFunctionT creator) {
    // Lookups run on other threads while a module registers; the lock keeps the map whole.
    mzCriticalSectionGuardC guard(&m_private->m_lock);
    m_private->m_creators.emplace(className, creator);
}

void mzComDefaultClassFactory::registerObject(const mzIIDS& className,
                                              const mzComPtrT<mzIUnknown>& object) {
    mzCriticalSectionGuardC guard(&m_private->m_lock);
    // emplace leaves an existing entry alone, even one holding null, so a registered object cannot
    // be replaced through this call.
    m_private->m_objects.emplace(className, object);
}

mzComTextC modulePathOf(const void* codeAddress) {
    return modulePathOfAddress(codeAddress);
}
