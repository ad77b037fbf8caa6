// Custom-storage records: the dispatching record operations, the record and copy walks and the
// after-load and before-save passes (see metaObjectCustomStorageC.h). The walks keep their
// place in explicit stacks, so a deep tree costs heap, not call stack.

#include "model/meta/metaObjectCustomStorageC.h"

#include "model/meta/facadeBindingGuard.h"
#include "model/meta/metaTreeApi.h"
#include "runtime/com/mzLogChannel.h"

#include <vector>

namespace {

// Releases a copy under construction unless the copy was handed on.
class copyGuardC {
public:
    explicit copyGuardC(metaTreePtrT* copy) : m_copy(copy) {}
    copyGuardC(const copyGuardC&) = delete;
    copyGuardC& operator=(const copyGuardC&) = delete;
    ~copyGuardC() {
        if (m_copy != nullptr && *m_copy != 0) {
            metaApi::releaseNode(*m_copy);
        }
    }
    metaTreePtrT handOn() {
        const metaTreePtrT copy = *m_copy;
        m_copy = nullptr;
        return copy;
    }

private:
    metaTreePtrT* m_copy;
};

// Links a node of the copy after the previous one of its chain, or as the first child of its
// parent; the first node of the top chain needs no link.
bool linkCopy(metaTreePtrT copy, metaTreePtrT parent, metaTreePtrT previous) {
    if (previous != 0) {
        return metaApi::appendSibling(copy, previous);
    }
    if (parent != 0) {
        return metaApi::appendChildren(copy, parent);
    }
    return true;
}

} // namespace

int32_t metaObjectCustomStorageC::onLoad(metaTreePtrT root) {
    return dispatchByTag(*this, 0, [&](metaObjectCustomStorageC& p) { return p.onLoad(root); });
}

metaTreePtrT metaObjectCustomStorageC::onSaveCopy(metaTreePtrT root) {
    return dispatchByTag(*this, metaTreePtrT{0},
                         [&](metaObjectCustomStorageC& p) { return p.onSaveCopy(root); });
}

int32_t metaObjectCustomStorageC::onSaveBegin(metaTreePtrT root) {
    return dispatchByTag(*this, 0,
                         [&](metaObjectCustomStorageC& p) { return p.onSaveBegin(root); });
}

int32_t metaObjectCustomStorageC::onSaveEnd(metaTreePtrT root) {
    return dispatchByTag(*this, 0, [&](metaObjectCustomStorageC& p) { return p.onSaveEnd(root); });
}

int32_t metaObjectCustomStorageC::onLoadBegin(metaTreePtrT root) {
    return dispatchByTag(*this, 0,
                         [&](metaObjectCustomStorageC& p) { return p.onLoadBegin(root); });
}

int32_t metaObjectCustomStorageC::onLoadEnd(metaTreePtrT root) {
    return dispatchByTag(*this, 0, [&](metaObjectCustomStorageC& p) { return p.onLoadEnd(root); });
}

bool metaObjectCustomStorageC::isCustomStorageRecord(metaTreePtrT node) {
    if (!metaApi::isNameNode(node)) {
        return false;
    }
    return metaObjectInterfaceHlpGlbC::instance()->findInterfaceHelper(
               familyIndex(kFamilyName), metaApi::getTag(node)) != nullptr;
}

metaObjectPrototypeLeaseC metaObjectCustomStorageC::customStorageOf(metaTreePtrT node) {
    if (!metaApi::isNameNode(node)) {
        return metaObjectPrototypeLeaseC();
    }
    return metaObjectPrototypeLeaseC(familyIndex(kFamilyName), metaApi::getTag(node));
}

int32_t metaObjectCustomStorageC::hasCustomStorage(metaTreePtrT start, int32_t noSiblings) {
    if (start == 0) {
        return 0;
    }
    std::vector<metaTreePtrT> pending{start};
    while (!pending.empty()) {
        const metaTreePtrT node = pending.back();
        pending.pop_back();
        if (isCustomStorageRecord(node)) {
            return 1;
        }
        const metaTreePtrT next = metaApi::getNext(node);
        if (next != 0 && !(node == start && noSiblings != 0)) {
            pending.push_back(next);
        }
        if (const metaTreePtrT child = metaApi::getFirstChild(node)) {
            pending.push_back(child);
        }
    }
    return 0;
}

int32_t metaObjectCustomStorageC::recordWalk(recordOperationT operation, metaTreePtrT root,
                                             metaTreePtrT start, int32_t noSiblings) {
    if (start == 0) {
        return 0;
    }
    int32_t sum = 0;
    const auto visit = [&](metaTreePtrT node) {
        metaObjectPrototypeLeaseC lease = customStorageOf(node);
        auto* prototype = lease.as<metaObjectCustomStorageC>();
        if (prototype == nullptr || isSameFacade(*prototype, *this)) {
            return;
        }
        facadeBindingGuard binding(prototype, node);
        sum += (prototype->*operation)(root);
    };
    // parents: the nodes whose children's chain is being walked; empty while the walk is on
    // the chain from start.
    std::vector<metaTreePtrT> parents;
    metaTreePtrT node = start;
    for (;;) {
        for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
             child = metaApi::getFirstChild(node)) {
            parents.push_back(node);
            node = child;
        }
        for (;;) {
            visit(node);
            if (parents.empty() && noSiblings != 0) {
                return sum;
            }
            if (const metaTreePtrT next = metaApi::getNext(node)) {
                node = next;
                break;
            }
            if (parents.empty()) {
                return sum;
            }
            node = parents.back(); // its children are done: the parent comes next
            parents.pop_back();
        }
    }
}

