// The keyword nodes of a model that nothing read: after a build every keyword node below a node
// the build read, that the build itself never read, is told to the user at its line, unless it
// stands where the build reads nothing by design (one short table, each entry with its reason).
#pragma once

#include "runtime/com/mzComStringC.h"

#include "metatree/IMetaTreeApi.h"

/// Whether a keyword node under that parent keyword is read nowhere by design (the table of
/// decisions: a SKETCH or PLANE in ITEMS is built only when a feature names it).
bool isReadNowhereByDesign(const mzComStringC& parent, const mzComStringC& keyword);

/// A level-25 creation warning for the keyword node, which the build passes over, and the node
/// counted as told (a later look for unread nodes passes it by): the text (when empty: "'KEYWORD'
/// under PARENT "NAME" is read by nothing; it is passed over", with the parent's NAME, or, for a
/// parent without one, "PARENT in KEYWORD "NAME"" of the nearest named node around it, and when
/// the node may be a misspelling of a keyword the build looked for there and did not find, " (the
/// build looks for KEY there: is it misspelt?)"), then place on the next line. The source is the
/// part or assembly the node belongs to. Nothing for node 0.
void tellUnreadNode(metaTreePtrT node, const mzComStringC& place,
                    const mzComStringC& text = mzComStringC());

/// Tells every keyword node below top (a node the build read) that the calling thread's read
/// record holds as not read: the outermost such node of each branch, not what it holds. Nodes
/// the build made itself (no line in the text), name tokens (values, such as TYP's EXTRUDE) and
/// the nodes of the table of nodes read nowhere by design are passed by. Each warning ends with
/// "at FILE:LINE: KEYWORD "NAME"" for the model file. Nothing when top is 0, was not read, or
/// no record is kept on the thread. With onlyWhereMissed (a build that failed and so did not
/// read all it would have) only nodes whose keyword is near one a search found nothing for
/// beside them are told (PARM where PARAM was looked for): those that may be what the builder
/// looked for.
void tellUnreadNodesBelow(metaTreePtrT top, const mzComStringC& modelFile,
                          bool onlyWhereMissed = false);

/// A feature left out whole, told so by the caller's warning right after: its near misses
/// (tellNearMissesBelow) are told first, then the node counts as told, so that nothing it holds
/// is told again as read by nothing.
void tellLeftOut(metaTreePtrT feature);

/// The near misses of a feature the build made, left out or failed: tellUnreadNodesBelow with
/// onlyWhereMissed, for the model file of the build running on this thread. Called as soon as
/// the feature is done (and before a warning that leaves it out), so that the keyword it missed
/// is told beside what followed from it.
void tellNearMissesBelow(metaTreePtrT top);
