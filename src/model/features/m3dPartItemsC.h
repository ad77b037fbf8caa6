// m3dPartItemsC, the feature list of a part ("ITEMS"): the first feature of a kind and the
// application of the alternate histories of chosen kinds.
#pragma once

#include "model/features/m3dFeatureBaseCollectionC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The features of a part. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dPartItemsC : public m3dFeatureBaseCollectionC {
public:
    m3dPartItemsC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartItemsC(metaTreePtrT node, int32_t owns) : m3dFeatureBaseCollectionC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dPartItemsC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride),
          m3dFeatureBaseCollectionC(other, ownsOverride) {}
    ~m3dPartItemsC() override = default;

    /// "ITEMS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("ITEMS", -1); }

    /// The first direct child tagged with the tag (exact), not owning; an empty façade when none.
    /// Creates nothing.
    m3dFeatGenC getFeature(const mzComStringC& tag) const;
    /// Applies the alternate history (operation 5) of the children whose tag is in the list (mode
    /// 0) or is not in it (mode 1); any other mode applies none. The walk starts again from the
    /// first child not yet visited whenever an application changed the tree. 0 as soon as one
    /// application fails (the later children untouched), else 1.
    int32_t applyAlternateHistories(int32_t mode, const pageMemC<mzComStringC>& tags);

    // ---- expansions run by the part document (m3dPartItemsC_expand.cpp) --------------------

    /// Every "FEATPATTERN" child, from the last to the first, applies its alternate history
    /// (operation 5 through the class of its tag), so that positions still to be visited stay
    /// valid while copies are inserted after it and it is removed; 1 when the list held a
    /// pattern, else 0.
    int32_t expandPatterns();
    /// The rewrites of extrudes and revolves chosen by the selection bits, of sweeps over more
    /// than two profiles and of drafted extrudes with an alternate history. Those rewrites are
    /// not built yet: each answers false and changes nothing.
    bool expandBodyFeatures(uint32_t selection);
    bool expandSweeps();
    bool expandDraftedExtrudes();
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dPartItemsC> = "ITEMS";
