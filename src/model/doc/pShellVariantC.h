// pShellVariantC, a named value of a shell document ("VARIANT" with "VARNAME" and "VARVALUE"),
// made free or added under a node by pShellBaseC::addVariant.
#pragma once

#include "model/doc/pShellBaseC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A view over a "VARIANT" node. Owns bit and copy rule as metaObjectC.
class pShellVariantC : public pShellBaseC {
public:
    /// Views (owns 0) or owns the node.
    pShellVariantC(metaTreePtrT node, int32_t owns) : pShellBaseC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    pShellVariantC(const metaObjectC& other, int32_t ownsOverride)
        : pShellBaseC(other, ownsOverride) {}
    ~pShellVariantC() override = default;

    /// "VARIANT", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("VARIANT"); }
    static mzComStringC getClassName() { return keyword(); }

    /// A view over a new free "VARIANT" node (in no tree), owning it when owns is not 0.
    static pShellVariantC create(int32_t owns);
    /// True when the node is a name node tagged "VARIANT" (false for node 0).
    static bool isVariant(metaTreePtrT node);
    bool isVariant() const { return isVariant(getNodeHandle()); }

    /// "VARNAME" and "VARVALUE".
    mzComStringC getName() { return readText("VARNAME"); }
    void setName(const mzComStringC& text) { writeText("VARNAME", text); }
    mzComStringC getValue() { return readText("VARVALUE"); }
    void setValue(const mzComStringC& text) { writeText("VARVALUE", text); }
};
