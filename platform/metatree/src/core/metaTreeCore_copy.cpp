// Copying, comparing and pattern search over trees: the copy and clone operations, the two
// comparisons and the pattern match, with the subtree walks they share.
#include "core/internal/nodeCopy.h"
#include "core/metaTreeCore.h"

#include <cmath>
#include <new>
#include <vector>

namespace metatree {

namespace {

// Copies the payload of `source` into `target`, whose own payload is already gone.
bool copyPayload(nodeC& target, const nodeC& source) {
    switch (source.kind()) {
    case nodeKindE::String: {
        char16_t scratch[nodeC::kInlineUnits];
        std::uint64_t text = nodeC::makeTextWord(source.textView(scratch));
        if (text == 0) {
            target.setNamed(nodeKindE::NameToken, 0); // holds no payload to free
            return false;
        }
        target.setWord(text);
        return true;
    }
    case nodeKindE::Variant:
        try {
            target.setVariant(new treeVariantC(*source.variant()));
        } catch (const std::bad_alloc&) {
            target.setNamed(nodeKindE::NameToken, 0);
            return false;
        }
        return true;
    case nodeKindE::NameNode:
    case nodeKindE::NameToken:
    case nodeKindE::Number:
    case nodeKindE::Unused:
        target.setWord(source.word());
        return true;
    }
    return true;
}

void freePayload(nodeC& node) {
    if (node.kind() == nodeKindE::String) {
        nodeC::freeTextWord(node.word());
    } else if (node.kind() == nodeKindE::Variant) {
        delete node.variant();
    }
}

char16_t upperCased(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return static_cast<char16_t>(c - 0x20);
    }
    return c;
}

int compareText(std::u16string_view first, std::u16string_view second, bool exact) {
    std::size_t common = first.size() < second.size() ? first.size() : second.size();
    for (std::size_t i = 0; i < common; ++i) {
        char16_t a = exact ? first[i] : upperCased(first[i]);
        char16_t b = exact ? second[i] : upperCased(second[i]);
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    if (first.size() == second.size()) {
        return 0;
    }
    return first.size() < second.size() ? -1 : 1;
}

// Numbers by value; NaN equals NaN and orders after every number, so the order is total.
int compareReal(double first, double second) {
    bool firstIsNan = std::isnan(first);
    bool secondIsNan = std::isnan(second);
    if (firstIsNan || secondIsNan) {
        return firstIsNan == secondIsNan ? 0 : (firstIsNan ? 1 : -1);
    }
    if (first == second) {
        return 0;
    }
    return first < second ? -1 : 1;
}

int compareVariant(const treeVariantC& first, const treeVariantC& second, bool exact) {
    if (first.type() != second.type()) {
        return first.type() < second.type() ? -1 : 1;
    }
    switch (first.type()) {
    case variantTypeE::Empty:
    case variantTypeE::Null:
        return 0;
    case variantTypeE::Bool:
    case variantTypeE::I4:
    case variantTypeE::I8:
    case variantTypeE::Cy:
        if (first.asInteger() == second.asInteger()) {
            return 0;
        }
        return first.asInteger() < second.asInteger() ? -1 : 1;
    case variantTypeE::R8:
    case variantTypeE::Date:
        return compareReal(first.asReal(), second.asReal());
    case variantTypeE::Str:
        return compareText(first.asText(), second.asText(), exact);
    }
    return 0;
}

double numberOf(const nodeC& node) {
    return node.real();
}

// For every child of the pattern, the candidate has a child with an equal subtree.
bool holdsPatternChildren(const treeStoreC& store, std::uint32_t candidate, std::uint32_t pattern,
                          bool exact) {
    for (std::uint32_t wanted = store.at(pattern).firstChild; wanted != 0;
         wanted = store.at(wanted).next) {
        bool isPresent = false;
        for (std::uint32_t child = store.at(candidate).firstChild; child != 0 && !isPresent;
             child = store.at(child).next) {
            isPresent = compareSubtrees(store, child, wanted, exact) == 0;
        }
        if (!isPresent) {
            return false;
        }
    }
    return true;
}

// What a copy of many nodes keeps between them: the lines of the source block it read last, the
// lines of the copies not recorded yet and the claim of their numbers. Settled before any of
// the copies is released or handed out.
struct copyStateC {
    lineCursorC sourceLines;
    pendingLinesC lines;
    treeStoreC::numberClaimC numbers;

    void settle(treeStoreC& store) {
        lines.flush();
        store.settle(numbers);
    }
};

// copyOneNode without counting the copy it answers: the caller counts what it made.
std::uint32_t copyUncounted(treeStoreC& store, threadCacheC& cache, std::uint32_t source,
                            copyStateC& state) {
    std::uint32_t index = store.allocate(cache, nodeKindE::NameToken, &state.numbers);
    if (index == 0) {
        return 0;
    }
    const nodeC& original = store.at(source);
    nodeC& copy = store.at(index);
    if (!original.holdsPayload()) {
        copy.setWord(original.word()); // a tag or a number: the value word is the whole content
    } else if (!copyPayload(copy, original)) {
        state.settle(store);
        store.noteCreated(1); // the release counts it out again
        store.releaseSubtree(cache, index);
        return 0;
    }
    // A new node's line is already 0: only a parsed node's line is copied.
    if (std::uint32_t line = store.locationOf(state.sourceLines, source); line != 0) {
        store.gatherLine(state.lines, index, line);
    }
    return index;
}

} // namespace

std::uint32_t copyOneNode(treeStoreC& store, threadCacheC& cache, std::uint32_t source) {
    copyStateC state;
    std::uint32_t index = copyUncounted(store, cache, source, state);
    state.settle(store);
    if (index != 0) {
        store.noteCreated(1);
    }
    return index;
}

namespace {

// copySubtree without counting the copy: the nodes made are added to `counted`, for the caller
// to count with those of other copies (a change of the shared counter waits for the writes to
// the new nodes before it). Nothing is added when the copy fails.
std::uint32_t copySubtreeUncounted(treeStoreC& store, threadCacheC& cache, std::uint32_t source,
                                   std::int64_t& counted) {
    // The copy is built in pre-order, so each new node is the first child of a childless node
    // or follows the last child; the first child's link to the last child is set once, when the
    // walk leaves that level.
    copyStateC state;
    std::uint32_t root = copyUncounted(store, cache, source, state);
    std::int64_t made = root != 0 ? 1 : 0;
    std::uint32_t from = source;
    std::uint32_t to = root;
    while (to != 0) {
        std::uint32_t child = store.at(from).firstChild;
        if (child != 0) {
            std::uint32_t copy = copyUncounted(store, cache, child, state);
            if (copy == 0) {
                break;
            }
            ++made;
            nodeC& node = store.at(copy);
            node.parent = to;
            node.prev = copy;
            store.at(to).firstChild = copy;
            from = child;
            to = copy;
            continue;
        }
        while (from != source && store.at(from).next == 0) {
            // `to` is the last child of its parent: the first child names it.
            std::uint32_t parent = store.at(to).parent;
            store.at(store.at(parent).firstChild).prev = to;
            from = store.at(from).parent;
            to = parent;
        }
        if (from == source) {
            state.settle(store);
            counted += made;
            return root;
        }
        from = store.at(from).next;
        std::uint32_t copy = copyUncounted(store, cache, from, state);
        if (copy == 0) {
            break;
        }
        ++made;
        nodeC& node = store.at(copy);
        nodeC& last = store.at(to);
        node.parent = last.parent;
        node.prev = to;
        last.next = copy;
        to = copy;
    }
    state.settle(store); // before the release, which forgets the lines of the slots it frees
    if (root != 0) {
        store.noteCreated(made);
        store.releaseSubtree(cache, root); // out of memory part way: leave nothing behind
    }
    return 0;
}

} // namespace

std::uint32_t copySubtree(treeStoreC& store, threadCacheC& cache, std::uint32_t source) {
    std::int64_t made = 0;
    std::uint32_t root = copySubtreeUncounted(store, cache, source, made);
    store.noteCreated(made);
    return root;
}

int compareOwnContent(const treeStoreC& store, const nodeC& first, const nodeC& second,
                      bool exact) {
    if (first.kind() != second.kind()) {
        return first.kind() < second.kind() ? -1 : 1;
    }
    switch (first.kind()) {
    case nodeKindE::NameNode:
    case nodeKindE::NameToken:
        if (first.tag() == second.tag()) {
            return 0;
        }
        return compareText(store.tag(first.tag()).text, store.tag(second.tag()).text, exact);
    case nodeKindE::String: {
        char16_t firstScratch[nodeC::kInlineUnits];
        char16_t secondScratch[nodeC::kInlineUnits];
        return compareText(first.textView(firstScratch), second.textView(secondScratch), exact);
    }
    case nodeKindE::Number:
        return compareReal(numberOf(first), numberOf(second));
    case nodeKindE::Variant:
        return compareVariant(*first.variant(), *second.variant(), exact);
    case nodeKindE::Unused:
        break;
    }
    return 0;
}

int compareSubtrees(const treeStoreC& store, std::uint32_t first, std::uint32_t second,
                    bool exact) {
    // Both subtrees are walked in step, in pre-order; the cursors stay at the same depth.
    std::uint32_t a = first;
    std::uint32_t b = second;
    for (;;) {
        int order = compareOwnContent(store, store.at(a), store.at(b), exact);
        if (order != 0) {
            return order;
        }
        std::uint32_t childA = store.at(a).firstChild;
        std::uint32_t childB = store.at(b).firstChild;
        if (childA != 0 && childB != 0) {
            a = childA;
            b = childB;
            continue;
        }
        if (childA != childB) {
            return childA != 0 ? 1 : -1;
        }
        for (;;) {
            if (a == first) {
                return 0;
            }
            std::uint32_t nextA = store.at(a).next;
            std::uint32_t nextB = store.at(b).next;
            if (nextA != 0 && nextB != 0) {
                a = nextA;
                b = nextB;
                break;
            }
            if (nextA != nextB) {
                return nextA != 0 ? 1 : -1;
            }
            a = store.at(a).parent;
            b = store.at(b).parent;
        }
    }
}

nodeHandleT copyNode(nodeHandleT node) {
    treeStoreC& store = treeStoreC::instance();
    std::uint32_t source = store.indexOf(node);
    if (source == 0) {
        return 0;
    }
    std::uint32_t copy = copyOneNode(store, treeStoreC::threadCache(), source);
    store.touch();
    return store.handleOrZero(copy);
}

bool copyContent(nodeHandleT target, nodeHandleT source) {
    treeStoreC& store = treeStoreC::instance();
    std::uint32_t to = store.indexOf(target);
    std::uint32_t from = store.indexOf(source);
    if (to == 0 || from == 0) {
        return false;
    }
    if (to == from) {
        return true;
    }
    nodeC& copy = store.at(to);
    freePayload(copy);
    bool isCopied = copyPayload(copy, store.at(from));
    store.touch();
    return isCopied;
}

nodeHandleT insertCopy(nodeHandleT target, nodeHandleT source, std::uint32_t flag) {
    treeStoreC& store = treeStoreC::instance();
    threadCacheC& cache = treeStoreC::threadCache();
    std::uint32_t parent = store.indexOf(target);
    std::uint32_t first = store.indexOf(source);
    if (parent == 0 || first == 0) {
        return 0;
    }
    std::size_t count = 0;
    for (std::uint32_t from = first; from != 0; from = flag == 1 ? store.at(from).next : 0) {
        ++count;
    }
    // All copies are made before any is linked: the source chain may be the target's children.
    // They are counted once, all together.
    std::vector<std::uint32_t> copies;
    copies.reserve(count);
    std::int64_t made = 0;
    for (std::uint32_t from = first; from != 0; from = flag == 1 ? store.at(from).next : 0) {
        std::uint32_t copy = copySubtreeUncounted(store, cache, from, made);
        if (copy == 0) {
            store.noteCreated(made);
            for (std::uint32_t copied : copies) {
                store.releaseSubtree(cache, copied);
            }
            store.touch();
            return 0;
        }
        copies.push_back(copy);
    }
    store.noteCreated(made);
    // The copies follow one another as the last children: the first child names the last once.
    store.linkLastChild(copies.front(), parent);
    for (std::size_t i = 1; i < copies.size(); ++i) {
        nodeC& node = store.at(copies[i]);
        node.parent = parent;
        node.prev = copies[i - 1];
        store.at(copies[i - 1]).next = copies[i];
    }
    store.at(store.at(parent).firstChild).prev = copies.back();
    store.touch();
    return store.handleOf(copies.front());
}

std::int32_t compareTrees(nodeHandleT first, nodeHandleT second, std::uint32_t mode) {
    return compareNodes(first, second, mode);
}

nodeHandleT cloneTree(nodeHandleT node) {
    treeStoreC& store = treeStoreC::instance();
    std::uint32_t source = store.indexOf(node);
    if (source == 0) {
        return 0;
    }
    std::uint32_t copy = copySubtree(store, treeStoreC::threadCache(), source);
    store.touch();
    return store.handleOrZero(copy);
}

nodeHandleT cloneTreeAlt(nodeHandleT node) {
    return cloneTree(node);
}

std::int32_t compareNodes(nodeHandleT first, nodeHandleT second, std::uint32_t caseMode) {
    const treeStoreC& store = treeStoreC::instance();
    std::uint32_t a = store.indexOf(first);
    std::uint32_t b = store.indexOf(second);
    if (a == 0 || b == 0) {
        return a == b ? 0 : (a == 0 ? -1 : 1);
    }
    return compareSubtrees(store, a, b, caseMode == 1);
}

nodeHandleT findMatching(nodeHandleT start, nodeHandleT pattern, std::uint32_t mode) {
    const treeStoreC& store = treeStoreC::instance();
    std::uint32_t wanted = store.indexOf(pattern);
    std::uint32_t candidate = store.indexOf(start);
    if (wanted == 0) {
        return 0;
    }
    bool exact = mode == 1;
    for (; candidate != 0; candidate = store.at(candidate).next) {
        if (compareOwnContent(store, store.at(candidate), store.at(wanted), exact) == 0 &&
            holdsPatternChildren(store, candidate, wanted, exact)) {
            return store.handleOf(candidate);
        }
    }
    return 0;
}

} // namespace metatree
