// m3dFeatBlendSelectionC, the selection of a blend ("BLENDSEL"): its face sets in order.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A blend's selection: its children, each a "BLENDFACES" or "BLENDFACESINTER" face set, in
/// selection order. No class is registered for its tag, so its own scale and transform (those of
/// m3dGeomOpBaseC) change nothing; the blend walks its children. Its container part and its
/// geometry part view one node; the container's child-node cache starts empty. Owns bit and copy
/// rule as metaObjectC; default-constructed it views no node and owns none.
class m3dFeatBlendSelectionC : public metaObjKeyContainerC, public m3dGeomOpBaseC {
public:
    m3dFeatBlendSelectionC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatBlendSelectionC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerC(node, owns), m3dGeomOpBaseC(node, owns) {}
    ~m3dFeatBlendSelectionC() override = default;

    /// "BLENDSEL", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("BLENDSEL", -1); }

    /// The number of face sets (children, any tag).
    int32_t count() const;
    /// The index-th face set; 0 when there is none.
    metaTreePtrT childAt(int32_t index) const;
};
