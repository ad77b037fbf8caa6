// The format items of a module descriptor: the common texts of a format (mFormatItemC), the
// output format "OUTFMT" with its "OUTMODE" and the input format "INFMT" with its "INMODE".
#pragma once

#include "model/iface/mBaseDllC.h"

/// The texts every format has. Owns bit and copy rule as metaObjectC.
class mFormatItemC : public mBaseDllC {
public:
    mFormatItemC(const mFormatItemC& source) = default;
    mFormatItemC(metaTreePtrT node, int32_t owns) : mBaseDllC(node, owns) {}

    void setName(const mzComStringC& name) { writeText("NAME", name); }
    /// Also the writer of an option item's group text.
    void setGroup(const mzComStringC& group) { writeText("GROUP", group); }
    void setFileExt(const mzComStringC& fileExt) { writeText("FILEEXT", fileExt); }
    void setToolbarBmp(const mzComStringC& toolbarBmp) { writeText("TOOLBARBMP", toolbarBmp); }
    void setDesc(const mzComStringC& description) { writeText("DESC", description); }
};

/// An output format, "OUTFMT"; modes 0 to 3.
class mOutFormatItemC : public mFormatItemC {
public:
    mOutFormatItemC(const mOutFormatItemC& source) = default;
    mOutFormatItemC(metaTreePtrT node, int32_t owns) : mFormatItemC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("OUTFMT"); }
    static mzComStringC getClassName() { return keyword(); }

    void setOutMode(int32_t mode) { writeInt("OUTMODE", mode); }
};

/// An input format, "INFMT"; modes 0, 2 and 3.
class mInFormatItemC : public mFormatItemC {
public:
    mInFormatItemC(metaTreePtrT node, int32_t owns) : mFormatItemC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("INFMT"); }
    static mzComStringC getClassName() { return keyword(); }

    void setInMode(int32_t mode) { writeInt("INMODE", mode); }
};
