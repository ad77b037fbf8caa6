// The catalogue in the remoting engine: install and reset, its server-state list (the start
// walk registers the running objects and the class factory, the stop walk takes them back),
// the class factory, and absences made by tests.

#include "internal/catalogueCommands.h"
#include "internal/catalogueState.h"
#include "internal/coreBridge.h"
#include "internal/exchangeService.h"
#include "internal/exportManager.h"
#include "internal/menuService.h"
#include "internal/periphery.h"
#include "internal/placeManager.h"
#include "internal/scriptManager.h"
#include "internal/services.h"
#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "kivocore/mzIClassFactory.h"

#include <cstdlib>
#include <map>
#include <utility>

namespace kivocat {

namespace {

using internal::inventory;
using internal::lock;

// The cookies of the engine registrations made by the start walk.
struct registrationsS {
    // Holds a cookie just for registrations the engine accepted, so a name found here can be
    // revoked and a name missing here needs no revoking.
    std::map<std::u16string, int32_t> m_running; // by folded name
    int32_t m_factory = 0;
    bool m_registered = false;
};

// Created on first use and not deleted, so the cookies stay reachable for a stop walk that runs
// late, while other static objects are being destroyed.
registrationsS& registrations() {
    static registrationsS* const instance = new registrationsS;
    return *instance;
}

// An id whose length is not zero gives an empty name. That name matches neither interface in
// QueryInterface, and createInstance refuses it.
std::string interfaceNameOf(const mzIIDS& id) {
    if (id.length != 0) {
        return {};
    }
    return std::string(id.name, std::char_traits<char>::length(id.name));
}

// The class factory of the tool classes: one object for the life of the process.
class catalogueFactoryC final : public mzIClassFactory {
public:
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        const std::string name = interfaceNameOf(iid);
        if (name != "mzIUnknown" && name != "mzIClassFactory") {
            return 1;
        }
        // No AddRef goes with this hand-out, because the factory's counts are constants. A pointer
        // already in the cell is released by replaceInCell.
        replaceInCell(out, this);
        return 0;
    }
    // The returned counts are fixed and nothing is tracked: the one factory is not deleted, so
    // callers cannot end its life by releasing it.
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }
    uint32_t createInstance(mzIUnknown* outer, const mzIIDS& className, mzComCellS& out) override {
        if (outer != nullptr) {
            return 1; // the catalogue's objects cannot be aggregated
        }
        const std::u16string name = fromUtf8(interfaceNameOf(className));
        std::lock_guard guard(lock());
        // An absent class stays in m_classes and is refused here, so a test can take a class away
        // and bring it back without rebuilding the table.
        if (name.empty() || internal::isAbsent(name)) {
            return 1;
        }
        for (const auto& [known, maker] : inventory().m_classes) {
            if (!sameName(known, name)) {
                continue;
            }
            objectRefC made = maker();
            mzIUnknown* object = static_cast<mzIDispatch*>(made.get());
            // This reference belongs to the caller's cell. The local reference in made is dropped
            // on return, so without the AddRef the new object would be destroyed before the caller
            // could use it.
            object->AddRef();
            replaceInCell(out, object);
            return 0;
        }
        return 1;
    }
    uint32_t enumerateClasses(mzIClassRegistrar* registrar, int32_t* /*changeCounter*/) override {
        std::lock_guard guard(lock());
        for (const auto& entry : inventory().m_classes) {
            const mzIIDS id(toUtf8(entry.first).c_str());
            (void)registrar->registerClass(this, &id, u"libKivoCatalogue.so");
        }
        return 0;
    }
};

catalogueFactoryC& factory() {
    static catalogueFactoryC* const instance = new catalogueFactoryC;
    return *instance;
}

// Asks the engine for one of its parts. On success the reference sits in holder, and the caller
// must release holder.pointer when done. The engine's own reference is dropped here in both cases.
// A null result means no engine or no such part, and then there is nothing to release.
template <class I> I* enginePart(const char* identity, mzComCellS& holder) {
    mzComCellS engine;
    if (!internal::engine(engine)) {
        return nullptr;
    }
    const uint32_t found = engine.pointer->QueryInterface(mzIIDS(identity), holder);
    engine.pointer->Release();
    return found == 0 ? static_cast<I*>(holder.pointer) : nullptr;
}

void registerRunning(mzIComEngineROT* rot, const std::u16string& name, scriptObjectC* object) {
    int32_t cookie = 0;
    if (rot->addRunningObject(static_cast<mzIDispatch*>(object), mzIIDS(toUtf8(name).c_str()), 0,
                              &cookie) == 0) {
        // The cookie is kept under the folded name so that absent() and present() find it whatever
        // the case of the name they are given.
        registrations().m_running[foldName(name)] = cookie;
    }
}

