// The resource and translator observers: at each server start they hand their tree or domain
// to the engine's registries, and the module's observers of its two translation domains.

#include "runtime/com/mzComAutoResource.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComStringC.h"

namespace {

// The engine's registry of interface I, or an empty pointer when there is no engine or it
// has no such registry.
template <class I> mzComPtrT<I> engineRegistry() {
    mzComPtrT<mzIUnknown> engine;
    if (mzComGetEngineRemote(engine) != 0) {
        return {};
    }
    return mzComPtrT<I>(engine);
}

} // namespace

mzComAutoResource::mzComAutoResource(const mzComResourceRecordS* record)
    : mzComServerStateEventC(kPriority), m_record(record) {
    notifyIfRunning();
}

uint32_t mzComAutoResource::serverInit() {
    if (const mzComPtrT<mzIResourceRegistry> registry = engineRegistry<mzIResourceRegistry>();
        registry.isValid()) {
        (void)registry->registerResource(m_record); // the registry's answer is not examined
    }
    return 0;
}

uint32_t mzComAutoResource::serverDone() {
    if (const mzComPtrT<mzIResourceRegistry> registry = engineRegistry<mzIResourceRegistry>();
        registry.isValid()) {
        (void)registry->withdrawResource(m_record);
    }
    return 0;
}

mzComAutoTranslator::mzComAutoTranslator(const char* domain)
    : mzComServerStateEventC(kPriority), m_domain(domain) {
    notifyIfRunning();
}

uint32_t mzComAutoTranslator::serverInit() {
    if (const mzComPtrT<mzITranslationRegistry> registry = engineRegistry<mzITranslationRegistry>();
        registry.isValid()) {
        const mzComStringC domain(m_domain);
        (void)registry->registerDomain(domain.handle());
    }
    return 0;
}

uint32_t mzComAutoTranslator::serverDone() {
    return 0;
}

const mzIIDS& resourceRegistryIID() {
    return mzIIDSOf<mzIResourceRegistry>();
}

const mzIIDS& translationRegistryIID() {
    return mzIIDSOf<mzITranslationRegistry>();
}

uint32_t queryResourceRegistry(mzIUnknown* object, mzComCellS& out) {
    return object != nullptr ? object->QueryInterface(resourceRegistryIID(), out) : 1;
}

uint32_t queryTranslationRegistry(mzIUnknown* object, mzComCellS& out) {
    return object != nullptr ? object->QueryInterface(translationRegistryIID(), out) : 1;
}

// Each tree is made before its observer, so it outlives it; both go when the module does.
mzComAutoResource& rurEvoZuridoResource() {
    static const std::unique_ptr<mzComResourceTreeC> tree =
        makeTranslationTree(kSystemTranslationDomain);
    static mzComAutoResource instance(tree->record());
    return instance;
}

mzComAutoTranslator& rurEvoZuridoTranslator() {
    static mzComAutoTranslator instance(kSystemTranslationDomain);
    return instance;
}

mzComAutoResource& vormnxResource() {
    static const std::unique_ptr<mzComResourceTreeC> tree =
        makeTranslationTree(kModuleTranslationDomain);
    static mzComAutoResource instance(tree->record());
    return instance;
}

mzComAutoTranslator& vormnxTranslator() {
    static mzComAutoTranslator instance(kModuleTranslationDomain);
    return instance;
}
