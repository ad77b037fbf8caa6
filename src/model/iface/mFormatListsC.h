// The format lists of a module descriptor: the output formats ("OUTFMTS", children "OUTFMT") and
// the input/output pairs ("IOPAIRS", children "IOPAIR", each holding an "INFMT").
#pragma once

#include "model/iface/mBaseDllC.h"
#include "model/iface/mFormatItemC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

/// One input/output pair. Owns bit and copy rule as metaObjectC.
class mIoPairC : public mBaseDllC {
public:
    mIoPairC(const mIoPairC& source) = default;
    mIoPairC(metaTreePtrT node, int32_t owns) : mBaseDllC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("IOPAIR"); }
    static mzComStringC getClassName() { return keyword(); }

    /// A view of the pair's "INFMT" (appended empty when missing).
    mInFormatItemC getInFormat() { return mInFormatItemC(childByName("INFMT"), 0); }
};

/// The output formats. Its descriptor part and its container part view one node (reach the
/// node through object()).
class mOutFormatItemsC : public mBaseDllC, public metaObjKeyContainerTemplateC<mOutFormatItemC> {
public:
    mOutFormatItemsC(metaTreePtrT node, int32_t owns)
        : mBaseDllC(node, owns), metaObjKeyContainerTemplateC(node, owns) {}

    using mBaseDllC::object;
    static mzComStringC keyword() { return mzComStringC("OUTFMTS"); }
    static mzComStringC getClassName() { return keyword(); }

    /// A view of a new empty "OUTFMT" appended as the last child.
    mOutFormatItemC add() {
        return mOutFormatItemC(object().addChild(mOutFormatItemC::keyword()), 0);
    }
};

/// The input/output pairs. Its container part and its descriptor part view one node.
class mIoPairsC : public metaObjKeyContainerTemplateC<mIoPairC>, public mBaseDllC {
public:
    mIoPairsC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns), mBaseDllC(node, owns) {}

    using mBaseDllC::object;
    static mzComStringC keyword() { return mzComStringC("IOPAIRS"); }
    static mzComStringC getClassName() { return keyword(); }

    /// A view of a new empty "IOPAIR" appended as the last child.
    mIoPairC add() { return mIoPairC(object().addChild(mIoPairC::keyword()), 0); }
};
