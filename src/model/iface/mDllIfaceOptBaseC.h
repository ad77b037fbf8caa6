// The elements of an option page: a group of items ("OPTGROUP"), the common base of items and
// types with their identifier and type name ("TYP"), and a named type ("OPTTYPE") whose "TYP"
// holds a base type name. Scalar properties are reached through childByName, so reading or
// writing one appends it empty when missing.
#pragma once

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// One group. Owns bit and copy rule as metaObjectC.
class mDllIfaceOptGroupC : public metaObjectC {
public:
    mDllIfaceOptGroupC() = default;
    mDllIfaceOptGroupC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("OPTGROUP"); }
    static mzComStringC getClassName() { return keyword(); }

    mzComStringC getId();
    void setId(const mzComStringC& id);
    bool hasId() const { return hasChildNamed(mzComStringC("ID")) != 0; }
};

/// The identifier and type of items and types. The base type names are "int", "str", "dbl",
/// "intsel", "strsel", "file", "bool", "compound" and "dir", compared exactly; "str",
/// "strsel", "file" and "dir" are text kinds.
class mDllIfaceOptBaseC : public metaObjectC {
public:
    mDllIfaceOptBaseC() = default;
    mDllIfaceOptBaseC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}

    mzComStringC getId();
    void setId(const mzComStringC& id);
    bool hasId() const { return hasChildNamed(mzComStringC("ID")) != 0; }
    /// The "TYP" text.
    mzComStringC getTyp();
    /// Writes "TYP" from 8-bit text (Latin-1).
    void setTyp(const char* typ);
    bool hasTyp() const { return hasChildNamed(mzComStringC("TYP")) != 0; }
    /// False without "TYP"; else whether it names a base type.
    bool isBaseType();
    /// False without "TYP"; else whether it names a text kind.
    bool isStringType();
};

/// A named type of a page. Owns bit and copy rule as metaObjectC.
class mDllIfaceOptTypeC : public mDllIfaceOptBaseC {
public:
    mDllIfaceOptTypeC() = default;
    mDllIfaceOptTypeC(metaTreePtrT node, int32_t owns) : mDllIfaceOptBaseC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("OPTTYPE"); }
    static mzComStringC getClassName() { return keyword(); }
};
