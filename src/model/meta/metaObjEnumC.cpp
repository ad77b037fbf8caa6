// The child enumerator (see metaObjEnumC.h), and metaObjectC::begin, which makes one.

#include "model/meta/metaObjEnumC.h"

#include "model/meta/metaNodeCompareInterfaceC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include <map>

/// The enumerator's state. visited maps the identity of every node stood on since the last
/// start to the node (the identity is unique among live nodes; node numbers may repeat); parent is
/// the walked chain's parent (0 for a chain without parent or an enumerator that never stood on a
/// node); current 0 means not valid; stamp is the tree's modification stamp at the last (re)start.
struct metaObjEnumCPrivate {
    std::map<uint64_t, metaTreePtrT> visited;
    metaTreePtrT parent = 0;
    metaTreePtrT current = 0;
    int32_t stamp = 0;
    bool frozen = false;

    // Empties the visited set; a node (not 0) becomes current with its parent and the stamp;
    // with record set the walk starts there.
    void startAt(metaTreePtrT node, bool record) {
        visited.clear();
        if (node != 0) {
            current = node;
            parent = metaApi::getParent(node);
            stamp = metaApi::getStamp();
        }
        if (record) {
            visitFrom(node);
        }
    }

    // From start along the next siblings, the first node not visited yet becomes current and
    // is recorded; current is 0 when the walk runs off the end. Nothing for start 0.
    void visitFrom(metaTreePtrT start) {
        if (start == 0) {
            return;
        }
        metaTreePtrT node = start;
        while (node != 0 && visited.count(metaApi::getIdentity(node)) != 0) {
            node = metaApi::getNext(node);
        }
        current = node;
        if (node != 0) {
            visited.emplace(metaApi::getIdentity(node), node);
        }
    }

    bool seesChange() const { return !frozen && parent != 0 && metaApi::getStamp() != stamp; }

    bool isChildOfParent(metaTreePtrT node) const {
        for (metaTreePtrT child = metaApi::getFirstChild(parent); child != 0;
             child = metaApi::getNext(child)) {
            if (child == node) {
                return true;
            }
        }
        return false;
    }

    // Moves to the parent's first child not visited yet, under the new stamp.
    void catchUp() {
        stamp = metaApi::getStamp();
        visitFrom(metaApi::getFirstChild(parent));
    }
};

metaObjEnumC::metaObjEnumC() : m_private(std::make_unique<metaObjEnumCPrivate>()) {}

metaObjEnumC::metaObjEnumC(metaTreePtrT node, bool frozen) : metaObjEnumC() {
    m_private->frozen = frozen;
    m_private->startAt(node, true);
}

metaObjEnumC::metaObjEnumC(const metaObjEnumC& other)
    : metaObjEnumC(other.m_private->current, other.m_private->frozen) {}

metaObjEnumC::metaObjEnumC(const metaObjEnumC& other, bool frozen)
    : metaObjEnumC(other.m_private->current, frozen) {}

metaObjEnumC::~metaObjEnumC() = default;

metaObjEnumC& metaObjEnumC::operator=(const metaObjEnumC& other) {
    if (&other != this) {
        m_private->frozen = other.m_private->frozen;
        m_private->startAt(other.m_private->current, true);
    }
    return *this;
}

metaObjEnumC& metaObjEnumC::operator=(metaTreePtrT node) {
    m_private->startAt(node, true);
    return *this;
}

metaObjEnumC metaObjEnumC::begin(const metaObjectC& facade, bool frozen) {
    return metaObjEnumC(metaApi::getFirstChild(facade.getNodeHandle()), frozen);
}

metaObjEnumC metaObjectC::begin() const {
    return metaObjEnumC::begin(*this);
}

metaTreePtrT metaObjEnumC::current() {
    (void)refresh();
    return m_private->current;
}

bool metaObjEnumC::isValid() {
    return current() != 0;
}

bool metaObjEnumC::hasNext() {
    const metaTreePtrT node = current();
    return node != 0 && metaApi::getNext(node) != 0;
}

int32_t metaObjEnumC::remainingCount() {
    return metaApi::countChain(current());
}

int32_t metaObjEnumC::totalCount() {
    const metaTreePtrT node = current();
    return node != 0 ? metaApi::countChain(metaApi::getFirstOfChain(node)) : 0;
}

bool metaObjEnumC::currentHasTag(const mzComStringC& tag) {
    return metaNodeCompareKeyC(tag).matches(current());
}

bool metaObjEnumC::next() {
    metaObjEnumCPrivate& state = *m_private;
    if (state.seesChange()) {
        state.catchUp();
        return state.current != 0;
    }
    if (state.current == 0) {
        return false;
    }
    const metaTreePtrT following = metaApi::getNext(state.current);
    if (following == 0) {
        return false;
    }
    state.visitFrom(following);
    return true;
}

void metaObjEnumC::restart() {
    metaObjEnumCPrivate& state = *m_private;
    // A chain without parent (a root chain, a free chain) starts again at its own first node.
    const metaTreePtrT first = state.parent != 0 ? metaApi::getFirstChild(state.parent)
                                                 : metaApi::getFirstOfChain(state.current);
    state.startAt(first, true);
}

bool metaObjEnumC::isFrozen() const {
    return m_private->frozen;
}

bool metaObjEnumC::refresh() {
    metaObjEnumCPrivate& state = *m_private;
    // While the current node is still a child, the stamp is left as it was: the next query, and
    // next, look again.
    if (!state.seesChange() || state.isChildOfParent(state.current)) {
        return false;
    }
    state.catchUp();
    return true;
}

bool metaObjEnumC::refreshForced() {
    metaObjEnumCPrivate& state = *m_private;
    if (!state.seesChange()) {
        return false;
    }
    state.catchUp();
    return true;
}
