// The service library KivoMetaApi: the tree service's interface over the tree core, one line
// per operation in the interface's order, its entry point "getIMetaTreeApi" and its test
// controls. Texts and variants cross the interface as handles of the core library's services;
// no exception leaves it.

#include "internal/coreStrings.h"
#include "internal/coreVariants.h"

#include "core/metaTreeCore.h"
#include "core/textCodec.h"

#include "kivocore/kivoServiceObjectT.h"
#include "metatree/IMetaTreeApi.h"
#include "metatree/metaTreeTestControls.h"

#include <filesystem>
#include <string>

// Each operation follows the same path: a method of metaTreeServiceC wraps a call to the metatree
// core in a lambda and hands it to one of a few helpers, which run it, store its answer and turn
// the outcome into a code. The service object adds no data members of its own; trees, stamps and
// the last error are kept behind the core's functions. A caller first obtains the object through
// getIMetaTreeApi, which creates it on first use, and then works through the interface's table.
// The two test controls go straight to the core.
#define METATREE_EXPORT extern "C" __attribute__((visibility("default")))

namespace metatreeApi {

namespace {

// Runs one operation and answers its code: 0, or 1 when it threw (a text that could not be
// read or written, memory exhausted) or when an out-parameter is missing.
template <class Body> uint32_t guarded(Body&& body) noexcept {
    // Whatever can throw has to run inside body. The function is noexcept, so an exception raised
    // outside this try block would end the process instead of becoming code 1. That is why the
    // methods below read their text, path and variant handles within the lambda and not before it.
    try {
        return body();
    } catch (...) {
        // Nothing about the exception is kept here; the caller sees the same 1 whatever was
        // thrown.
        return 1;
    }
}

// An operation with an answer: stores what compute gives in *out.
template <class T, class Compute> uint32_t answer(T* out, Compute&& compute) noexcept {
    // Checked before compute runs, so an operation with effects does nothing when its answer has
    // nowhere to go. With a null cell, detach unlinks nothing and newIntToken makes no node whose
    // handle would be lost.
    if (out == nullptr) {
        return 1;
    }
    // The store happens after compute has returned, so a throw leaves *out as the caller preset
    // it. Any value that compute gives counts as success, 0 and false included.
    return guarded([&] {
        *out = compute();
        return 0u;
    });
}

// An operation that succeeds or not: 0 when done answers true.
template <class Action> uint32_t perform(Action&& done) noexcept {
    // A refusal by the core and an exception both come out as 1; the caller cannot tell them
    // apart.
    return guarded([&] { return done() ? 0u : 1u; });
}

// An operation answering a text: replaces the text in the caller's cell.
template <class Compute> uint32_t answerText(mzStringHandle* cell, Compute&& compute) noexcept {
    return guarded([&] {
        // compute finishes before putText is entered, so a computation that throws leaves the
        // caller's text as it was.
        putText(cell, compute());
        return 0u;
    });
}

// An operation that renders into a text of its own: appends it to the text in the caller's cell.
template <class Render> uint32_t appendRendered(mzStringHandle* cell, Render&& render) noexcept {
    // Rendering goes into a local string first, so that a rendering that fails halfway adds
    // nothing to the caller's text. With "ab" in the cell and "cd" rendered, the cell ends as
    // "abcd"; if render stops after "c" and answers false, it still holds "ab" and the code is 1.
    return guarded([&] {
        std::u16string rendered;
        if (!render(rendered)) {
            // The suffix matters: both returns of the lambda must have the same type for its
            // return type to be deduced.
            return 1u;
        }
        appendText(cell, rendered);
        return 0u;
    });
}

// Reading and converting the text may throw, so loadFile and saveFile call this inside the lambda
// they give to answer.
std::filesystem::path pathOf(mzStringHandle path) {
    return std::filesystem::path(metatree::toUtf8(readText(path)));
}

// The one service object of the process, identity "IMetaTreeApi"; never deleted.
class metaTreeServiceC final : public kivoServiceObjectT<IMetaTreeApi> {
public:
    metaTreeServiceC() : kivoServiceObjectT("IMetaTreeApi") {}

