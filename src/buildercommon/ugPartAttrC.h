// ugPartAttrC, the part identity record ("UGPARTATTR") that the builders write onto an NX part
// with the catalogue identity of the part in its MIDENT, and getMIdent, which reads that identity.
#pragma once

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A façade over a free node of its own tagged "UGPARTATTR", outside any document's tree. Owns
/// bit and copy rule as metaObjectC (a copy of an owning record owns a clone). One thread.
class ugPartAttrC : public metaObjectC {
public:
    /// Makes the node; the record owns it when owns is set (the builders pass 1).
    explicit ugPartAttrC(int32_t owns);
    ~ugPartAttrC() override = default;

    /// "UGPARTATTR", the tag of its node.
    static mzComStringC keyword() { return mzComStringC("UGPARTATTR"); }
};

/// The text of object's "MIDENT" child into *ident, which is also answered: "" when the child
/// holds no text. A node without the child gets an empty one appended. *found (when given) is 1
/// when a text was there, else 0.
const mzComStringC& getMIdent(metaObjectC& object, mzComStringC* ident, int32_t* found);
