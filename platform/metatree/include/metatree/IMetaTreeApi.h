// The meta tree service's interface: the table of tree operations that the plug-in calls on
// the service library KivoMetaApi, in the table's fixed order, and the library's entry point.
// Entries the plug-in never calls only hold their place.
#pragma once

#include <cstdint>

#include "kivocore/mzIStringService.h"
#include "kivocore/mzIUnknown.h"

/// A node of a meta tree: one opaque 64-bit value, 0 for no node. The handle says nothing about
/// ownership; whoever holds it records whether it must release the node.
typedef uint64_t metaTreePtrT;

/// A variant of the core library's variant service: one 8-byte handle, 0 for the empty variant.
typedef uint64_t metaTreeVariantHandle;

/// The tree service. Every operation takes the node handles and values first and answers
/// through its trailing out-parameter, which the caller presets (0, false, no text); the
/// returned code is 0 on success, 1 on failure (out-parameter untouched). Texts are handles of
/// the core library's string service: input texts are passed by handle; an output text is the
/// caller's handle cell, whose text is replaced (a 0 cell receives a new text the caller then
/// owns); renderText and writeTokenText append to the text in the cell. A node handle that names
/// no live node reads as 0. One tree must not be edited by one thread while another thread
/// reads or edits it; different trees may be used on different threads.
struct IMetaTreeApi : mzIUnknown {
    // clang-format off
    /// Changes whenever any tree is modified; callers only compare two stamps.
    /*  3 */ virtual uint32_t getStamp(int32_t* stamp) = 0;
    /*  4 */ virtual uint32_t reserved4() = 0;
    /*  5 */ virtual uint32_t reserved5() = 0;
    /*  6 */ virtual uint32_t reserved6() = 0;
    /// A new tree whose root heads the chain of the text's top-level nodes; the caller owns
    /// the chain. 0 when the file cannot be read or parsed (getLastError says why and where).
    /*  7 */ virtual uint32_t loadFile(mzStringHandle path, metaTreePtrT* root) = 0;
    /*  8 */ virtual uint32_t loadFileEx() = 0;
    /*  9 */ virtual uint32_t parseText(mzStringHandle text, metaTreePtrT* root) = 0;
    /* 10 */ virtual uint32_t parseTextEx() = 0;
    /// Writes the node's tree (a node without parent: with the siblings after it) as a file,
    /// replaced whole or not at all. Mode 0 writes one line, mode 1 one node per line; the
    /// flag is reserved. The result is 1 when written, 0 otherwise.
    /* 11 */ virtual uint32_t saveFile(metaTreePtrT node, mzStringHandle path, uint32_t mode,
                                       int32_t flag, int32_t* result) = 0;
    /* 12 */ virtual uint32_t writeText(metaTreePtrT node, uint32_t mode, int32_t flag,
                                        mzStringHandle* text) = 0;
    /* 13 */ virtual uint32_t renderText(metaTreePtrT node, mzStringHandle* text, uint32_t mode,
                                         int32_t flag) = 0;
    /// The text of the node's own token: a tag, a quoted string, a number or a <variant>.
    /* 14 */ virtual uint32_t writeTokenText(metaTreePtrT node, mzStringHandle* text) = 0;
    /* 15 */ virtual uint32_t reserved15() = 0;
    /* 16 */ virtual uint32_t reserved16() = 0;
    /// Made nodes are free: no parent, no siblings, owned by the caller until linked.
    /// copyNode copies the node's own content without its children.
    /* 17 */ virtual uint32_t copyNode(metaTreePtrT node, metaTreePtrT* copy) = 0;
    /* 18 */ virtual uint32_t newNameToken(mzStringHandle tag, metaTreePtrT* node) = 0;
    /* 19 */ virtual uint32_t newIntToken(int32_t value, metaTreePtrT* node) = 0;
    /* 20 */ virtual uint32_t newDoubleToken(double value, metaTreePtrT* node) = 0;
    /* 21 */ virtual uint32_t newStringToken(mzStringHandle text, metaTreePtrT* node) = 0;
    /* 22 */ virtual uint32_t newVariantToken(metaTreePtrT* node) = 0;
    /// Deletes the node with its subtree; a node heading a chain of top-level nodes deletes the
    /// chain.
    /* 23 */ virtual uint32_t releaseNode(metaTreePtrT node) = 0;
    /// True for name nodes and name tokens.
    /* 24 */ virtual uint32_t isNameNode(metaTreePtrT node, bool* answer) = 0;
    /* 25 */ virtual uint32_t isString(metaTreePtrT node, bool* answer) = 0;
    /* 26 */ virtual uint32_t isNumber(metaTreePtrT node, bool* answer) = 0;
    /* 27 */ virtual uint32_t getTag(metaTreePtrT node, mzStringHandle* tag) = 0;
    /* 28 */ virtual uint32_t getString(metaTreePtrT node, mzStringHandle* text) = 0;
    /// The value of a number token, integers converted.
    /* 29 */ virtual uint32_t getDouble(metaTreePtrT node, double* value) = 0;
    /* 30 */ virtual uint32_t reserved30() = 0;
    /// The 1-based line where the node stood in the text it was parsed from; 0 otherwise.
    /* 31 */ virtual uint32_t getLocation(metaTreePtrT node, uint32_t* line) = 0;
    /* 32 */ virtual uint32_t setTag(metaTreePtrT node, mzStringHandle tag) = 0;
    /* 33 */ virtual uint32_t setInt(metaTreePtrT node, int32_t value) = 0;
    /* 34 */ virtual uint32_t setDouble(metaTreePtrT node, double value) = 0;
    /* 35 */ virtual uint32_t setString(metaTreePtrT node, mzStringHandle text) = 0;
    /* 36 */ virtual uint32_t reserved36() = 0;
    /// The target takes the source's kind and tag or value; children are not touched.
    /* 37 */ virtual uint32_t copyContent(metaTreePtrT target, metaTreePtrT source) = 0;
    /// Appends copies of the source (flag 1: of its whole chain) as the target's last
    /// children and answers the first copy.
    /* 38 */ virtual uint32_t insertCopy(metaTreePtrT target, metaTreePtrT source, uint32_t flag,
                                         metaTreePtrT* first) = 0;
    /* 39 */ virtual uint32_t compareTrees(metaTreePtrT first, metaTreePtrT second, uint32_t mode,
                                           int32_t* order) = 0;
    /// The first node of the chain from start whose own content equals the pattern's (case
    /// mode as compareNodes) and which has, for every child of the pattern, a child with an
    /// equal subtree; 0 when none.
    /* 40 */ virtual uint32_t findMatching(metaTreePtrT start, metaTreePtrT pattern, uint32_t mode,
                                           metaTreePtrT* match) = 0;
    /* 41 */ virtual uint32_t reserved41() = 0;
    /// Unique among the nodes in memory and never reused; 0 for no node.
    /* 42 */ virtual uint32_t getIdentity(metaTreePtrT node, uint64_t* identity) = 0;
    /// The calling thread's last error of a load, parse, save or rendering: 1-based line and
    /// column in the text (0 when it has no place there) and the message (empty: no error).
    /* 43 */ virtual uint32_t getLastError(uint32_t* line, uint32_t* column,
                                           mzStringHandle* message) = 0;
    /* 44 */ virtual uint32_t reserved44() = 0;
    /// A free deep copy of the node with its subtree, not its siblings.
    /* 45 */ virtual uint32_t cloneTree(metaTreePtrT node, metaTreePtrT* copy) = 0;
    /* 46 */ virtual uint32_t cloneTreeAlt(metaTreePtrT node, metaTreePtrT* copy) = 0;
    /// Navigation: 0 where there is no such node (getParent of a root or free node).
    /* 47 */ virtual uint32_t getParent(metaTreePtrT node, metaTreePtrT* parent) = 0;
    /* 48 */ virtual uint32_t reserved48() = 0;
    /* 49 */ virtual uint32_t getNext(metaTreePtrT node, metaTreePtrT* next) = 0;
    /* 50 */ virtual uint32_t getPrevious(metaTreePtrT node, metaTreePtrT* previous) = 0;
    /* 51 */ virtual uint32_t getFirstChild(metaTreePtrT node, metaTreePtrT* child) = 0;
    /* 52 */ virtual uint32_t getFirstOfChain(metaTreePtrT node, metaTreePtrT* first) = 0;
    /* 53 */ virtual uint32_t reserved53() = 0;
    /// -1, 0 or 1: kind, then tag, text or value, then the children in order. Case mode 1
    /// compares texts exactly, any other mode ignores case. Numbers compare by value.
    /* 54 */ virtual uint32_t compareNodes(metaTreePtrT first, metaTreePtrT second,
                                           uint32_t caseMode, int32_t* order) = 0;
    /// Unlinks the node with its subtree; it becomes a free node owned by the caller.
    /* 55 */ virtual uint32_t detach(metaTreePtrT node, metaTreePtrT* detached) = 0;
    /* 56 */ virtual uint32_t reserved56() = 0;
    /// The number of nodes from the node to the end of its chain; 0 for node 0.
    /* 57 */ virtual uint32_t countChain(metaTreePtrT node, int32_t* count) = 0;
    /* 58 */ virtual uint32_t reserved58() = 0;
    /* 59 */ virtual uint32_t removeChildren(metaTreePtrT node) = 0;
    /// Linking: the first argument is a free node (one still linked is unlinked first); a
    /// link that would put a node below itself is refused. appendChildren appends the node and
    /// the siblings after it as the parent's last children, in order.
    /* 60 */ virtual uint32_t prependChild(metaTreePtrT node, metaTreePtrT parent) = 0;
    /* 61 */ virtual uint32_t appendSibling(metaTreePtrT node, metaTreePtrT after) = 0;
    /* 62 */ virtual uint32_t insertAfter(metaTreePtrT node, metaTreePtrT after) = 0;
    /* 63 */ virtual uint32_t insertBefore(metaTreePtrT node, metaTreePtrT before) = 0;
    /* 64 */ virtual uint32_t appendChildren(metaTreePtrT first, metaTreePtrT parent) = 0;
    /* 65 */ virtual uint32_t newNamedNode(mzStringHandle tag, metaTreePtrT* node) = 0;
    /// The index-th node of the chain from the node (0: the node itself); 0 beyond the end.
    /* 66 */ virtual uint32_t getSiblingAt(metaTreePtrT node, uint32_t index,
                                           metaTreePtrT* sibling) = 0;
    /// A new name node under the parent, before the child at position (-1: after the last).
    /* 67 */ virtual uint32_t createNamedChild(metaTreePtrT parent, mzStringHandle tag,
                                               int32_t position, metaTreePtrT* child) = 0;
    /* 68 */ virtual uint32_t reserved68() = 0;
    /* 69 */ virtual uint32_t reserved69() = 0;
    /* 70 */ virtual uint32_t reserved70() = 0;
    /* 71 */ virtual uint32_t reserved71() = 0;
    /* 72 */ virtual uint32_t reserved72() = 0;
    /* 73 */ virtual uint32_t isVariant(metaTreePtrT node, bool* answer) = 0;
    /// The value of a variant token into the variant of the caller's cell (a 0 cell receives a
    /// new variant the caller then owns); 1 for a node that is no variant token.
    /* 74 */ virtual uint32_t getVariant(metaTreePtrT node, metaTreeVariantHandle* value) = 0;
    /// Replaces a variant token's value with the variant's (0: the empty variant). A tree holds
    /// no arrays, objects or custom values: such a variant is stored as the empty variant.
    /* 75 */ virtual uint32_t setVariant(metaTreePtrT node, metaTreeVariantHandle value) = 0;
    /* 76 */ virtual uint32_t getNumber(metaTreePtrT node, int32_t* number) = 0;
    // clang-format on

protected:
    ~IMetaTreeApi() = default;
};

/// The library's entry point, exported as "getIMetaTreeApi": stores the service in *cell.
typedef void (*getIMetaTreeApiFn)(IMetaTreeApi** cell);
