// The tree service's getters and its thin wrappers: each wrapper presets the answer, calls the
// operation when the service is bound and hands the answer back. The operations' own codes are
// not used (a failed operation leaves the preset answer), except the variant write's, which its
// callers pass on.

#include "model/meta/metaTreeApi.h"

#include "model/meta/nodeReadRecord.h"

#include "runtime/com/mzLogChannel.h"

#include "runtime/base/KivoStartupLoader.h"

namespace {

// Only loadMetaTreeApi asks this binder object. The wrappers go through getMetaTreeApi, which
// reads the cached pointer first and comes here only while that is null.
coreServiceT<IMetaTreeApi> s_metaTreeApi(u"KivoMetaApi", "getIMetaTreeApi");

// An operation answering through its trailing out-parameter.
template <class R, class... Params, class... Args>
R ask(uint32_t (IMetaTreeApi::*operation)(Params...), Args... args) {
    // Value-initialised, so the caller gets 0 or false when the service is not bound or the
    // operation leaves the out-parameter alone. R cannot be deduced from the arguments: each
    // caller names it, and it must be the type the operation's last parameter points to.
    R answer{};
    if (IMetaTreeApi* api = getMetaTreeApi()) {
        (void)(api->*operation)(args..., &answer);
    }
    return answer;
}

// An operation answering a text into a cell that starts without text.
template <class... Params, class... Args>
mzComStringC askText(uint32_t (IMetaTreeApi::*operation)(Params...), Args... args) {
    // The null handle is the preset answer: if nothing is written to it, the caller gets the empty
    // text.
    mzStringHandle text = 0;
    if (IMetaTreeApi* api = getMetaTreeApi()) {
        (void)(api->*operation)(args..., &text);
    }
    return mzComStringC::adoptHandle(text);
}

// An operation without answer: whether the service did it.
template <class... Params, class... Args>
bool act(uint32_t (IMetaTreeApi::*operation)(Params...), Args... args) {
    // Code 0 counts as done. The null test comes first, so without a service the answer is false
    // and nothing is called.
    IMetaTreeApi* api = getMetaTreeApi();
    return api != nullptr && (api->*operation)(args...) == 0;
}

// An operation appending to the caller's text: the text's handle is lent to the service.
template <class Call> bool appendThrough(mzComStringC& text, Call call) {
    // The service is fetched before the text gives up its handle, so the early return leaves the
    // caller's text as it was.
    IMetaTreeApi* api = getMetaTreeApi();
    if (api == nullptr) {
        return false;
    }
    // From here until the handle is adopted again, the cell alone holds the text. The service may
    // put another handle into it when the text grows, and the caller's object must not keep the
    // old one meanwhile.
    mzStringHandle cell = text.detachHandle();
    const bool isDone = call(api, &cell) == 0;
    // Done whatever the code was: a failed operation must still give the caller its text back.
    text = mzComStringC::adoptHandle(cell);
    return isDone;
}

} // namespace

// Outside the unnamed namespace because the inline getter in the header reads it from each file
// that includes it.
std::atomic<IMetaTreeApi*> g_metaTreeApiCache{nullptr};

IMetaTreeApi* loadMetaTreeApi() {
    IMetaTreeApi* api = s_metaTreeApi.get();
    // A failed binding is not cached. The pointer stays null, so the next getMetaTreeApi comes
    // back here and tries again.
    if (api != nullptr) {
        // Pairs with the acquire load in getMetaTreeApi: a thread that sees the pointer also sees
        // everything written before this store. Threads racing here store the same pointer, since
        // the service is bound once.
        g_metaTreeApiCache.store(api, std::memory_order_release);
    }
    return api;
}

