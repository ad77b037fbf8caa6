// The attribute map of the creation options ("CREAOPTATTRMAP"): keyed lists of extended
// attributes, whose first entry holds the attributes the builders copy onto the object they build.
#pragma once

#include "model/doc/mExtAttrListC.h"

#include "model/meta/metaObjDictTemplateC.h"
#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The key of one map entry ("CREAOPTATTRMAPKEY", a string value node, for example
/// "PIPINGCHARACTERISTICS"). Owns bit and copy rule as metaObjectC.
class mDocumentCreationOptionAttrMapKeyC : public metaObjStrC {
public:
    mDocumentCreationOptionAttrMapKeyC() = default;
    /// Views (owns 0) or owns the node.
    mDocumentCreationOptionAttrMapKeyC(metaTreePtrT node, int32_t owns) : metaObjStrC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocumentCreationOptionAttrMapKeyC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjStrC(other, ownsOverride) {}
    ~mDocumentCreationOptionAttrMapKeyC() override = default;

    /// "CREAOPTATTRMAPKEY", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("CREAOPTATTRMAPKEY"); }
};

/// The map: "PAIR" children, each a key and an "EXTATTRLIST". findPair (by key text or key view)
/// answers the first pair whose key equals the key (the tree service's node comparison, exact
/// case); getKey and getValue of a pair its key and its attribute list (each appended empty when
/// missing). Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none.
class mDocumentCreationOptionAttrMapC
    : public metaObjDictTemplateC<mDocumentCreationOptionAttrMapKeyC, mExtAttrListC> {
public:
    mDocumentCreationOptionAttrMapC() = default;
    /// Views (owns 0) or owns the node.
    mDocumentCreationOptionAttrMapC(metaTreePtrT node, int32_t owns)
        : metaObjDictTemplateC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocumentCreationOptionAttrMapC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjDictTemplateC(other, ownsOverride) {}
    ~mDocumentCreationOptionAttrMapC() override = default;

    /// "CREAOPTATTRMAP", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("CREAOPTATTRMAP"); }

    /// The index-th "PAIR"; an empty pair when there is none.
    pairT pairAt(int32_t index) const { return at(index); }
};
