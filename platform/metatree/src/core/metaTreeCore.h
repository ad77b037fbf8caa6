// The operations of the meta tree service over its node store: text in and out, creating,
// reading, editing, linking, copying, comparing and searching nodes. Each function is one
// operation of the service's interface, in the interface's order, plus the extras at the end.
#pragma once

#include "core/treeErrorC.h"
#include "core/treeVariantC.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace metatree {

// A node handle: 0 is no node. Handles of released nodes stay invalid for the life of the
// process (never reused); every function treats an invalid handle as 0.
using nodeHandleT = std::uint64_t;

enum class nodeKindE : std::uint8_t { Unused, NameNode, NameToken, String, Number, Variant };

// Thread safety of all functions: any thread may call them; one tree must not be edited by one
// thread while another thread reads or edits it. Every edit (including creating and releasing
// nodes) changes the modification stamp. Functions that take "free node" arguments unlink a
// node that is still linked first; links that would put a node below itself are refused.

// The modification stamp; callers only compare two stamps for equality.
std::int32_t getStamp();

// Parses a neutral text file into a new tree and returns its root, which heads the chain of the
// file's top-level nodes; the caller owns the chain. 0 when the file cannot be read or parsed
// (lastError says why and where) or holds no node. A text that would build more nodes than
// the budget fails with "too many nodes"; a budget of 0 is one node per 4 bytes of text plus
// 1,048,576, which bounds the nodes' memory to 8 times the text, and never more than 33,554,432
// nodes, with each 24 bytes that its names, long strings and variants take counted as a node
// (the first 1.5 MiB of them free), which bounds the model to about 0.93 GB whatever the text.
nodeHandleT loadFile(const std::filesystem::path& path, std::uint64_t nodeBudget = 0);
// The same for a text in memory.
nodeHandleT parseText(std::u16string_view text, std::uint64_t nodeBudget = 0);
nodeHandleT parseUtf8(std::string_view text, std::uint64_t nodeBudget = 0);

// Writes the tree of the node as a file: the node with its subtree and, for a node without
// parent, the siblings that follow it. Mode 0 writes one line, any other mode one node per line;
// the flag is reserved. The file is replaced only when the whole text was written. Returns 1,
// or 0 with lastError set when the tree cannot be written as text or the file not written.
std::int32_t saveFile(nodeHandleT node, const std::filesystem::path& path, std::uint32_t mode,
                      std::int32_t flag);
// Renders what saveFile writes; the empty text (lastError set) on failure.
std::u16string writeText(nodeHandleT node, std::uint32_t mode, std::int32_t flag);
// Appends the rendering to `text`; false (lastError set, text unchanged) on failure.
bool renderText(nodeHandleT node, std::u16string& text, std::uint32_t mode, std::int32_t flag);
// The same rendering appended as UTF-8.
bool renderUtf8(nodeHandleT node, std::string& text, std::uint32_t mode);
// Appends the text of the node's own token (its tag, quoted string, number or <variant>).
bool writeTokenText(nodeHandleT node, std::u16string& text);

// A copy of the node's own content (kind, tag or value, location) without its children.
nodeHandleT copyNode(nodeHandleT node);
nodeHandleT newNameToken(std::u16string_view tag);
nodeHandleT newIntToken(std::int32_t value);
nodeHandleT newDoubleToken(double value);
nodeHandleT newStringToken(std::u16string_view text);
// A variant token holding the empty variant.
nodeHandleT newVariantToken();
// Deletes the node with its subtree after unlinking it. A node without parent and without
// previous sibling heads a chain its owner holds: the whole chain is deleted.
void releaseNode(nodeHandleT node);

// True for name nodes and name tokens.
bool isNameNode(nodeHandleT node);
bool isString(nodeHandleT node);
bool isNumber(nodeHandleT node);
// The tag of a name node or name token; empty for other nodes. Stays valid for the process.
std::u16string_view getTag(nodeHandleT node);
std::u16string getString(nodeHandleT node);
// The value of a number token, integers converted; 0 for other nodes.
double getDouble(nodeHandleT node);
// The 1-based line where the node's token started in the text it was parsed from; 0 for nodes
// made otherwise.
std::uint32_t getLocation(nodeHandleT node);
// Setters change a node of the matching kind only (setTag: name nodes and name tokens) and
// return false otherwise. setInt makes the number an integer, setDouble a double.
bool setTag(nodeHandleT node, std::u16string_view tag);
bool setInt(nodeHandleT node, std::int32_t value);
bool setDouble(nodeHandleT node, double value);
bool setString(nodeHandleT node, std::u16string_view text);