namespace {

// A node the pattern search found is read, and with it its children of the pattern's tags,
// which the search compared.
void markMatchedChildren(metaTreePtrT found, metaTreePtrT pattern) {
    // Testing for recording up front spares the nested walk below, with its service calls per
    // child, when no reads are being recorded.
    if (found == 0 || !nodeReads::recording()) {
        return;
    }
    nodeReads::markRead(found);
    for (metaTreePtrT wanted = metaApi::getFirstChild(pattern); wanted != 0;
         wanted = metaApi::getNext(wanted)) {
        // Value tokens carry no tag to match children by.
        if (!metaApi::isNameNode(wanted)) {
            continue;
        }
        // Fetched once per wanted child, outside the inner loop, because each getTag is a service
        // call that makes a text.
        const mzComStringC tag = metaApi::getTag(wanted);
        for (metaTreePtrT child = metaApi::getFirstChild(found); child != 0;
             child = metaApi::getNext(child)) {
            // There is no break after a match, so repeated children all count as read. With a
            // pattern child KEY and a found node holding KEY, KEY and COLOR, both KEY nodes are
            // marked and COLOR is not.
            if (metaApi::isNameNode(child) && metaApi::getTag(child) == tag) {
                nodeReads::markRead(child);
            }
        }
    }
}

// Whether the node has a name-node child of the tag.
bool hasChildTagged(metaTreePtrT node, const mzComStringC& tag) {
    // Looks at direct children only and stops at the first match.
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        if (metaApi::isNameNode(child) && metaApi::getTag(child) == tag) {
            return true;
        }
    }
    return false;
}

// A pattern search that found nothing from start on missed the pattern's keyword among the
// nodes there, and in each node of that keyword the pattern's children it lacks (a setting
// whose KEY is misspelt): a node standing there may be what was meant.
void markUnmatched(metaTreePtrT start, metaTreePtrT pattern) {
    if (start == 0 || !nodeReads::recording() || !metaApi::isNameNode(pattern)) {
        return;
    }
    const mzComStringC keyword = metaApi::getTag(pattern);
    // Recorded on the parent even when nodes of the keyword do stand in the chain, because none of
    // them matched the whole pattern.
    nodeReads::markMissed(metaApi::getParent(start), keyword);
    for (metaTreePtrT candidate = start; candidate != 0; candidate = metaApi::getNext(candidate)) {
        if (!metaApi::isNameNode(candidate) || metaApi::getTag(candidate) != keyword) {
            continue;
        }
        // With pattern children KEY and VALUE and a candidate holding KEI and VALUE, KEY is
        // recorded as missed on the candidate and VALUE is not. A candidate that has all the tags
        // and differs only in a value gets no record of its own.
        for (metaTreePtrT wanted = metaApi::getFirstChild(pattern); wanted != 0;
             wanted = metaApi::getNext(wanted)) {
            if (metaApi::isNameNode(wanted) &&
                !hasChildTagged(candidate, metaApi::getTag(wanted))) {
                nodeReads::markMissed(candidate, metaApi::getTag(wanted));
            }
        }
    }
}

} // namespace

