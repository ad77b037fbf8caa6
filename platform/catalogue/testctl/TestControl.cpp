// The catalogue's test controls beside install and reset: scripting by label or class,
// options, contexts, and calls by name through the core library's handles.

#include "kivocat/TestControl.h"

#include "internal/catalogueState.h"
#include "internal/coreBridge.h"
#include "internal/exchangeService.h"
#include "internal/menuService.h"
#include "internal/metaObjects.h"
#include "internal/placeManager.h"
#include "internal/services.h"
#include "internal/treeApi.h"
#include "kivocat/Journal.h"

namespace kivocat::testctl {

using internal::lock;
using internal::rule;

void answer(std::u16string_view owner, std::u16string_view member, variantC v) {
    std::lock_guard guard(lock());
    rule(owner, member).m_answer = std::move(v);
}

void answerSequence(std::u16string_view owner, std::u16string_view member,
                    std::vector<variantC> vs) {
    std::lock_guard guard(lock());
    internal::ruleS& r = rule(owner, member);
    r.m_sequence = std::move(vs);
    r.m_next = 0;
}

void answerWith(std::u16string_view owner, std::u16string_view member, handlerT h) {
    std::lock_guard guard(lock());
    rule(owner, member).m_handler = std::move(h);
}

void failNext(std::u16string_view owner, std::u16string_view member, errorS e, int times) {
    std::lock_guard guard(lock());
    internal::ruleS& r = rule(owner, member);
    r.m_failure = std::move(e);
    r.m_failures = times;
}

errorS injected(std::u16string_view member) {
    return {1, u"catalogue", u"injected failure in '" + std::u16string(member) + u"'"};
}

void setOption(std::u16string_view application, std::u16string_view section,
               std::u16string_view key, variantC value) {
    std::lock_guard guard(lock());
    std::string error;
    if (internal::iniFileC* store = internal::optionStore(application, &error)) {
        store->set(section, key, std::move(value));
    }
}

void removeOption(std::u16string_view application, std::u16string_view section,
                  std::u16string_view key) {
    std::lock_guard guard(lock());
    std::string error;
    if (internal::iniFileC* store = internal::optionStore(application, &error)) {
        (void)store->remove(section, key);
    }
}

std::string loadOptions(std::u16string_view application, const std::filesystem::path& path) {
    return internal::loadOptionStore(application, path);
}

std::vector<std::string> optionReads() {
    std::vector<std::string> reads;
    for (const journalEntryS& entry : journal().entries()) {
        if (!entry.note && sameName(entry.member, u"GetGlobalOption")) {
            reads.push_back(journalC::render(entry));
        }
    }
    return reads;
}

std::string loadMenu(const std::filesystem::path& path) {
    std::lock_guard guard(lock());
    internal::menuDefinitionC menu;
    std::string error;
    if (!internal::menuDefinitionC::load(path, &menu, &error)) {
        return error;
    }
    internal::menuState().m_menu = std::move(menu);
    return {};
}

void setEntryProperty(int32_t key, std::u16string_view name, variantC value) {
    std::lock_guard guard(lock());
    if (internal::menuEntryS* entry = internal::menuState().m_menu.entry(key)) {
        entry->properties[foldName(name)] = std::move(value);
        entry->missing.erase(foldName(name));
    }
}

void onExecuteMenu(int32_t key, handlerT handler) {
    std::lock_guard guard(lock());
    internal::menuState().m_handlers[key] = std::move(handler);
}

std::vector<int32_t> executed() {
    std::lock_guard guard(lock());
    return internal::menuState().m_executed;
}

std::vector<std::pair<int32_t, std::u16string>> tested() {
    std::lock_guard guard(lock());
    return internal::menuState().m_tested;
}

void onHook(std::u16string code, hookHandlerT handler) {
    std::lock_guard guard(lock());
    internal::hookState().m_handlers[std::move(code)] = std::move(handler);
}

void failHook(std::u16string code, errorS error) {
    std::lock_guard guard(lock());
    internal::hookState().m_failures[std::move(code)] = std::move(error);
}

std::vector<hookRunS> hooksRun() {
    std::lock_guard guard(lock());
    return internal::hookState().m_runs;
}

uint64_t metaNode(const variantC& metaObject) {
    return internal::metaNodeOf(metaObject.object());
}

uint64_t treeFromText(const std::u16string& text) {
    std::string error;
    IMetaTreeApi* api = internal::treeApi(&error);
    if (api == nullptr) {
        return 0;
    }
    mzStringHandle handle = internal::makeText(text);
    metaTreePtrT root = 0;
    (void)api->parseText(handle, &root);
    internal::freeText(&handle);
    return root;
}

std::u16string treeText(uint64_t node) {
    std::string error;
    IMetaTreeApi* api = internal::treeApi(&error);
    mzStringHandle text = 0;
    if (api == nullptr || api->writeText(node, 0, 0, &text) != 0) {
        return {};
    }
    std::u16string units = internal::readText(text);
    internal::freeText(&text);
    return units;
}

void releaseTree(uint64_t node) {
    std::string error;
    if (IMetaTreeApi* api = internal::treeApi(&error)) {
        (void)api->releaseNode(node);
    }
}

std::vector<contextInfoS> contexts() {
    std::lock_guard guard(lock());
    return internal::contextRecords();
}

void forgetFinishedContexts() {
    std::lock_guard guard(lock());
    internal::forgetFinishedContexts();
}

std::string assertBalanced() {
    std::string report;
    for (const contextInfoS& context : contexts()) {
        if (context.depth != 0) {
            report += toUtf8(context.label) + " is still active (depth " +
                      std::to_string(context.depth) + "); ";
        }
        if (context.unbalanced != 0) {
            report += toUtf8(context.label) + " had " + std::to_string(context.unbalanced) +
                      " unbalanced Deactivate; ";
        }
    }
    return report + internal::placeBalanceReport();
}

namespace {

lookupS asDispatch(uint32_t status, mzComCellS& made) {
    lookupS found{status, {}};
    if (status == 0 && made.pointer != nullptr) {
        found.object = variantC(made.pointer);
    }
    if (made.pointer != nullptr) {
        made.pointer->Release();
    }
    return found;
}

} // namespace

lookupS getObject(std::string_view name) {
    mzComCellS engine;
    if (!internal::engine(engine)) {
        return {};
    }
    mzComCellS table;
    mzComCellS made;
    uint32_t status = 1;
    if (engine.pointer->QueryInterface(mzIIDS("mzIComEngineROT"), table) == 0) {
        status = static_cast<mzIComEngineROT*>(table.pointer)
                     ->getRunningObject(mzIIDS(std::string(name).c_str()), mzIIDS("mzIDispatch"), 0,
                                        made);
        table.pointer->Release();
    }
    engine.pointer->Release();
    return asDispatch(status, made);
}

lookupS createObject(std::string_view className) {
    variantC made;
    std::u16string why;
    if (!internal::createThroughEngine(fromUtf8(className), &made, &why)) {
        return {};
    }
    return {0, std::move(made)};
}

callResultS invoke(const variantC& object, std::u16string_view member, uint32_t flags,
                   const std::vector<variantC>& args) {
    callResultS answer;
    if (object.object() == nullptr) {
        answer.error = errorS{1, u"testctl", u"not an object called by name"};
        return answer;
    }
    answer.status =
        internal::invokeObject(object.object(), member, flags, args, &answer.result, &answer.error);
    return answer;
}

callResultS call(const variantC& object, std::u16string_view member,
                 const std::vector<variantC>& args) {
    return invoke(object, member, kDispatchMethod, args);
}

callResultS get(const variantC& object, std::u16string_view member,
                const std::vector<variantC>& args) {
    return invoke(object, member, kDispatchPropertyGet, args);
}

callResultS put(const variantC& object, std::u16string_view member, const variantC& value) {
    return invoke(object, member, kDispatchPropertyPut, {value});
}

int liveCount() {
    return scriptObjectC::liveCount();
}

} // namespace kivocat::testctl
