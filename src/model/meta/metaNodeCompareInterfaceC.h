// Node matchers and the searches built on them: the small objects that decide whether one node
// is the node sought (by keyword, keyword and value, number or text), and the walks that find
// or count such nodes along a chain and, to a given depth, below it.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

class metaObjectC;

/// Decides whether a node is the one sought. Matchers are made on the stack for one search on
/// the calling thread; metaNodeCompareKeyNrC changes its own state while matching, so a
/// matcher serves one search at a time. Texts compare case-sensitively.
class metaNodeCompareInterfaceC {
public:
    virtual ~metaNodeCompareInterfaceC() = default;
    virtual bool matches(metaTreePtrT node) = 0;
};

/// A name node whose tag equals the key.
class metaNodeCompareKeyC : public metaNodeCompareInterfaceC {
public:
    explicit metaNodeCompareKeyC(const mzComStringC& key) : m_key(key) {}
    bool matches(metaTreePtrT node) override;

private:
    mzComStringC m_key;
};

/// The (remaining + 1)-th name node with the key: each node with the key counts remaining
/// down until it is 0.
class metaNodeCompareKeyNrC : public metaNodeCompareInterfaceC {
public:
    metaNodeCompareKeyNrC(const mzComStringC& key, int32_t remaining)
        : m_key(key), m_remaining(remaining) {}
    bool matches(metaTreePtrT node) override;

private:
    mzComStringC m_key;
    int32_t m_remaining;
};

/// A name node whose tag contains the key.
class metaNodeCompareKeyPartC : public metaNodeCompareInterfaceC {
public:
    explicit metaNodeCompareKeyPartC(const mzComStringC& key) : m_key(key) {}
    bool matches(metaTreePtrT node) override;

private:
    mzComStringC m_key;
};

/// A name node with the key whose first child is a number token equal to the value.
class metaNodeCompareKeyDoubleC : public metaNodeCompareInterfaceC {
public:
    metaNodeCompareKeyDoubleC(const mzComStringC& key, double value) : m_key(key), m_value(value) {}
    bool matches(metaTreePtrT node) override;

private:
    mzComStringC m_key;
    double m_value;
};

/// A name node with the key whose first child is a string token equal to the text.
class metaNodeCompareKeyStrC : public metaNodeCompareInterfaceC {
public:
    metaNodeCompareKeyStrC(const mzComStringC& key, const mzComStringC& text)
        : m_key(key), m_text(text) {}
    bool matches(metaTreePtrT node) override;

private:
    mzComStringC m_key;
    mzComStringC m_text;
};

/// A number token equal to the value.
class metaNodeCompareDoubleC : public metaNodeCompareInterfaceC {
public:
    explicit metaNodeCompareDoubleC(double value) : m_value(value) {}
    bool matches(metaTreePtrT node) override;

private:
    double m_value;
};

/// A string token whose text equals the text.
class metaNodeCompareStrC : public metaNodeCompareInterfaceC {
public:
    explicit metaNodeCompareStrC(const mzComStringC& text) : m_text(text) {}
    bool matches(metaTreePtrT node) override;

private:
    mzComStringC m_text;
};

/// A string token whose text contains the text.
class metaNodeCompareStrPartC : public metaNodeCompareInterfaceC {
public:
    explicit metaNodeCompareStrPartC(const mzComStringC& text) : m_text(text) {}
    bool matches(metaTreePtrT node) override;

private:
    mzComStringC m_text;
};

// The searches. Each visits the chain from its start node in order; after a node that the
// matcher does not accept it searches that node's children first when depth is not 0, with
// depth - 1 (a negative depth descends without limit). Depth 0 searches the chain only. The
// walks hold no lock and keep no state beyond the call; a start node of 0 finds nothing.

/// The first node the matcher accepts; 0 when none.
metaTreePtrT findMatchingNode(metaTreePtrT start, metaNodeCompareInterfaceC& matcher,
                              int32_t depth);
/// findMatchingNode with a metaNodeCompareKeyC for the key.
metaTreePtrT findChildByKey(metaTreePtrT start, const mzComStringC& key, int32_t depth);
/// Searches from the cursor's next sibling on, moving the cursor onto each chain node it visits:
/// afterwards the cursor rests on the match, or on the chain node below which the match was
/// found, or on 0 when there is none.
metaTreePtrT findNextMatching(metaTreePtrT& cursor, metaNodeCompareInterfaceC& matcher,
                              int32_t depth);
metaTreePtrT findNextByKey(metaTreePtrT& cursor, const mzComStringC& key, int32_t depth);
/// The same walking backward over the previous siblings; descents into children run forward.
metaTreePtrT findPreviousMatching(metaTreePtrT& cursor, metaNodeCompareInterfaceC& matcher,
                                  int32_t depth);
metaTreePtrT findPreviousByKey(metaTreePtrT& cursor, const mzComStringC& key, int32_t depth);
/// How many nodes the matcher accepts, in the same visiting order.
int32_t countMatching(metaTreePtrT start, metaNodeCompareInterfaceC& matcher, int32_t depth);

/// The first child of the container's node, from its first child along the siblings, that the
/// tree service's pattern search accepts against the pattern's node with match mode 1: a node
/// with the pattern's own content holding, for every child of the pattern, a child with an
/// equal subtree. 0 when either façade is empty or nothing matches.
metaTreePtrT findChildMatching(const metaObjectC& container, const metaObjectC& pattern);