namespace metaApi {

int32_t getStamp() {
    return ask<int32_t>(&IMetaTreeApi::getStamp);
}

// An answer of 0 means a failed load or an unbound service. After a failed load lastError has the
// place and message; without a service it comes back empty.
metaTreePtrT loadFile(const mzComStringC& path) {
    return ask<metaTreePtrT>(&IMetaTreeApi::loadFile, path.handle());
}
metaTreePtrT parseText(const mzComStringC& text) {
    return ask<metaTreePtrT>(&IMetaTreeApi::parseText, text.handle());
}
// The answer is the operation's out-parameter, not its code, so 0 must not be read as success: it
// is also what a failed save leaves.
int32_t saveFile(metaTreePtrT node, const mzComStringC& path, uint32_t mode, int32_t flag) {
    return ask<int32_t>(&IMetaTreeApi::saveFile, node, path.handle(), mode, flag);
}
mzComStringC writeText(metaTreePtrT node, uint32_t mode, int32_t flag) {
    return askText(&IMetaTreeApi::writeText, node, mode, flag);
}
// Needs its own call because the text cell stands between node and mode here, where askText
// expects it last.
bool renderText(metaTreePtrT node, mzComStringC& text, uint32_t mode, int32_t flag) {
    return appendThrough(text, [&](IMetaTreeApi* api, mzStringHandle* cell) {
        return api->renderText(node, cell, mode, flag);
    });
}
// The cell is last here, but askText would start it without text, and the caller's existing text
// has to be kept in front.
bool writeTokenText(metaTreePtrT node, mzComStringC& text) {
    return appendThrough(text, [&](IMetaTreeApi* api, mzStringHandle* cell) {
        return api->writeTokenText(node, cell);
    });
}
metaTreeLastErrorC lastError() {
    metaTreeLastErrorC error;
    IMetaTreeApi* api = getMetaTreeApi();
    if (api == nullptr) {
        return error;
    }
    mzStringHandle message = 0;
    (void)api->getLastError(&error.line, &error.column, &message);
    error.message = mzComStringC::adoptHandle(message);
    return error;
}

metaTreePtrT copyNode(metaTreePtrT node) {
    return ask<metaTreePtrT>(&IMetaTreeApi::copyNode, node);
}
metaTreePtrT newNameToken(const mzComStringC& tag) {
    return ask<metaTreePtrT>(&IMetaTreeApi::newNameToken, tag.handle());
}
metaTreePtrT newIntToken(int32_t value) {
    return ask<metaTreePtrT>(&IMetaTreeApi::newIntToken, value);
}
metaTreePtrT newDoubleToken(double value) {
    return ask<metaTreePtrT>(&IMetaTreeApi::newDoubleToken, value);
}
metaTreePtrT newStringToken(const mzComStringC& text) {
    return ask<metaTreePtrT>(&IMetaTreeApi::newStringToken, text.handle());
}
metaTreePtrT newVariantToken() {
    return ask<metaTreePtrT>(&IMetaTreeApi::newVariantToken);
}
metaTreePtrT newNamedNode(const mzComStringC& tag) {
    return ask<metaTreePtrT>(&IMetaTreeApi::newNamedNode, tag.handle());
}
metaTreePtrT cloneTree(metaTreePtrT node) {
    return ask<metaTreePtrT>(&IMetaTreeApi::cloneTree, node);
}
metaTreePtrT cloneTreeAlt(metaTreePtrT node) {
    return ask<metaTreePtrT>(&IMetaTreeApi::cloneTreeAlt, node);
}
// The result is dropped, so a caller cannot learn whether the node was released; without a service
// the call does nothing.
void releaseNode(metaTreePtrT node) {
    (void)act(&IMetaTreeApi::releaseNode, node);
}

// Also false when the service is not bound, in which case metaReaderC::exeNode ends with "non name
// token".
bool isNameNode(metaTreePtrT node) {
    return ask<bool>(&IMetaTreeApi::isNameNode, node);
}
bool isString(metaTreePtrT node) {
    return ask<bool>(&IMetaTreeApi::isString, node);
}
bool isNumber(metaTreePtrT node) {
    return ask<bool>(&IMetaTreeApi::isNumber, node);
}
bool isVariant(metaTreePtrT node) {
    return ask<bool>(&IMetaTreeApi::isVariant, node);
}
mzComStringC getTag(metaTreePtrT node) {
    return askText(&IMetaTreeApi::getTag, node);
}
mzComStringC getString(metaTreePtrT node) {
    return askText(&IMetaTreeApi::getString, node);
}
double getDouble(metaTreePtrT node) {
    return ask<double>(&IMetaTreeApi::getDouble, node);
}
uint32_t getLocation(metaTreePtrT node) {
    return ask<uint32_t>(&IMetaTreeApi::getLocation, node);
}
uint64_t getIdentity(metaTreePtrT node) {
    return ask<uint64_t>(&IMetaTreeApi::getIdentity, node);
}
int32_t getNumber(metaTreePtrT node) {
    return ask<int32_t>(&IMetaTreeApi::getNumber, node);
}
bool setTag(metaTreePtrT node, const mzComStringC& tag) {
    return act(&IMetaTreeApi::setTag, node, tag.handle());
}
bool setInt(metaTreePtrT node, int32_t value) {
    return act(&IMetaTreeApi::setInt, node, value);
}
bool setDouble(metaTreePtrT node, double value) {
    return act(&IMetaTreeApi::setDouble, node, value);
}
bool setString(metaTreePtrT node, const mzComStringC& text) {
    return act(&IMetaTreeApi::setString, node, text.handle());
}
bool copyContent(metaTreePtrT target, metaTreePtrT source) {
    return act(&IMetaTreeApi::copyContent, target, source);
}
mzComVariantC getVariant(metaTreePtrT node) {
    mzComVariantC value;
    if (IMetaTreeApi* api = getMetaTreeApi()) {
        // The service gets the handle of an empty variant rather than an unset cell. The handle is
        // adopted back whatever the code, so a failed read gives the empty variant.
        mzVariantHandle cell = value.detachHandle();
        (void)api->getVariant(node, &cell);
        value = mzComVariantC::adoptHandle(cell);
    }
    return value;
}
uint32_t setVariant(metaTreePtrT node, const mzComVariantC& value) {
    IMetaTreeApi* api = getMetaTreeApi();
    if (api == nullptr) {
        return 1;
    }
    // The kind is checked before the service sees the value, so these three kinds never reach the
    // tree.
    const auto kind = static_cast<mzVariantKindE>(value.kind());
    if (kind == mzVariantKindE::Array || kind == mzVariantKindE::Object ||
        kind == mzVariantKindE::Custom) {
        MZ_LOG_ERROR("a meta tree holds no " + value.typeName() +
                     " value: the variant token is set empty");
        // The returned code is that of storing the empty variant: 0 here does not mean the
        // caller's value was kept, and the token's former value is replaced. The temporary lives
        // until the call has returned, so its handle stays valid throughout.
        return api->setVariant(node, mzComVariantC().handle());
    }
    return api->setVariant(node, value.handle());
}

int32_t compareTrees(metaTreePtrT first, metaTreePtrT second, uint32_t mode) {
    return ask<int32_t>(&IMetaTreeApi::compareTrees, first, second, mode);
}
int32_t compareNodes(metaTreePtrT first, metaTreePtrT second, uint32_t caseMode) {
    return ask<int32_t>(&IMetaTreeApi::compareNodes, first, second, caseMode);
}
metaTreePtrT findMatching(metaTreePtrT start, metaTreePtrT pattern, uint32_t mode) {
    const metaTreePtrT found = ask<metaTreePtrT>(&IMetaTreeApi::findMatching, start, pattern, mode);
    if (found != 0) {
        markMatchedChildren(found, pattern);
    } else {
        // Also reached when the service is not bound. The name-node test in markUnmatched then
        // answers false, and nothing is recorded.
        markUnmatched(start, pattern);
    }
    return found;
}

metaTreePtrT getParent(metaTreePtrT node) {
    return ask<metaTreePtrT>(&IMetaTreeApi::getParent, node);
}
// The 0 that ends a chain is also the answer without a service, so sibling loops end in both
// cases.
metaTreePtrT getNext(metaTreePtrT node) {
    return ask<metaTreePtrT>(&IMetaTreeApi::getNext, node);
}
metaTreePtrT getPrevious(metaTreePtrT node) {
    return ask<metaTreePtrT>(&IMetaTreeApi::getPrevious, node);
}
metaTreePtrT getFirstChild(metaTreePtrT node) {
    return ask<metaTreePtrT>(&IMetaTreeApi::getFirstChild, node);
}
metaTreePtrT getFirstOfChain(metaTreePtrT node) {
    return ask<metaTreePtrT>(&IMetaTreeApi::getFirstOfChain, node);
}
int32_t countChain(metaTreePtrT node) {
    return ask<int32_t>(&IMetaTreeApi::countChain, node);
}
metaTreePtrT getSiblingAt(metaTreePtrT node, uint32_t index) {
    return ask<metaTreePtrT>(&IMetaTreeApi::getSiblingAt, node, index);
}

metaTreePtrT insertCopy(metaTreePtrT target, metaTreePtrT source, uint32_t flag) {
    return ask<metaTreePtrT>(&IMetaTreeApi::insertCopy, target, source, flag);
}
metaTreePtrT detach(metaTreePtrT node) {
    return ask<metaTreePtrT>(&IMetaTreeApi::detach, node);
}
bool removeChildren(metaTreePtrT node) {
    return act(&IMetaTreeApi::removeChildren, node);
}
bool prependChild(metaTreePtrT node, metaTreePtrT parent) {
    return act(&IMetaTreeApi::prependChild, node, parent);
}
bool appendSibling(metaTreePtrT node, metaTreePtrT after) {
    return act(&IMetaTreeApi::appendSibling, node, after);
}
// In the linking calls the node to be linked comes first and its place second. Both are plain
// handles, so the compiler does not notice when they are swapped.
bool insertAfter(metaTreePtrT node, metaTreePtrT after) {
    return act(&IMetaTreeApi::insertAfter, node, after);
}
bool insertBefore(metaTreePtrT node, metaTreePtrT before) {
    return act(&IMetaTreeApi::insertBefore, node, before);
}
bool appendChildren(metaTreePtrT first, metaTreePtrT parent) {
    return act(&IMetaTreeApi::appendChildren, first, parent);
}
metaTreePtrT createNamedChild(metaTreePtrT parent, const mzComStringC& tag, int32_t position) {
    return ask<metaTreePtrT>(&IMetaTreeApi::createNamedChild, parent, tag.handle(), position);
}

} // namespace metaApi
