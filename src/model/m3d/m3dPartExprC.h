// The expressions of a part ("PARTEXPR"): the references that tie an expression text to the node
// it belongs to ("PARTEXPRREFS" of "PARTEXPRREF"), each with the names of the variables the
// expression depends on.
#pragma once

#include "model/m3d/m3dBaseObjC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjListContainerC.h"
#include "model/meta/metaObjectRefC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

// Every class here: owns bit and copy rule as metaObjectC; default-constructed it views no node
// and owns none. The getters answer views (not owning) of the first child with their keyword,
// appended empty as the last child when missing (nothing for an empty façade).

/// The names of the variables an expression depends on ("PARTEXPRREFDEP"), one string each.
class m3dPartEpxrRefDependVarsC : public metaObjListStrContainerC {
public:
    m3dPartEpxrRefDependVarsC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartEpxrRefDependVarsC(metaTreePtrT node, int32_t owns)
        : metaObjListStrContainerC(node, owns) {}
    ~m3dPartEpxrRefDependVarsC() override = default;

    /// "PARTEXPRREFDEP", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PARTEXPRREFDEP", -1); }
};

/// One expression reference: "MOREF" (the node the expression belongs to), "EXPR" (the text) and
/// "PARTEXPRREFDEP".
class m3dPartExprRefC : public m3dBaseObjC {
public:
    m3dPartExprRefC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartExprRefC(metaTreePtrT node, int32_t owns) : m3dBaseObjC(node, owns) {}
    ~m3dPartExprRefC() override = default;

    /// "PARTEXPRREF", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PARTEXPRREF", -1); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// "MOREF", the reference record of the node the expression belongs to.
    metaObjectRefC getReference();
    /// The "EXPR" text (appended when missing); "" when it holds none.
    mzComStringC getExpression();
    /// "PARTEXPRREFDEP".
    m3dPartEpxrRefDependVarsC getDependVars();
};

/// The expression references, in child order; only "PARTEXPRREF" children count.
class m3dPartExprRefsC : public metaObjKeyContainerTemplateC<m3dPartExprRefC> {
public:
    m3dPartExprRefsC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartExprRefsC(metaTreePtrT node, int32_t owns) : metaObjKeyContainerTemplateC(node, owns) {}
    ~m3dPartExprRefsC() override = default;

    /// "PARTEXPRREFS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PARTEXPRREFS", -1); }

    /// The index-th "PARTEXPRREF" (from 0); a view without node when there is none.
    m3dPartExprRefC getExprRef(int32_t index) const { return at(index); }
    /// The first reference whose "MOREF" targets the node (each "MOREF" appended when missing
    /// as it is read); a view without node when none does, or for node 0.
    m3dPartExprRefC findByTarget(metaTreePtrT node) const;
};

/// The expressions block of a part.
class m3dPartExprC : public m3dBaseObjC {
public:
    m3dPartExprC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartExprC(metaTreePtrT node, int32_t owns) : m3dBaseObjC(node, owns) {}
    ~m3dPartExprC() override = default;

    /// "PARTEXPR", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PARTEXPR", -1); }

    /// "PARTEXPRREFS".
    m3dPartExprRefsC getExprRefs() {
        return m3dPartExprRefsC(childByKey(m3dPartExprRefsC::keyword()), 0);
    }
};
