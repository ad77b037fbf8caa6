// The dictionaries: a node whose "PAIR" children each hold a key node and a value node, with
// the pair façade metaObjDictPairTemplateC and the dictionary façade metaObjDictTemplateC.
#pragma once

#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaTreeApi.h"

#include <cstdint>

/// One entry of a dictionary: a "PAIR" node whose K::keyword() child is the key and whose
/// V::keyword() child is the value (other children are ignored). K and V are façade classes
/// constructible over (node, owns) with a static keyword(). Reaching the key or the value appends
/// that child empty when it is missing. Owns bit and copy rule as metaObjectC.
template <class K, class V> class metaObjDictPairTemplateC : public metaObjectC {
public:
    metaObjDictPairTemplateC() = default;
    metaObjDictPairTemplateC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    metaObjDictPairTemplateC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}

    static mzComStringC keyword() { return mzComStringC("PAIR"); }
    /// A view of the key child; an empty view for an empty pair.
    K getKey() { return K(childByKey(K::keyword()), 0); }
    /// A view of the value child; an empty view for an empty pair.
    V getValue() { return V(childByKey(V::keyword()), 0); }
    /// The façade's node / the node is a name node tagged "PAIR" (case-sensitive).
    static bool isPair(const metaObjectC& facade) { return isPair(facade.getNodeHandle()); }
    static bool isPair(metaTreePtrT node) {
        return metaApi::isNameNode(node) && metaApi::getTag(node) == keyword();
    }
};

/// A dictionary: a keyed container of "PAIR" children. Keys are text values (K derives from
/// metaObjStrC); two keys are equal when the tree service's node comparison with case mode 1
/// (exact) finds their subtrees equal (metaObjectC::compareWith answers 0). Pairs keep the
/// order they were added in; a key may occur more than once, and lookups find the first. Rules
/// of metaObjKeyContainerC otherwise.
template <class K, class V>
class metaObjDictTemplateC : public metaObjKeyContainerTemplateC<metaObjDictPairTemplateC<K, V>> {
public:
    using pairT = metaObjDictPairTemplateC<K, V>;

    metaObjDictTemplateC() = default;
    metaObjDictTemplateC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC<pairT>(node, owns) {}
    metaObjDictTemplateC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjKeyContainerTemplateC<pairT>(other, ownsOverride) {}

    /// A view of a new empty "PAIR" appended as the last child (also when the key exists
    /// already); an empty view for an empty façade.
    pairT addPair() { return pairT(this->addNamedChild(pairT::keyword(), metaObjectC(), 0), 0); }
    /// The number of "PAIR" children.
    int32_t countPairs() const { return this->count(); }
    /// A view of the first pair whose key equals the key's node; an empty view when none. A
    /// pair without key child gets an empty one on the way.
    pairT findPair(const K& key) const;
    /// The same for a key holding the text (made as a free node, released afterwards).
    pairT findPair(const mzComStringC& text) const;
};

template <class K, class V>
typename metaObjDictTemplateC<K, V>::pairT
metaObjDictTemplateC<K, V>::findPair(const K& key) const {
    // Frozen: key children created on the way do not send the walk back to the start.
    metaObjEnumC walk = metaObjEnumC::begin(*this, true);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        const metaTreePtrT child = walk.current();
        if (child == 0) {
            break;
        }
        if (!pairT::isPair(child)) {
            continue;
        }
        pairT pair(child, 0);
        if (pair.getKey().compareWith(key, 1) == 0) {
            return pair;
        }
    }
    return pairT();
}

template <class K, class V>
typename metaObjDictTemplateC<K, V>::pairT
metaObjDictTemplateC<K, V>::findPair(const mzComStringC& text) const {
    K key(metaApi::newNamedNode(K::keyword()), 1);
    key.setString(text);
    return findPair(key);
}