    uint32_t getStamp(int32_t* stamp) override {
        return answer(stamp, [] { return metatree::getStamp(); });
    }
    // Reserved entries answer the failure code and do nothing else. Their places must stay in the
    // interface because callers reach operations by table position: without entries 4 to 6,
    // loadFile would move from 7 to 4. They need a body here, since a class with a pure virtual
    // function left over cannot be created.
    uint32_t reserved4() override { return 1; }
    uint32_t reserved5() override { return 1; }
    uint32_t reserved6() override { return 1; }
    // Code 0 means only that the core answered. A file that cannot be parsed gives code 0 with
    // *root set to 0, so callers must test the root as well as the code.
    uint32_t loadFile(mzStringHandle path, metaTreePtrT* root) override {
        return answer(root, [&] { return metatree::loadFile(pathOf(path)); });
    }
    // The entry takes no arguments and reads no file; its 1 says nothing about a load and should
    // not be followed up with getLastError.
    uint32_t loadFileEx() override { return 1; }
    uint32_t parseText(mzStringHandle text, metaTreePtrT* root) override {
        return answer(root, [&] { return metatree::parseText(readText(text)); });
    }
    uint32_t parseTextEx() override { return 1; }
    // There are two levels of outcome: the code tells whether the operation ran, *result whether
    // the file was written. Without a result cell no save is attempted.
    uint32_t saveFile(metaTreePtrT node, mzStringHandle path, uint32_t mode, int32_t flag,
                      int32_t* result) override {
        return answer(result, [&] { return metatree::saveFile(node, pathOf(path), mode, flag); });
    }
    uint32_t writeText(metaTreePtrT node, uint32_t mode, int32_t flag,
                       mzStringHandle* text) override {
        return answerText(text, [&] { return metatree::writeText(node, mode, flag); });
    }
    // Appends to the caller's text, whereas writeText above replaces it. A caller that reuses one
    // cell for several nodes therefore collects their texts in call order.
    uint32_t renderText(metaTreePtrT node, mzStringHandle* text, uint32_t mode,
                        int32_t flag) override {
        return appendRendered(
            text, [&](std::u16string& t) { return metatree::renderText(node, t, mode, flag); });
    }
    uint32_t writeTokenText(metaTreePtrT node, mzStringHandle* text) override {
        return appendRendered(text,
                              [&](std::u16string& t) { return metatree::writeTokenText(node, t); });
    }
    uint32_t reserved15() override { return 1; }
    uint32_t reserved16() override { return 1; }
    uint32_t copyNode(metaTreePtrT node, metaTreePtrT* copy) override {
        return answer(copy, [&] { return metatree::copyNode(node); });
    }
    uint32_t newNameToken(mzStringHandle tag, metaTreePtrT* node) override {
        return answer(node, [&] { return metatree::newNameToken(readText(tag)); });
    }
    uint32_t newIntToken(int32_t value, metaTreePtrT* node) override {
        return answer(node, [&] { return metatree::newIntToken(value); });
    }
    uint32_t newDoubleToken(double value, metaTreePtrT* node) override {
        return answer(node, [&] { return metatree::newDoubleToken(value); });
    }
    uint32_t newStringToken(mzStringHandle text, metaTreePtrT* node) override {
        return answer(node, [&] { return metatree::newStringToken(readText(text)); });
    }
    uint32_t newVariantToken(metaTreePtrT* node) override {
        return answer(node, [] { return metatree::newVariantToken(); });
    }
    // The core call yields no outcome that is used here, so the lambda supplies true. Code 0
    // therefore does not confirm that the handle named a live node.
    uint32_t releaseNode(metaTreePtrT node) override {
        return perform([&] {
            metatree::releaseNode(node);
            return true;
        });
    }
    uint32_t isNameNode(metaTreePtrT node, bool* is) override {
        return answer(is, [&] { return metatree::isNameNode(node); });
    }
    uint32_t isString(metaTreePtrT node, bool* is) override {
        return answer(is, [&] { return metatree::isString(node); });
    }
    uint32_t isNumber(metaTreePtrT node, bool* is) override {
        return answer(is, [&] { return metatree::isNumber(node); });
    }
    // No check of the node's kind is made at this level, unlike in getVariant, so the code does
    // not tell whether the node has a tag; isNameNode answers that.
    uint32_t getTag(metaTreePtrT node, mzStringHandle* tag) override {
        return answerText(tag, [&] { return metatree::getTag(node); });
    }
    uint32_t getString(metaTreePtrT node, mzStringHandle* text) override {
        return answerText(text, [&] { return metatree::getString(node); });
    }
    uint32_t getDouble(metaTreePtrT node, double* value) override {
        return answer(value, [&] { return metatree::getDouble(node); });
    }
    uint32_t reserved30() override { return 1; }
    uint32_t getLocation(metaTreePtrT node, uint32_t* line) override {
        return answer(line, [&] { return metatree::getLocation(node); });
    }
    // The tag is read before the core's setTag is entered, so a text that cannot be read leaves
    // the node unchanged.
    uint32_t setTag(metaTreePtrT node, mzStringHandle tag) override {
        return perform([&] { return metatree::setTag(node, readText(tag)); });
    }
    uint32_t setInt(metaTreePtrT node, int32_t value) override {
        return perform([&] { return metatree::setInt(node, value); });
    }
    uint32_t setDouble(metaTreePtrT node, double value) override {
        return perform([&] { return metatree::setDouble(node, value); });
    }
    uint32_t setString(metaTreePtrT node, mzStringHandle text) override {
        return perform([&] { return metatree::setString(node, readText(text)); });
    }
    uint32_t reserved36() override { return 1; }
    uint32_t copyContent(metaTreePtrT target, metaTreePtrT source) override {
        return perform([&] { return metatree::copyContent(target, source); });
    }
    // The target comes first and the source second, as in copyContent. Both are plain 64-bit
    // handles, so the compiler does not notice when they are swapped.
    uint32_t insertCopy(metaTreePtrT target, metaTreePtrT source, uint32_t flag,
                        metaTreePtrT* first) override {
        return answer(first, [&] { return metatree::insertCopy(target, source, flag); });
    }
    uint32_t compareTrees(metaTreePtrT first, metaTreePtrT second, uint32_t mode,
                          int32_t* order) override {
        return answer(order, [&] { return metatree::compareTrees(first, second, mode); });
    }
    uint32_t findMatching(metaTreePtrT start, metaTreePtrT pattern, uint32_t mode,
                          metaTreePtrT* match) override {
        return answer(match, [&] { return metatree::findMatching(start, pattern, mode); });
    }
    uint32_t reserved41() override { return 1; }
    uint32_t getIdentity(metaTreePtrT node, uint64_t* identity) override {
        return answer(identity, [&] { return metatree::getIdentity(node); });
    }
    uint32_t getLastError(uint32_t* line, uint32_t* column, mzStringHandle* message) override {
        return lastErrorInto(line, column, message);
    }
    uint32_t reserved44() override { return 1; }
    uint32_t cloneTree(metaTreePtrT node, metaTreePtrT* copy) override {
        return answer(copy, [&] { return metatree::cloneTree(node); });
    }
    uint32_t cloneTreeAlt(metaTreePtrT node, metaTreePtrT* copy) override {
        return answer(copy, [&] { return metatree::cloneTreeAlt(node); });
    }
    uint32_t getParent(metaTreePtrT node, metaTreePtrT* parent) override {
        return answer(parent, [&] { return metatree::getParent(node); });
    }
    uint32_t reserved48() override { return 1; }
    uint32_t getNext(metaTreePtrT node, metaTreePtrT* next) override {
        return answer(next, [&] { return metatree::getNext(node); });
    }
    uint32_t getPrevious(metaTreePtrT node, metaTreePtrT* previous) override {
        return answer(previous, [&] { return metatree::getPrevious(node); });
    }
    uint32_t getFirstChild(metaTreePtrT node, metaTreePtrT* child) override {
        return answer(child, [&] { return metatree::getFirstChild(node); });
    }
    uint32_t getFirstOfChain(metaTreePtrT node, metaTreePtrT* first) override {
        return answer(first, [&] { return metatree::getFirstOfChain(node); });
    }
    uint32_t reserved53() override { return 1; }
    // Equal nodes give order 0, which is also the value the caller presets. After a failure the
    // cell still holds that 0, so the code must be checked before 0 is read as equal.
    uint32_t compareNodes(metaTreePtrT first, metaTreePtrT second, uint32_t caseMode,
                          int32_t* order) override {
        return answer(order, [&] { return metatree::compareNodes(first, second, caseMode); });
    }
    uint32_t detach(metaTreePtrT node, metaTreePtrT* detached) override {
        return answer(detached, [&] { return metatree::detach(node); });
    }
    uint32_t reserved56() override { return 1; }
    uint32_t countChain(metaTreePtrT node, int32_t* count) override {
        return answer(count, [&] { return metatree::countChain(node); });
    }
    uint32_t reserved58() override { return 1; }
    uint32_t removeChildren(metaTreePtrT node) override {
        return perform([&] { return metatree::removeChildren(node); });
    }
    // In this group of linking operations the node to be linked comes first and its parent or
    // neighbour second, the reverse of insertCopy and createNamedChild. A link the core refuses
    // comes back as code 1.
    uint32_t prependChild(metaTreePtrT node, metaTreePtrT parent) override {
        return perform([&] { return metatree::prependChild(node, parent); });
    }
    uint32_t appendSibling(metaTreePtrT node, metaTreePtrT after) override {
        return perform([&] { return metatree::appendSibling(node, after); });
    }
    uint32_t insertAfter(metaTreePtrT node, metaTreePtrT after) override {
        return perform([&] { return metatree::insertAfter(node, after); });
    }
    uint32_t insertBefore(metaTreePtrT node, metaTreePtrT before) override {
        return perform([&] { return metatree::insertBefore(node, before); });
    }
    uint32_t appendChildren(metaTreePtrT first, metaTreePtrT parent) override {
        return perform([&] { return metatree::appendChildren(first, parent); });
    }
    uint32_t newNamedNode(mzStringHandle tag, metaTreePtrT* node) override {
        return answer(node, [&] { return metatree::newNamedNode(readText(tag)); });
    }
    uint32_t getSiblingAt(metaTreePtrT node, uint32_t index, metaTreePtrT* sibling) override {
        return answer(sibling, [&] { return metatree::getSiblingAt(node, index); });
    }
    uint32_t createNamedChild(metaTreePtrT parent, mzStringHandle tag, int32_t position,
                              metaTreePtrT* child) override {
        return answer(child,
                      [&] { return metatree::createNamedChild(parent, readText(tag), position); });
    }
    uint32_t reserved68() override { return 1; }
    uint32_t reserved69() override { return 1; }
    uint32_t reserved70() override { return 1; }
    uint32_t reserved71() override { return 1; }
    uint32_t reserved72() override { return 1; }
    uint32_t isVariant(metaTreePtrT node, bool* is) override {
        return answer(is, [&] { return metatree::isVariant(node); });
    }
    // Uses guarded directly because it has a failure of its own to report. The kind is tested
    // before anything is stored, so for a node that is no variant token the caller's cell stays
    // untouched.
    uint32_t getVariant(metaTreePtrT node, metaTreeVariantHandle* value) override {
        return guarded([&] {
            if (!metatree::isVariant(node)) {
                return 1u;
            }
            putVariant(value, metatree::getVariant(node));
            return 0u;
        });
    }
    uint32_t setVariant(metaTreePtrT node, metaTreeVariantHandle value) override {
        return perform([&] { return metatree::setVariant(node, readVariant(value)); });
    }
    uint32_t getNumber(metaTreePtrT node, int32_t* number) override {
        return answer(number, [&] { return metatree::getNumber(node); });
    }

private:
    static uint32_t lastErrorInto(uint32_t* line, uint32_t* column, mzStringHandle* message) {
        if (line == nullptr || column == nullptr) {
            return 1;
        }
        return guarded([&] {
            // Works on its own copy of the error, so line, column and message all come from the
            // same one.
            const metatree::treeErrorC error = metatree::lastError();
            // The message goes first because storing a text can throw, while the two number
            // assignments after it cannot. If it fails, line and column keep the caller's values.
            putText(message, error.message);
            *line = error.line;
            *column = error.column;
            return 0u;
        });
    }
};

metaTreeServiceC* service() {
    // The language runs this initialisation once, even when several threads make the first call
    // together. As the object is never deleted, its pointer stays valid while static objects are
    // destroyed at exit.
    static metaTreeServiceC* const s_service = new metaTreeServiceC;
    return s_service;
}

} // namespace

} // namespace metatreeApi

// C linkage keeps the exported name unmangled, so it can be looked up as written; name and
// signature must stay in step with getIMetaTreeApiFn.
METATREE_EXPORT void getIMetaTreeApi(IMetaTreeApi** cell) {
    if (cell == nullptr) {
        return;
    }
    // The reference is taken before the pointer is handed out and belongs to the caller. Two calls
    // give the same pointer and add two references.
    metatreeApi::service()->AddRef();
    *cell = metatreeApi::service();
}

// The count covers the nodes of all trees and free nodes too, so a test compares the values before
// and after a step: 5 and then 7 means two more nodes are alive.
METATREE_EXPORT int64_t metaTreeTestLiveNodeCount() {
    return metatree::liveNodeCount();
}

// The number applies to the calling thread, so the test must create the node on that same thread.
// After a node numbered 5, passing 4294967301 (2^32 + 5) gives one with the same low 32 bits,
// provided no higher number was handed out.
METATREE_EXPORT bool metaTreeTestSkipNodeNumbers(uint64_t next) {
    return metatree::skipNodeNumbers(next);
}
