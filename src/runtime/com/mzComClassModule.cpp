// The class module's lists and its registrations with the engine at server start and stop.
#include "runtime/com/mzComClassModule.h"

#include "runtime/com/mzComEngine.h"

#include <map>
#include <vector>

namespace {

constexpr int32_t kClassModulePriority = 10000;

} // namespace

/// What a class module registers while the server runs.
class mzComClassModulePrivate {
public:
    explicit mzComClassModulePrivate(mzComClassModule* owner) : m_owner(owner) {}

    mzComClassModule* m_owner;
    std::map<mzIIDS, mzIIDS> m_firstPairs;
    std::map<mzIIDS, mzIIDS> m_secondPairs;
    std::vector<mzComFactoryMakerT> m_factoryMakers;
    std::vector<int32_t> m_cookies; // registrations the engine accepted
};

mzComClassModule::mzComClassModule()
    : mzComServerStateEventC(kClassModulePriority),
      m_private(std::make_unique<mzComClassModulePrivate>(this)) {}

mzComClassModule::~mzComClassModule() = default;

uint32_t mzComClassModule::serverInit() {
    registerClasses();
    for (const mzComFactoryMakerT maker : m_private->m_factoryMakers) {
        mzComPtrT<mzIClassFactory> factory = maker();
        if (!factory.isValid()) {
            continue;
        }
        int32_t cookie = 0;
        if (registerClassFactory(factory.get(), &cookie) == 0) {
            m_private->m_cookies.push_back(cookie);
        }
    }
    // The marshaller's answers are not looked at: a pair it refuses stays unregistered.
    for (const auto& [key, value] : m_private->m_firstPairs) {
        (void)marshallerRegisterFirst(&key, &value, m_private->m_owner);
    }
    for (const auto& [key, value] : m_private->m_secondPairs) {
        (void)marshallerRegisterSecond(&key, &value, m_private->m_owner);
    }
    return 0;
}

uint32_t mzComClassModule::serverDone() {
    while (!m_private->m_cookies.empty()) {
        // A revocation the engine refuses cannot be retried: the engine is going away.
        (void)revokeClassFactory(m_private->m_cookies.front());
        m_private->m_cookies.erase(m_private->m_cookies.begin());
    }
    m_private->m_firstPairs.clear();
    m_private->m_secondPairs.clear();
    m_private->m_factoryMakers.clear();
    return 0;
}

void mzComClassModule::addFactoryMaker(mzComFactoryMakerT maker) {
    m_private->m_factoryMakers.push_back(maker);
}

void mzComClassModule::addFirstPair(const mzIIDS& key, const mzIIDS& value) {
    m_private->m_firstPairs.emplace(key, value);
}

void mzComClassModule::addSecondPair(const mzIIDS& key, const mzIIDS& value) {
    m_private->m_secondPairs.emplace(key, value);
}
