// m3dAsmAttrC, the attribute block of an assembly ("ASMATTR"), which holds the document name
// prefixes ("DOCNAMEPRE") among the attributes every document has.
#pragma once

#include "model/m3d/m3dDocAttrC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// An assembly's attribute block. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none.
class m3dAsmAttrC : public m3dDocAttrC {
public:
    m3dAsmAttrC() = default;
    /// Views (owns 0) or owns the node.
    m3dAsmAttrC(metaTreePtrT node, int32_t owns) : m3dDocAttrC(node, owns) {}
    ~m3dAsmAttrC() override = default;

    /// "ASMATTR", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("ASMATTR", -1); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};