void revokeRunning(std::u16string_view name) {
    auto& running = registrations().m_running;
    const auto it = running.find(foldName(name));
    if (it == running.end()) {
        // A name without a cookie was not registered or has been revoked already, so revoking
        // twice does no harm.
        return;
    }
    mzComCellS holder;
    if (auto* rot = enginePart<mzIComEngineROT>("mzIComEngineROT", holder)) {
        (void)rot->removeRunningObject(it->second);
        holder.pointer->Release();
    }
    // The cookie is forgotten even when the engine can no longer be reached, so that present() may
    // register the name again later.
    running.erase(it);
}

void registerAll() {
    std::lock_guard guard(lock());
    mzComCellS rotHolder;
    if (auto* rot = enginePart<mzIComEngineROT>("mzIComEngineROT", rotHolder)) {
        for (auto& [name, object] : inventory().m_running) {
            // Names made absent before the walk are left out. Their objects stay in the inventory,
            // where present() finds them.
            if (!internal::isAbsent(name)) {
                registerRunning(rot, name, object.get());
            }
        }
        rotHolder.pointer->Release();
    }
    mzComCellS factories;
    if (auto* table = enginePart<mzIComEngineFactory>("mzIComEngineFactory", factories)) {
        (void)table->registerFactory(mzIIDS("mzIClassFactory"), &factory(), 0,
                                     &registrations().m_factory);
        factories.pointer->Release();
    }
    // Says that the walk has run, not that each registration succeeded. present() relies on it to
    // decide whether a name must be registered at once or can wait for the walk.
    registrations().m_registered = true;
}

void revokeAll() {
    std::lock_guard guard(lock());
    // The names are copied first because revokeRunning erases from the same map, which would
    // invalidate the iterator of a loop running over it.
    std::vector<std::u16string> names;
    for (const auto& entry : registrations().m_running) {
        names.push_back(entry.first);
    }
    for (const std::u16string& name : names) {
        revokeRunning(name);
    }
    mzComCellS factories;
    if (auto* table = enginePart<mzIComEngineFactory>("mzIComEngineFactory", factories)) {
        (void)table->revokeFactory(registrations().m_factory);
        factories.pointer->Release();
    }
    registrations().m_registered = false;
}

void startWalk(mzComServerStateListS& list) {
    if (list.state != 0) {
        return;
    }
    // State goes from 0 (stopped) through 1 (registering) to 2 (started). Setting 1 before
    // registerAll makes a start walk that comes in during the registration return at once instead
    // of registering twice.
    list.state = 1;
    registerAll();
    list.state = 2;
}

void stopWalk(mzComServerStateListS& list) {
    if (list.state == 0) {
        return;
    }
    revokeAll();
    list.state = 0;
}

// The engine is given the address of this list by attach(), so it must stay in place for as long
// as it is attached. It starts in state 0, which startWalk requires.
mzComServerStateListS g_list{0, nullptr, nullptr, &startWalk, &stopWalk};

// An unset variable and an empty one look the same to the callers, and both lead to the next
// default.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The first variable names the folder itself, the second its parent: QUENTAR_SETUP=/opt/q gives
// /opt/q/catalogue. The built-in folder is used when neither is set.
std::filesystem::path defaultFolder() {
    if (const std::string folder = environment("VORMNX_CATALOGUE_DIR"); !folder.empty()) {
        return folder;
    }
    if (const std::string setup = environment("QUENTAR_SETUP"); !setup.empty()) {
        return std::filesystem::path(setup) / "catalogue";
    }
    return VORMNX_CATALOGUE_DEFAULT_DIR;
}

// With QUENTAR=/opt/q the result is /opt/q/bin/x86/64/KivoCore.so.
std::string defaultCorePath() {
    if (const std::string quentar = environment("QUENTAR"); !quentar.empty()) {
        return quentar + "/bin/x86/64/KivoCore.so";
    }
    return VORMNX_CATALOGUE_DEFAULT_CORE;
}

// Builds fresh objects and replaces what the inventory held. The names keep their spelling here,
// so lookups have to go through sameName.
void fillInventory() {
    internal::inventoryS& inv = inventory();
    inv.m_running = {{u"iface.contextservice", internal::makeContextService()},
                     {u"iface.configservice", internal::makeConfigService()},
                     {u"iface.menuservice", internal::makeMenuService()},
                     {u"iface.commservice", internal::makeCommService()},
                     {u"iface.cadassistdlgmgr", internal::makeDialogManager()},
                     {u"iface.xchgservice", internal::makeExchangeService()},
                     {u"iface.metaoptionservice", internal::makeMetaOptionService()},
                     {u"iface.cadobjectfactory", internal::makeObjectFactory()},
                     {u"iface.cadconstantfactory", internal::makeConstantFactory()},
                     {u"iface.cadattributeutils", internal::makeAttributeUtils()},
                     {u"iface.cadexportmanager", internal::makeExportManager()},
                     {u"iface.cadmanager", internal::makeCadManager()},
                     {u"Ledgerion.application", internal::makeLedgerion()},
                     {u"iface.cadcommandmanager", internal::makeCommandManager()}};
    inv.m_classes = internal::toolClasses();
}

