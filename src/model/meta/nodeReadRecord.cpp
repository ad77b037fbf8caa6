// The record of the nodes a conversion has read (see nodeReadRecord.h).
#include "model/meta/nodeReadRecord.h"

#include "model/meta/metaTreeApi.h"

#include <algorithm>

namespace {

thread_local nodeReadRecordC* t_record = nullptr;

// The longest keyword compared letter by letter; longer ones are compared whole.
constexpr size_t kComparedLength = 64;

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether b is a ignoring case, or a with at most two letters added, dropped or changed
// (keywords are ASCII; the UTF-8 bytes of others are compared as they stand).
bool isNearKeyword(const std::string& a, const std::string& b) {
    if (a.size() > kComparedLength || b.size() > kComparedLength) {
        return a == b;
    }
    constexpr size_t kMostEdits = 2;
    std::vector<size_t> previous(b.size() + 1);
    std::vector<size_t> current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = previous[j - 1] + (upper(a[i - 1]) == upper(b[j - 1]) ? 0 : 1);
            current[j] = std::min({change, previous[j] + 1, current[j - 1] + 1});
        }
        previous.swap(current);
    }
    return previous[b.size()] <= kMostEdits;
}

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

void nodeReadRecordC::markMissed(metaTreePtrT node, const mzComStringC& key) {
    std::vector<std::string>& keys = m_missed[node];
    std::string text = key.toUtf8();
    if (std::find(keys.begin(), keys.end(), text) == keys.end()) {
        keys.push_back(std::move(text));
    }
}

bool nodeReadRecordC::wasMissedLike(metaTreePtrT node, const mzComStringC& tag) const {
    const auto found = m_missed.find(node);
    if (found == m_missed.end()) {
        return false;
    }
    const std::string text = tag.toUtf8();
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const std::string& key) { return isNearKeyword(key, text); });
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

void nodeReads::markMissed(metaTreePtrT node, const mzComStringC& key) {
    if (t_record != nullptr && node != 0) {
        t_record->markMissed(node, key);
    }
}

bool nodeReads::isTold(metaTreePtrT node) {
    return t_record != nullptr && t_record->isTold(node);
}

bool nodeReads::wasMissedLike(metaTreePtrT node, const mzComStringC& tag) {
    return t_record != nullptr && t_record->wasMissedLike(node, tag);
}
