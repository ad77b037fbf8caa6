// mBaseDllC, the descriptor in which a CAD interface module describes itself to the catalogue:
// its information ("INFO"), the output formats it writes ("OUTFMTS") and the input formats it
// reads, each in an input/output pair ("IOPAIRS"), and its option tree ("OPTIONS"). Every
// operation builds the descriptor; the getters append their node empty when it is missing, and
// a value writer overwrites the value node's first token or puts a new one in front.
#pragma once

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mDllIfaceInfoC;
class mDllIfaceOptionsC;
class mIoPairC;
class mIoPairsC;
class mOutFormatItemC;
class mOutFormatItemsC;

/// The base of every descriptor view and, as itself, the descriptor's root (any keyword). Owns
/// bit and copy rule as metaObjectC; on an empty view the getters answer empty views and the
/// writers change nothing.
class mBaseDllC : public metaObjectC {
public:
    mBaseDllC() = default;
    mBaseDllC(const mBaseDllC& source) = default;
    mBaseDllC& operator=(const mBaseDllC& source) = default;
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mBaseDllC(const metaObjectC& other, int32_t ownsOverride) : metaObjectC(other, ownsOverride) {}
    /// Views (owns 0) or owns the node.
    mBaseDllC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    ~mBaseDllC() override = default;

    /// The node seen as a plain façade (the descriptor part of the lists, which hold a second
    /// metaObjectC part), for the navigation and editing of metaObjectC.
    metaObjectC& object() { return *this; }
    const metaObjectC& object() const { return *this; }

    // ---- the root (mBaseDllC.cpp) ---------------------------------------------------------
    /// A view of "INFO".
    mDllIfaceInfoC getInfo();
    /// A view of "OUTFMTS".
    mOutFormatItemsC getOutFormats();
    /// A view of "IOPAIRS".
    mIoPairsC getIoPairs();
    /// A view of "OPTIONS", the module's option tree.
    mDllIfaceOptionsC getOptions();
    /// Writes "NAME", "VERSION", "DESC" and "DATE" of "INFO", in this order; answers getInfo.
    mDllIfaceInfoC setInfo(const mzComStringC& name, const mzComStringC& version,
                           const mzComStringC& description, const mzComStringC& date);
    /// Appends an "OUTFMT" to "OUTFMTS" holding "NAME", "GROUP", "FILEEXT", "TOOLBARBMP", "DESC"
    /// and "OUTMODE" = mode, in this order; answers a view of it. Two formats of one name are
    /// two items.
    mOutFormatItemC addOutFormat(int32_t mode, const mzComStringC& name, const mzComStringC& group,
                                 const mzComStringC& fileExt, const mzComStringC& toolbarBmp,
                                 const mzComStringC& description);
    /// Appends an "IOPAIR" to "IOPAIRS" whose "INFMT" holds "NAME", "INMODE" = mode, "GROUP",
    /// "FILEEXT", "TOOLBARBMP" and "DESC", in this order; answers a view of the pair.
    mIoPairC addInFormat(int32_t mode, const mzComStringC& name, const mzComStringC& group,
                         const mzComStringC& fileExt, const mzComStringC& toolbarBmp,
                         const mzComStringC& description);

protected:
    /// Writes the text / integer value under the key (appended when missing).
    void writeText(const char* key, const mzComStringC& text);
    void writeInt(const char* key, int32_t value);
};