// Attaches or detaches the server-state list. False means that the engine could not be reached;
// the outcome of the engine call itself is not reported.
bool attach(bool on) {
    mzComCellS engine;
    if (!internal::engine(engine)) {
        return false;
    }
    auto* e = static_cast<mzIComEngine*>(engine.pointer);
    if (on) {
        e->attachServerStateList(&g_list);
    } else {
        e->detachServerStateList(&g_list);
    }
    engine.pointer->Release();
    return true;
}

} // namespace

namespace testctl {

std::string install(const installS& settings) {
    std::lock_guard guard(lock());
    internal::installationS& installed = internal::installation();
    // A second install without a reset counts as success and ignores the new settings.
    if (installed.m_installed) {
        return {};
    }
    const std::string corePath = settings.corePath.empty() ? defaultCorePath() : settings.corePath;
    if (std::string error = internal::openCore(corePath); !error.empty()) {
        return error;
    }
    // The settings are recorded before the stores and menus are loaded, because the steps below
    // read the application and the folder from here.
    installed.m_folder = settings.folder.empty() ? defaultFolder() : settings.folder;
    installed.m_corePath = corePath;
    installed.m_application = settings.application;
    installed.m_unknownText = settings.unknownText;
    internal::clearOptionStores();
    std::string error;
    if (internal::optionStore(installed.m_application, &error) == nullptr) {
        internal::clearOptionStores();
        return error;
    }
    if (error = internal::loadMenuFiles(installed.m_folder); !error.empty()) {
        internal::clearOptionStores();
        return error;
    }
    // The inventory must be full before the list is attached, since the start walk registers what
    // it finds there.
    fillInventory();
    if (!attach(true)) {
        inventory().m_running.clear();
        inventory().m_classes.clear();
        return "the engine of " + corePath + " is not available";
    }
    // Set last, so an install that failed on the way can simply be called again and reset() does
    // not detach a list that was not attached.
    installed.m_installed = true;
    return {};
}

void reset() {
    std::unique_lock guard(lock());
    // Detaching comes first, while the objects that the engine knows are still held by the
    // inventory.
    if (internal::installation().m_installed) {
        (void)attach(false);
    }
    internal::installation() = {};
    // The objects are let go of outside the lock's first level only by reference counts; the
    // lock is recursive, so their releases may come back in.
    std::vector<std::pair<std::u16string, objectRefC>> running;
    // The local list keeps the objects alive until the last line, so their destructors run after
    // the shared state has been emptied.
    running.swap(inventory().m_running);
    inventory().m_classes.clear();
    inventory().m_absent.clear();
    internal::clearRules();
    internal::clearOptionStores();
    internal::contextRecords().clear();
    internal::clearMenu();
    internal::hookState() = {};
    internal::clearExportManager();
    internal::clearPlaceManager();
    internal::clearCommandLog();
    internal::fileDialogAnswers().clear();
    internal::storedSelections().clear();
    internal::commandObserver() = nullptr;
    internal::clearScriptManager();
    internal::instanceRefAdapter() = variantC();
    internal::resetLabels();
    journal().clear();
    running.clear();
}

bool isRegistered() {
    std::lock_guard guard(lock());
    return registrations().m_registered;
}

// Marks the name for the walk and for createInstance, then takes back a registration that exists
// now. For a tool class the second step finds no cookie and does nothing.
void absent(std::u16string_view name) {
    std::lock_guard guard(lock());
    inventory().m_absent.insert(foldName(name));
    revokeRunning(name);
}

void present(std::u16string_view name) {
    std::lock_guard guard(lock());
    inventory().m_absent.erase(foldName(name));
    // Before the start walk it is enough to lift the mark, as registerAll will register the name.
    // A name that already has a cookie must not be registered a second time, or the first cookie
    // would be lost.
    if (!registrations().m_registered || registrations().m_running.count(foldName(name)) != 0) {
        return;
    }
    mzComCellS holder;
    auto* rot = enginePart<mzIComEngineROT>("mzIComEngineROT", holder);
    if (rot == nullptr) {
        return;
    }
    for (auto& [known, object] : inventory().m_running) {
        if (sameName(known, name)) {
            registerRunning(rot, known, object.get());
        }
    }
    holder.pointer->Release();
}

// Reads the inventory and not the registrations, so names made absent are listed too.
std::vector<std::u16string> runningNames() {
    std::lock_guard guard(lock());
    std::vector<std::u16string> names;
    for (const auto& entry : inventory().m_running) {
        names.push_back(entry.first);
    }
    return names;
}

// The pointer is borrowed: no reference is added, and it is good for as long as the inventory or
// someone else holds the object.
scriptObjectC* runningObject(std::u16string_view name) {
    std::lock_guard guard(lock());
    for (auto& [known, object] : inventory().m_running) {
        if (sameName(known, name)) {
            return object.get();
        }
    }
    return nullptr;
}

variantC makeOptionsProvider(std::u16string_view sectionKey) {
    return variantC(internal::makeOptionsProvider(std::u16string(sectionKey)));
}

} // namespace testctl
} // namespace kivocat