// Gives the target the source's kind and tag or value; children are not touched.
bool copyContent(nodeHandleT target, nodeHandleT source);
// Appends deep copies of the source (flag 1: of the source and the siblings that follow it) as
// the last children of the target, linked in order; returns the first copy.
nodeHandleT insertCopy(nodeHandleT target, nodeHandleT source, std::uint32_t flag);
// 0 when the two subtrees are equal; see compareNodes.
std::int32_t compareTrees(nodeHandleT first, nodeHandleT second, std::uint32_t mode);
// Unique among the nodes in memory, never reused, never 0 for a node.
std::uint64_t getIdentity(nodeHandleT node);
// A free deep copy of the node with its subtree (not its siblings).
nodeHandleT cloneTree(nodeHandleT node);
nodeHandleT cloneTreeAlt(nodeHandleT node);
// Navigation; 0 where there is no such node. getPrevious of a first child is 0.
nodeHandleT getParent(nodeHandleT node);
nodeHandleT getNext(nodeHandleT node);
nodeHandleT getPrevious(nodeHandleT node);
nodeHandleT getFirstChild(nodeHandleT node);
nodeHandleT getFirstOfChain(nodeHandleT node);
// Orders two subtrees: kind, then tag, text or value, then the children in order (a missing
// child orders first); -1, 0 or 1. Case mode 1 compares texts exactly, any other mode compares
// them upper-cased. Number tokens compare by value, so 1 equals 1.0.
std::int32_t compareNodes(nodeHandleT first, nodeHandleT second, std::uint32_t caseMode);
// Unlinks the node with its subtree, which becomes a free node owned by the caller.
nodeHandleT detach(nodeHandleT node);
// The number of nodes from this node to the end of its chain; 0 for node 0.
std::int32_t countChain(nodeHandleT node);
// Deletes all children of the node with their subtrees.
bool removeChildren(nodeHandleT node);
bool prependChild(nodeHandleT node, nodeHandleT parent);
bool appendSibling(nodeHandleT node, nodeHandleT after);
bool insertAfter(nodeHandleT node, nodeHandleT after);
bool insertBefore(nodeHandleT node, nodeHandleT before);
// Appends the node and the siblings that follow it as the last children of the parent, in order.
bool appendChildren(nodeHandleT first, nodeHandleT parent);
// A free name node (a keyword that takes children).
nodeHandleT newNamedNode(std::u16string_view tag);
// The index-th node of the chain from the node (0 = the node); 0 beyond the end.
nodeHandleT getSiblingAt(nodeHandleT node, std::uint32_t index);
// A new name node as child of the parent, before the child at `position` (-1 or past the end:
// after the last child).
nodeHandleT createNamedChild(nodeHandleT parent, std::u16string_view tag, std::int32_t position);
bool isVariant(nodeHandleT node);
// The value of a variant token; the empty variant for other nodes.
treeVariantC getVariant(nodeHandleT node);
bool setVariant(nodeHandleT node, const treeVariantC& value);
// The low 32 bits of the node's 64-bit number, which is never reused within the process;
// never 0.
std::int32_t getNumber(nodeHandleT node);

// Beyond the table.
// The first node of the chain from `start` that matches the pattern: equal own content (as
// compareNodes with the mode) and, for every child of the pattern, a child with an equal subtree.
nodeHandleT findMatching(nodeHandleT start, nodeHandleT pattern, std::uint32_t mode);
// The kind of the node; Unused for node 0 and invalid handles.
nodeKindE getKind(nodeHandleT node);
// The number of nodes alive in the process.
std::int64_t liveNodeCount();
// For tests: the calling thread's next node gets the number `next`, which must lie past every
// number handed out so far (false otherwise, nothing changed).
bool skipNodeNumbers(std::uint64_t next);
// The rendering renderUtf8 appends, handed to `put` in parts of about 16 KiB instead (in
// mode 1, whole lines), so a large tree's text never lies in memory whole. False when the tree
// cannot be written as text (lastError set; the parts before it were handed over) or when `put`
// answered false.
bool renderUtf8Parts(nodeHandleT node, std::uint32_t mode,
                     const std::function<bool(std::string_view)>& put);

} // namespace metatree
