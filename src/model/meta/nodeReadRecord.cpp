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

// Whether b, not a itself, is the keyword a ignoring case, or a with at most two letters added,
// dropped, changed or two neighbours swapped; one for a keyword of four letters or fewer, where
// two would make most short keywords near each other (PRAT is one swap from PART). Keywords are
// ASCII; the UTF-8 bytes of others are compared as they stand.
bool isNearKeyword(const std::string& a, const std::string& b) {
    if (a == b || a.size() > kComparedLength || b.size() > kComparedLength) {
        // A node of the keyword itself is no misspelling: the search missed what it holds.
        return false;
    }
    const size_t mostEdits = a.size() <= 4 ? 1 : 2;
    const auto same = [&](size_t i, size_t j) { return upper(a[i]) == upper(b[j]); };
    // The edit distance with swaps of neighbours, row by row: two rows back for a swap.
    std::vector<size_t> beforeLast(b.size() + 1);
    std::vector<size_t> last(b.size() + 1);
    std::vector<size_t> current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        last[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = last[j - 1] + (same(i - 1, j - 1) ? 0 : 1);
            current[j] = std::min({change, last[j] + 1, current[j - 1] + 1});
            if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1)) {
                current[j] = std::min(current[j], beforeLast[j - 2] + 1);
            }
        }
        beforeLast.swap(last);
        last.swap(current);
    }
    return last[b.size()] <= mostEdits;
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

mzComStringC nodeReadRecordC::missedLike(metaTreePtrT node, const mzComStringC& tag) const {
    const auto found = m_missed.find(node);
    if (found == m_missed.end()) {
        return mzComStringC();
    }
    const std::string text = tag.toUtf8();
    for (const std::string& key : found->second) {
        if (isNearKeyword(key, text)) {
            return mzComStringC::fromUtf8(key.c_str());
        }
    }
    return mzComStringC();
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

bool nodeReads::missedAny(metaTreePtrT node) {
    return t_record != nullptr && t_record->missedAny(node);
}

mzComStringC nodeReads::missedLike(metaTreePtrT node, const mzComStringC& tag) {
    return t_record != nullptr ? t_record->missedLike(node, tag) : mzComStringC();
}
