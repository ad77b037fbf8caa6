// "qtrtools.scriptmanager": Modules (get) is the process's module collection, whose Load(source,
// name) adds a module object (answering the integer 1; the source is kept, not run) and whose
// Item(name) answers the module of that name or nothing; Count counts them. The native
// "mzScriptMgrExtI" records each package load and answers 0.

#include "internal/scriptManager.h"

#include "internal/catalogueState.h"
#include "internal/coreBridge.h"
#include "kivocat/Journal.h"

#include <utility>

namespace kivocat::internal {

namespace {

// Keeps script modules and package loads in one process-wide state and offers them to scripts
// through a manager object. Each read of Modules builds a new collection object, but the handlers
// of every collection work on the same shared list, so a module loaded through one is found
// through another. Names are matched with sameName in both Load and Item. The native loadPackage
// only records and journals the request.
objectRefC makeModule(const std::u16string& name, const std::u16string& source) {
    objectRefC module = makeObject(nextLabel(u"scriptmodule[" + name + u"]"));
    module->value(u"Name", variantC(name));
    module->value(u"Source", variantC(source));
    return module;
}

variantC moduleNamed(const std::u16string& name) {
    for (const auto& [known, module] : scriptManagerState().m_modules) {
        if (sameName(known, name)) {
            return variantC(module);
        }
    }
    return {};
}

objectRefC makeModules() {
    objectRefC modules = makeObject(nextLabel(u"scriptmodules"));
    modules->method(
        u"Load",
        [](callS& c) {
            const std::u16string source = c.textArg(0);
            const std::u16string name = c.textArg(1);
            auto& list = scriptManagerState().m_modules;
            // A known name gets a new module object in its old slot, so the order and Count stay
            // as they were: after loading a, b and a again the list still holds two entries. The
            // key keeps its first spelling, while the new module's Name takes the latest one.
            for (auto& [known, module] : list) {
                if (sameName(known, name)) {
                    module = makeModule(name, source);
                    return variantC(int32_t(1));
                }
            }
            list.emplace_back(name, makeModule(name, source));
            return variantC(int32_t(1));
        },
        2);
    // One handler serves both registrations, so Item(name) answers the same whether the caller
    // invokes it as a method or reads it as a property.
    const handlerT item = [](callS& c) { return moduleNamed(c.textArg(0)); };
    modules->method(u"Item", item, 1);
    modules->getter(u"Item", item, 1);
    modules->getter(
        u"Count", [](callS&) { return variantC(int32_t(scriptManagerState().m_modules.size())); },
        0);
    return modules;
}

// Both bases declare the reference counting, so AddRef and Release forward to scriptObjectC and
// the object has a single count whichever interface a caller holds.
class scriptManagerC final : public scriptObjectC, private mzScriptMgrExtI {
public:
    scriptManagerC() : scriptObjectC(nextLabel(u"qtrtools.scriptmanager")) {
        getter(
            u"Modules", [](callS&) { return variantC(makeModules()); }, 0);
    }

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        return queryWithExtra(iid, out, "mzScriptMgrExtI", static_cast<mzScriptMgrExtI*>(this));
    }
    uint32_t AddRef() override { return scriptObjectC::AddRef(); }
    uint32_t Release() override { return scriptObjectC::Release(); }
    uint32_t loadPackage(int32_t flag, const mzComStringC& package, const mzComStringC& options,
                         mzComCellS& first, mzComCellS& second) override {
        std::lock_guard guard(lock());
        packageLoadS load{flag, readText(*mzHandleCellOf(package)),
                          readText(*mzHandleCellOf(options))};
        // The entry has to be rendered before the push_back below, which moves the two texts out
        // of load.
        journal().add({0,
                       label(),
                       u"loadPackage",
                       0,
                       {variantC(flag).render(), variantC(load.package).render(),
                        variantC(load.options).render()},
                       false,
                       false,
                       variantC(int32_t(0)).render()});
        scriptManagerState().m_packageLoads.push_back(std::move(load));
        // Each cell is emptied before its old interface is released, so it never points at a
        // released object. The caller gets two null cells together with the answer 0.
        for (mzComCellS* cell : {&first, &second}) {
            if (mzIUnknown* old = std::exchange(cell->pointer, nullptr)) {
                old->Release();
            }
        }
        return 0;
    }
};

} // namespace

// The state is created on first use and never deleted, so it can still be reached while other
// static objects are destroyed at exit.
scriptManagerStateS& scriptManagerState() {
    static scriptManagerStateS* const instance = new scriptManagerStateS;
    return *instance;
}

// The old contents move into a local and are destroyed on return, when the shared state is already
// empty. A destructor that reaches the state then finds it empty, not half cleared.
void clearScriptManager() {
    scriptManagerStateS gone;
    std::swap(gone, scriptManagerState());
}

objectRefC makeScriptManager() {
    return objectRefC::adopt(new scriptManagerC);
}

} // namespace kivocat::internal
