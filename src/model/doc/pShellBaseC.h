// pShellBaseC, the common base of the views over the nodes of a shell document (the catalogue's
// description of one part for check-out or placement), with the adding of named variants under
// any of them.
#pragma once

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class pShellVariantC;

/// A view over any node of a shell document. Owns bit and copy rule as metaObjectC (an owning
/// view releases its node); default-constructed it views no node. Reading a text value appends
/// it empty when missing; an empty view reads "" and stores nothing.
class pShellBaseC : public metaObjectC {
public:
    pShellBaseC() = default;
    /// Views (owns 0) or owns the node.
    pShellBaseC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    pShellBaseC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    ~pShellBaseC() override = default;

    /// A "VARIANT" with "VARNAME" name and "VARVALUE" value under this node (include
    /// pShellVariantC.h): a child that already matches it (same tag, those two values) is
    /// answered as it is, unless replace is set, which removes it and appends the new one as the
    /// last child. The view answered does not own the node; an empty view for an empty façade.
    pShellVariantC addVariant(const mzComStringC& name, const mzComStringC& value, bool replace);

protected:
    /// The text of the string value child with the key (appended empty when missing); "" when
    /// it holds no string.
    mzComStringC readText(const char* key);
    void writeText(const char* key, const mzComStringC& text);
};
