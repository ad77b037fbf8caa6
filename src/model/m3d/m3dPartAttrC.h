// m3dPartAttrC, the attribute block of a part ("PARTATTR"), which holds the document name
// prefixes among the attributes every document has.
#pragma once

#include "model/m3d/m3dDocAttrC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A part's attribute block. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none.
class m3dPartAttrC : public m3dDocAttrC {
public:
    m3dPartAttrC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartAttrC(metaTreePtrT node, int32_t owns) : m3dDocAttrC(node, owns) {}
    ~m3dPartAttrC() override = default;

    /// "PARTATTR", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PARTATTR", -1); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};
