// m3dPartConstructionItemsC, the construction items of a part ("PARTCONSTITEMS"): a feature
// collection of their own beside the part's features.
#pragma once

#include "model/features/m3dFeatureBaseCollectionC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The construction items; scaling scales every item through the class of its tag. Owns bit and
/// copy rule as metaObjectC; default-constructed it views no node and owns none.
class m3dPartConstructionItemsC : public m3dFeatureBaseCollectionC {
public:
    m3dPartConstructionItemsC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartConstructionItemsC(metaTreePtrT node, int32_t owns)
        : m3dFeatureBaseCollectionC(node, owns) {}
    ~m3dPartConstructionItemsC() override = default;

    /// "PARTCONSTITEMS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PARTCONSTITEMS", -1); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};
