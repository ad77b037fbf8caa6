// mExtAttrLanguageListC, the attribute lists of a model object per language ("EXTLANGATTR"), with
// the language identifiers that key them and the lookups that fall back to the "default"
// language and to the object's own attribute list.
#pragma once

#include "model/doc/mExtAttrBaseC.h"
#include "model/doc/mExtAttrListC.h"

#include "model/meta/metaObjDictTemplateC.h"
#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A language identifier ("ATTRLANGIDENT", a string value node, for example "de" or "default").
/// Owns bit and copy rule as metaObjectC.
class mExtAttrLanguageIdentC : public metaObjStrC {
public:
    mExtAttrLanguageIdentC() = default;
    /// Views (owns 0) or owns the node.
    mExtAttrLanguageIdentC(metaTreePtrT node, int32_t owns) : metaObjStrC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mExtAttrLanguageIdentC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjStrC(other, ownsOverride) {}
    ~mExtAttrLanguageIdentC() override = default;

    /// "ATTRLANGIDENT", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("ATTRLANGIDENT"); }
    /// A view over a new free "ATTRLANGIDENT" node (in no tree), owning it when owns is set.
    static mExtAttrLanguageIdentC create(int32_t owns);
};

/// The per-language lists: "PAIR" children, each holding an "ATTRLANGIDENT" and that language's
/// "EXTATTRLIST". findPair (by identifier text or key view) answers the first pair whose
/// identifier equals the key (the tree service's node comparison, exact case), getKey and getValue
/// of a pair its identifier and its list (each appended empty when missing). Owns bit and copy
/// rule as metaObjectC; default-constructed it views no node and owns none.
class mExtAttrLanguageListC : public metaObjDictTemplateC<mExtAttrLanguageIdentC, mExtAttrListC> {
public:
    mExtAttrLanguageListC() = default;
    /// Views (owns 0) or owns the node.
    mExtAttrLanguageListC(metaTreePtrT node, int32_t owns) : metaObjDictTemplateC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mExtAttrLanguageListC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjDictTemplateC(other, ownsOverride) {}
    ~mExtAttrLanguageListC() override = default;

    /// "EXTLANGATTR", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("EXTLANGATTR"); }
};

// The attributes of an owner, a model object that carries an "EXTATTRLIST" (its language-neutral
// list) and possibly an "EXTLANGATTR" child. Each getter appends the child empty when missing;
// views answered never own their node.

/// The owner's "EXTATTRLIST".
mExtAttrListC getExtAttrList(metaObjectC& owner);
/// The owner's "EXTLANGATTR".
mExtAttrLanguageListC getLanguageList(metaObjectC& owner);
/// The attribute of the name (ignoring case) in the language's list; when the language has no
/// pair or its list lacks the name: with useDefault, the same in the "default" language's list,
/// and last in the owner's own list; without useDefault a view without node.
mExtAttrBaseC getLanguageAttribute(metaObjectC& owner, const mzComStringC& language,
                                   const mzComStringC& name, bool useDefault);
/// The language's list when it has a pair; otherwise, with useDefault, the "default" language's
/// list when that has a pair, else the owner's own list; without useDefault a view without node.
mExtAttrListC getLanguageAttributeList(metaObjectC& owner, const mzComStringC& language,
                                       bool useDefault);
