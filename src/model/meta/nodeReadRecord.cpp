// The record of the nodes a conversion has read (see nodeReadRecord.h).
#include "model/meta/nodeReadRecord.h"

#include "model/meta/metaTreeApi.h"

namespace {

thread_local nodeReadRecordC* t_record = nullptr;

} // namespace

nodeReadRecordC::nodeReadRecordC() : m_outer(t_record) {
    t_record = this;
}

nodeReadRecordC::~nodeReadRecordC() {
    t_record = m_outer;
}

void nodeReadRecordC::mark(metaTreePtrT node) {
    // The ancestors of a marked node are marked, so the climb ends at the first one found.
    for (metaTreePtrT at = node; at != 0 && m_read.insert(at).second; at = metaApi::getParent(at)) {
    }
}

void nodeReadRecordC::markTold(metaTreePtrT node) {
    m_told.insert(node);
    mark(metaApi::getParent(node));
}

nodeReadPauseC::nodeReadPauseC() : m_paused(t_record) {
    t_record = nullptr;
}

nodeReadPauseC::~nodeReadPauseC() {
    t_record = m_paused;
}

void nodeReads::markRead(metaTreePtrT node) {
    if (t_record != nullptr && node != 0) {
        t_record->mark(node);
    }
}

bool nodeReads::recording() {
    return t_record != nullptr;
}

bool nodeReads::isRead(metaTreePtrT node) {
    return t_record != nullptr && node != 0 && t_record->isRead(node);
}

void nodeReads::markTold(metaTreePtrT node) {
    if (t_record != nullptr && node != 0) {
        t_record->markTold(node);
    }
}

void nodeReads::markMissed(metaTreePtrT node) {
    if (t_record != nullptr && node != 0) {
        t_record->markMissed(node);
    }
}

bool nodeReads::isTold(metaTreePtrT node) {
    return t_record != nullptr && t_record->isTold(node);
}

bool nodeReads::wasMissedBelow(metaTreePtrT node) {
    return t_record != nullptr && t_record->wasMissedBelow(node);
}
