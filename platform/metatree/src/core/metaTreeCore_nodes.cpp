// The node operations of the meta tree service: the stamp, making and releasing nodes, kinds,
// values, identities, numbers and navigation.
#include "core/internal/treeStoreC.h"
#include "core/metaTreeCore.h"

#include <new>

namespace metatree {

namespace {

// A new free node of the kind, counted and stamped; 0 when the pool is exhausted.
std::uint32_t createNode(treeStoreC& store, nodeKindE kind) {
    std::uint32_t index = store.allocate(treeStoreC::threadCache(), kind);
    if (index == 0) {
        return 0;
    }
    store.noteCreated(1);
    store.touch();
    return index;
}

nodeHandleT createTagged(nodeKindE kind, std::u16string_view tag) {
    treeStoreC& store = treeStoreC::instance();
    std::uint32_t id = store.internTag(tag);
    if (id == treeStoreC::kNoTag) {
        return 0;
    }
    std::uint32_t index = createNode(store, kind);
    if (index == 0) {
        return 0;
    }
    store.at(index).setNamed(kind, id);
    return store.handleOf(index);
}

// The live node a handle names when it has the kind, else null.
nodeC* nodeOfKind(const treeStoreC& store, nodeHandleT handle, nodeKindE kind) {
    nodeC* node = store.resolve(handle);
    return node != nullptr && node->kind() == kind ? node : nullptr;
}

nodeC* nodeOfKind(nodeHandleT handle, nodeKindE kind) {
    return nodeOfKind(treeStoreC::instance(), handle, kind);
}

bool isNamed(const nodeC* node) {
    return node != nullptr &&
           (node->kind() == nodeKindE::NameNode || node->kind() == nodeKindE::NameToken);
}

nodeHandleT linkOf(nodeHandleT handle, std::uint32_t nodeC::*link) {
    const treeStoreC& store = treeStoreC::instance();
    const nodeC* node = store.resolve(handle);
    return node == nullptr ? 0 : store.handleOrZero(node->*link);
}

} // namespace

std::int32_t getStamp() {
    return treeStoreC::instance().stamp();
}

nodeHandleT newNameToken(std::u16string_view tag) {
    return createTagged(nodeKindE::NameToken, tag);
}

nodeHandleT newNamedNode(std::u16string_view tag) {
    return createTagged(nodeKindE::NameNode, tag);
}

nodeHandleT newIntToken(std::int32_t value) {
    treeStoreC& store = treeStoreC::instance();
    std::uint32_t index = createNode(store, nodeKindE::Number);
    if (index == 0) {
        return 0;
    }
    store.at(index).setInteger(value);
    return store.handleOf(index);
}

nodeHandleT newDoubleToken(double value) {
    treeStoreC& store = treeStoreC::instance();
    std::uint32_t index = createNode(store, nodeKindE::Number);
    if (index == 0) {
        return 0;
    }
    store.at(index).setReal(value);
    return store.handleOf(index);
}

nodeHandleT newStringToken(std::u16string_view text) {
    if (text.size() > UINT32_MAX) {
        return 0;
    }
    treeStoreC& store = treeStoreC::instance();
    std::uint64_t textWord = nodeC::makeTextWord(text);
    if (textWord == 0) {
        return 0;
    }
    std::uint32_t index = createNode(store, nodeKindE::String);
    if (index == 0) {
        nodeC::freeTextWord(textWord);
        return 0;
    }
    store.at(index).setWord(textWord);
    return store.handleOf(index);
}

nodeHandleT newVariantToken() {
    treeStoreC& store = treeStoreC::instance();
    auto* variant = new (std::nothrow) treeVariantC();
    if (variant == nullptr) {
        return 0;
    }
    std::uint32_t index = createNode(store, nodeKindE::Variant);
    if (index == 0) {
        delete variant;
        return 0;
    }
    store.at(index).setVariant(variant);
    return store.handleOf(index);
}

void releaseNode(nodeHandleT node) {
    treeStoreC& store = treeStoreC::instance();
    threadCacheC& cache = treeStoreC::threadCache();
    std::uint32_t index = store.indexOf(node);
    if (index == 0) {
        return;
    }
    const nodeC& released = store.at(index);
    if (released.parent == 0 && released.prev == 0) {
        // The head of a top-level chain: its owner holds the whole chain.
        for (std::uint32_t top = index; top != 0;) {
            std::uint32_t next = store.at(top).next;
            store.releaseSubtree(cache, top);
            top = next;
        }
    } else {
        store.unlink(index);
        store.releaseSubtree(cache, index);
    }
    store.touch();
}

bool isNameNode(nodeHandleT node) {
    return isNamed(treeStoreC::instance().resolve(node));
}
bool isString(nodeHandleT node) {
    return nodeOfKind(node, nodeKindE::String) != nullptr;
}
bool isNumber(nodeHandleT node) {
    return nodeOfKind(node, nodeKindE::Number) != nullptr;
}
bool isVariant(nodeHandleT node) {
    return nodeOfKind(node, nodeKindE::Variant) != nullptr;
}

std::u16string_view getTag(nodeHandleT node) {
    const treeStoreC& store = treeStoreC::instance();
    const nodeC* named = store.resolve(node);
    return isNamed(named) ? std::u16string_view(store.tag(named->tag()).text)
                          : std::u16string_view();
}

std::u16string getString(nodeHandleT node) {
    const nodeC* token = nodeOfKind(node, nodeKindE::String);
    char16_t scratch[nodeC::kInlineUnits];
    return token == nullptr ? std::u16string() : std::u16string(token->textView(scratch));
}

double getDouble(nodeHandleT node) {
    const nodeC* token = nodeOfKind(node, nodeKindE::Number);
    if (token == nullptr) {
        return 0.0;
    }
    return token->real();
}

std::uint32_t getLocation(nodeHandleT node) {
    const treeStoreC& store = treeStoreC::instance();
    return store.resolve(node) == nullptr ? 0 : store.locationOf(static_cast<std::uint32_t>(node));
}

bool setTag(nodeHandleT node, std::u16string_view tag) {
    treeStoreC& store = treeStoreC::instance();
    nodeC* named = store.resolve(node);
    if (!isNamed(named)) {
        return false;
    }
    std::uint32_t id = store.internTag(tag);
    if (id == treeStoreC::kNoTag) {
        return false;
    }
    named->setNamed(named->kind(), id);
    store.touch();
    return true;
}

bool setInt(nodeHandleT node, std::int32_t value) {
    treeStoreC& store = treeStoreC::instance();
    nodeC* token = nodeOfKind(store, node, nodeKindE::Number);
    if (token == nullptr) {
        return false;
    }
    token->setInteger(value);
    store.touch();
    return true;
}

bool setDouble(nodeHandleT node, double value) {
    treeStoreC& store = treeStoreC::instance();
    nodeC* token = nodeOfKind(store, node, nodeKindE::Number);
    if (token == nullptr) {
        return false;
    }
    token->setReal(value);
    store.touch();
    return true;
}

bool setString(nodeHandleT node, std::u16string_view text) {
    nodeC* token = nodeOfKind(node, nodeKindE::String);
    if (token == nullptr || text.size() > UINT32_MAX) {
        return false;
    }
    std::uint64_t textWord = nodeC::makeTextWord(text);
    if (textWord == 0) {
        return false;
    }
    nodeC::freeTextWord(token->word());
    token->setWord(textWord);
    treeStoreC::instance().touch();
    return true;
}

treeVariantC getVariant(nodeHandleT node) {
    const nodeC* token = nodeOfKind(node, nodeKindE::Variant);
    return token == nullptr ? treeVariantC() : *token->variant();
}

bool setVariant(nodeHandleT node, const treeVariantC& value) {
    nodeC* token = nodeOfKind(node, nodeKindE::Variant);
    if (token == nullptr) {
        return false;
    }
    *token->variant() = value;
    treeStoreC::instance().touch();
    return true;
}

std::uint64_t getIdentity(nodeHandleT node) {
    // The handle itself: unique among live nodes, never reused, never 0.
    return treeStoreC::instance().resolve(node) == nullptr ? 0 : node;
}

std::int32_t getNumber(nodeHandleT node) {
    // The handle's high half is the check, the number's low half, once the handle resolves.
    return treeStoreC::instance().resolve(node) == nullptr
               ? 0
               : static_cast<std::int32_t>(static_cast<std::uint32_t>(node >> 32));
}

nodeKindE getKind(nodeHandleT node) {
    const nodeC* found = treeStoreC::instance().resolve(node);
    return found == nullptr ? nodeKindE::Unused : found->kind();
}

std::int64_t liveNodeCount() {
    return treeStoreC::instance().liveNodes();
}

bool skipNodeNumbers(std::uint64_t next) {
    return treeStoreC::instance().skipNumbers(treeStoreC::threadCache(), next);
}

nodeHandleT getParent(nodeHandleT node) {
    return linkOf(node, &nodeC::parent);
}
nodeHandleT getNext(nodeHandleT node) {
    return linkOf(node, &nodeC::next);
}
nodeHandleT getPrevious(nodeHandleT node) {
    const treeStoreC& store = treeStoreC::instance();
    std::uint32_t index = store.indexOf(node);
    return index == 0 ? 0 : store.handleOrZero(store.prevOf(index));
}
nodeHandleT getFirstChild(nodeHandleT node) {
    return linkOf(node, &nodeC::firstChild);
}

} // namespace metatree
