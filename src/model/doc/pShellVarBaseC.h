// The variables of a shell document ("VAR" with "VARNAME" and "VARVALUE"): pShellVarBaseC with
// the name, viewed as a description (pShellVarDescC) or as a current value (pShellVarValueC).
#pragma once

#include "model/doc/pShellBaseC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A view over a "VAR" node. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node.
class pShellVarBaseC : public pShellBaseC {
public:
    pShellVarBaseC() = default;
    /// Views (owns 0) or owns the node.
    pShellVarBaseC(metaTreePtrT node, int32_t owns) : pShellBaseC(node, owns) {}
    ~pShellVarBaseC() override = default;

    /// "VAR", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("VAR"); }
    static mzComStringC getClassName() { return keyword(); }

    /// "VARNAME" (appended empty when missing); "" when it holds no string.
    mzComStringC getName() { return readText("VARNAME"); }
    void setName(const mzComStringC& text) { writeText("VARNAME", text); }
};

/// A "VAR" viewed as the description of a variable.
class pShellVarDescC : public pShellVarBaseC {
public:
    pShellVarDescC() = default;
    pShellVarDescC(metaTreePtrT node, int32_t owns) : pShellVarBaseC(node, owns) {}
    ~pShellVarDescC() override = default;
};

/// A "VAR" viewed as a variable's current value.
class pShellVarValueC : public pShellVarBaseC {
public:
    pShellVarValueC() = default;
    pShellVarValueC(metaTreePtrT node, int32_t owns) : pShellVarBaseC(node, owns) {}
    ~pShellVarValueC() override = default;

    /// "VARVALUE" (appended empty when missing); "" when it holds no string.
    mzComStringC getValue() { return readText("VARVALUE"); }
    /// The value as a number, a decimal comma read as a point ("2,5" is 2.5); 0 when it holds
    /// none.
    double getValueDouble();
    /// Overwrites the value's string, or puts one first when it has none.
    void setValue(const mzComStringC& text) { writeText("VARVALUE", text); }
};
