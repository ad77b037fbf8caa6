// The record of the nodes a conversion has read: the model's searches by keyword, the reader's
// commands and the tag walks mark what they answer, so that after a build every keyword node
// nothing read can be told to the user.
#pragma once

#include "metatree/IMetaTreeApi.h"

#include "runtime/com/mzComStringC.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

/// The nodes read on the calling thread while the record is alive: made by a build around its
/// run, it takes the marks of that thread until it goes (a record made while another is alive
/// takes them until it goes, then the earlier one takes them again). A node counts as read with
/// every ancestor of it: a child found below a node reads that node too. One thread uses one
/// record; it is neither copied nor moved.
class nodeReadRecordC {
public:
    nodeReadRecordC();
    ~nodeReadRecordC();
    nodeReadRecordC(const nodeReadRecordC&) = delete;
    nodeReadRecordC& operator=(const nodeReadRecordC&) = delete;

    /// Whether the node (not 0) was marked while the record was alive.
    bool isRead(metaTreePtrT node) const { return m_read.count(node) != 0; }
    /// Marks the node and its ancestors up to the first one marked before.
    void mark(metaTreePtrT node);
    /// Marks the node as accounted for (told, or passed by whole): it and what it holds are
    /// not looked at again; its ancestors count as read.
    void markTold(metaTreePtrT node);
    bool isTold(metaTreePtrT node) const { return m_told.count(node) != 0; }
    /// Records that a search by the keyword found nothing below the node.
    void markMissed(metaTreePtrT node, const mzComStringC& key);
    /// The keyword a search below the node found nothing for that the tag (not the keyword
    /// itself, whose node the search compared and passed) may be a misspelling of: equal ignoring
    /// case, or at most two letters added, dropped or changed (one for a
    /// keyword of four letters or fewer); the first such one missed. Empty when there is none.
    mzComStringC missedLike(metaTreePtrT node, const mzComStringC& tag) const;
    /// Whether a search below the node missed any keyword (a cheap test before missedLike).
    bool missedAny(metaTreePtrT node) const { return m_missed.count(node) != 0; }

private:
    std::unordered_set<metaTreePtrT> m_read;
    std::unordered_set<metaTreePtrT> m_told;
    std::unordered_map<metaTreePtrT, std::vector<std::string>> m_missed;
    nodeReadRecordC* m_outer = nullptr;
};

/// While alive, the calling thread marks nothing: a pass over the whole model that rewrites it
/// (a unit rescale) reads every node without building anything of them. The record alive
/// before takes the marks again when the pause goes.
class nodeReadPauseC {
public:
    nodeReadPauseC();
    ~nodeReadPauseC();
    nodeReadPauseC(const nodeReadPauseC&) = delete;
    nodeReadPauseC& operator=(const nodeReadPauseC&) = delete;

private:
    nodeReadRecordC* m_paused;
};

namespace nodeReads {

/// Marks the node as read in the calling thread's record; nothing for node 0 or when no record
/// is alive on the thread (one test of a thread-local pointer).
void markRead(metaTreePtrT node);
/// markTold, markMissed, isTold, missedLike and missedAny of the calling thread's record; nothing,
/// false or empty without one.
void markTold(metaTreePtrT node);
void markMissed(metaTreePtrT node, const mzComStringC& key);
bool isTold(metaTreePtrT node);
mzComStringC missedLike(metaTreePtrT node, const mzComStringC& tag);
bool missedAny(metaTreePtrT node);
/// Whether a record is alive on the calling thread.
bool recording();
/// Whether the node was marked in the calling thread's record; false without a record.
bool isRead(metaTreePtrT node);

} // namespace nodeReads