metaTreePtrT metaObjectCustomStorageC::replacementOf(metaTreePtrT node, metaTreePtrT root) {
    metaObjectPrototypeLeaseC lease = customStorageOf(node);
    auto* prototype = lease.as<metaObjectCustomStorageC>();
    if (prototype == nullptr || isSameFacade(*prototype, *this)) {
        return 0;
    }
    facadeBindingGuard binding(prototype, node);
    return prototype->onSaveCopy(root);
}

namespace {

bool isFreeNode(metaTreePtrT node) {
    return metaApi::getIdentity(node) != 0 && metaApi::getParent(node) == 0 &&
           metaApi::getPrevious(node) == 0 && metaApi::getNext(node) == 0;
}

// Logs the node that the before-save copy could not hold.
void reportCopyFailure(metaTreePtrT node, bool notCopied) {
    const mzComStringC tag = metaApi::getTag(node);
    MZ_LOG_ERROR(mzComStringC(notCopied ? "before save: the node could not be copied: "
                                        : "before save: the copy of the node could not be "
                                          "linked into the saved tree: ") +
                 (tag.isEmpty() ? mzComStringC("(a value token)") : tag));
}

} // namespace

metaTreePtrT metaObjectCustomStorageC::copyWalk(metaTreePtrT root, metaTreePtrT start,
                                                int32_t noSiblings, bool* failed) {
    // One frame per chain being copied: the next node to copy, the copy's parent (0 for the
    // chain from start) and the last node copied into that chain.
    struct frameS {
        metaTreePtrT m_next;
        metaTreePtrT m_copyParent;
        metaTreePtrT m_lastCopy;
    };
    metaTreePtrT first = 0;
    copyGuardC guard(&first); // a record operation that throws leaves no half copy behind
    std::vector<frameS> frames{{start, 0, 0}};
    while (!frames.empty()) {
        const frameS top = frames.back();
        if (top.m_next == 0) {
            frames.pop_back();
            continue;
        }
        const bool onStartChain = frames.size() == 1;
        frames.back().m_next =
            onStartChain && noSiblings != 0 ? metaTreePtrT{0} : metaApi::getNext(top.m_next);
        metaTreePtrT copy = replacementOf(top.m_next, root);
        metaTreePtrT children = 0;
        const bool isReplacement = copy != 0;
        if (copy == 0) {
            copy = metaApi::copyNode(top.m_next);
            children = metaApi::getFirstChild(top.m_next);
        }
        // A replacement must be a free node: one that stands in a tree would be moved out of it.
        const bool isFree = copy != 0 && (!isReplacement || isFreeNode(copy));
        if (!isFree || !linkCopy(copy, top.m_copyParent, top.m_lastCopy)) {
            if (isFree) {
                metaApi::releaseNode(copy);
            }
            reportCopyFailure(top.m_next, copy == 0);
            if (failed != nullptr) {
                *failed = true;
            }
            return 0; // the guard releases what was copied so far
        }
        frames.back().m_lastCopy = copy;
        if (first == 0) {
            first = copy;
        }
        if (children != 0) {
            frames.push_back({children, copy, 0});
        }
    }
    return guard.handOn();
}

void metaObjectCustomStorageC::afterLoadPass(metaTreePtrT root, int32_t noSiblings) {
    if (hasCustomStorage(root, noSiblings) == 0) {
        return;
    }
    metaObjectCustomStorageC holder;
    (void)holder.recordWalk(&metaObjectCustomStorageC::onLoadBegin, root, root, noSiblings);
    (void)holder.recordWalk(&metaObjectCustomStorageC::onLoad, root, root, noSiblings);
    (void)holder.recordWalk(&metaObjectCustomStorageC::onLoadEnd, root, root, noSiblings);
}

metaTreePtrT metaObjectCustomStorageC::beforeSavePass(metaTreePtrT root, int32_t noSiblings,
                                                      bool* failed) {
    if (hasCustomStorage(root, noSiblings) == 0) {
        return 0;
    }
    metaObjectCustomStorageC holder;
    (void)holder.recordWalk(&metaObjectCustomStorageC::onSaveBegin, root, root, noSiblings);
    bool isFailed = false;
    metaTreePtrT copy = holder.copyWalk(root, root, noSiblings, &isFailed);
    if (isFailed) {
        if (failed != nullptr) {
            *failed = true;
        }
        return 0;
    }
    copyGuardC guard(&copy);
    (void)holder.recordWalk(&metaObjectCustomStorageC::onSaveEnd, copy, copy, noSiblings);
    return guard.handOn();
}
