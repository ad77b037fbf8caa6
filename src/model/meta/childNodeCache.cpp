// The child-node cache of the containers (see childNodeCache.h).

#include "model/meta/childNodeCache.h"

#include "model/meta/metaNodeCompareInterfaceC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

#include "runtime/base/mzThreadRefC.h"

// Passes lookup a null key, which selects the plain walk over children of any tag. Unlike
// childAtByKey, it does not mark the child it answers as read.
metaTreePtrT childNodeCache::childAt(metaTreePtrT container, int32_t index) {
    mzCriticalSectionGuardC guard(&m_lock);
    return lookup(container, index, nullptr);
}

metaTreePtrT childNodeCache::childAtByKey(metaTreePtrT container, int32_t index,
                                          const mzComStringC& key) {
    mzCriticalSectionGuardC guard(&m_lock);
    const metaTreePtrT found = lookup(container, index, &key);
    // Taken by its keyword: read (a count walks past the others without reading them).
    nodeReads::markRead(found);
    return found;
}

int32_t childNodeCache::count(metaTreePtrT container) {
    mzCriticalSectionGuardC guard(&m_lock);
    (void)lookup(container, -1, nullptr);
    // For container 0 lookup returns before validate, so m_blocks may still hold the handles of
    // another container; this test keeps their count from being answered.
    return container != 0 ? static_cast<int32_t>(m_blocks.count()) : 0;
}

int32_t childNodeCache::countByKey(metaTreePtrT container, const mzComStringC& key) {
    mzCriticalSectionGuardC guard(&m_lock);
    (void)lookup(container, -1, &key);
    return container != 0 ? static_cast<int32_t>(m_blocks.count()) : 0;
}

int32_t childNodeCache::collectByKey(metaTreePtrT container, pageMemC<metaTreePtrT>& out,
                                     const mzComStringC& key) {
    mzCriticalSectionGuardC guard(&m_lock);
    (void)lookup(container, -1, &key);
    const uint64_t n = container != 0 ? m_blocks.count() : 0;
    out.resize(n);
    for (uint64_t i = 0; i < n; ++i) {
        out.at(i) = m_blocks.at(i);
        nodeReads::markRead(out.at(i));
    }
    return static_cast<int32_t>(n);
}

void childNodeCache::invalidate() {
    mzCriticalSectionGuardC guard(&m_lock);
    m_blocks.resize(0);
    // Lookup turns container 0 away before validate, so a node of 0 matches no request and by
    // itself forces the next access to start over.
    m_node = 0;
    m_stamp = 0;
    m_thread = 0;
    m_keyed = false;
    m_key = mzComStringC();
    m_complete = false;
}

void childNodeCache::destroy() {
    {
        mzCriticalSectionGuardC guard(&m_lock);
        m_blocks.destroy();
        m_node = 0;
        m_keyed = false;
        m_key = mzComStringC();
        m_complete = false;
    }
    // Stands outside the guard's block because the lock must be released before it is deleted.
    criticalSectionDelete(&m_lock);
}

int32_t childNodeCache::cachedCount() const {
    mzCriticalSectionGuardC guard(&m_lock);
    return static_cast<int32_t>(m_blocks.count());
}

uint32_t childNodeCache::lastThread() const {
    mzCriticalSectionGuardC guard(&m_lock);
    return m_thread;
}

// Answers from the cached handles where it can and otherwise walks on from the last one. With 3
// handles cached and index 5, step runs three times, starting from the handle at 2, and the third
// one appended is the answer; asking for index 4 next takes no step.
metaTreePtrT childNodeCache::lookup(metaTreePtrT container, int32_t index,
                                    const mzComStringC* key) {
    if (container == 0) {
        return 0;
    }
    validate(container, key);
    const int64_t cached = static_cast<int64_t>(m_blocks.count());
    if (index >= 0 && index < cached) {
        return m_blocks.at(static_cast<uint64_t>(index));
    }
    // Once the walk is complete, an index past the end or a repeated -1 costs no further step.
    if (index < -1 || m_complete) {
        return 0;
    }
    metaTreePtrT cursor = cached > 0 ? m_blocks.at(static_cast<uint64_t>(cached - 1)) : 0;
    // For -1 only a 0 from step ends the loop. For other indexes it also ends once the handle at
    // index is appended, and m_complete then stays false because more children may follow.
    while (index == -1 || static_cast<int64_t>(m_blocks.count()) <= index) {
        const metaTreePtrT next = step(container, cursor, key);
        if (next == 0) {
            m_complete = true;
            break;
        }
        m_blocks.append(next);
        cursor = next;
    }
    if (index == -1 || static_cast<int64_t>(m_blocks.count()) <= index) {
        return 0;
    }
    return m_blocks.at(static_cast<uint64_t>(index));
}

void childNodeCache::validate(metaTreePtrT container, const mzComStringC* key) {
    const int32_t stamp = metaApi::getStamp();
    const uint32_t thread = mzThreadRefC::currentThreadId();
    const bool valid =
        m_node == container && m_thread == thread && m_stamp == stamp && isSameWalk(key);
    // The handles and m_complete must be dropped together: with m_complete left true, lookup would
    // answer 0 for every index of the emptied cache.
    if (!valid) {
        m_blocks.resize(0);
        m_complete = false;
        m_keyed = key != nullptr;
        m_key = key != nullptr ? *key : mzComStringC();
    }
    m_node = container;
    m_stamp = stamp;
    m_thread = thread;
}

bool childNodeCache::isSameWalk(const mzComStringC* key) const {
    // m_keyed decides before m_key is looked at, since a plain walk leaves m_key at its default.
    if (key == nullptr) {
        return !m_keyed;
    }
    return m_keyed && m_key == *key;
}

// Keeps no state of its own: the container matters only while the cursor is 0, and afterwards the
// cursor alone carries the position.
metaTreePtrT childNodeCache::step(metaTreePtrT container, metaTreePtrT cursor,
                                  const mzComStringC* key) {
    // The walk only finds the children; what the caller takes of them is marked read there.
    const nodeReadPauseC unmarked;
    if (key == nullptr) {
        return cursor != 0 ? metaApi::getNext(cursor) : metaApi::getFirstChild(container);
    }
    if (cursor == 0) {
        return findChildByKey(metaApi::getFirstChild(container), *key, 0);
    }
    return findNextByKey(cursor, *key, 0);
}
