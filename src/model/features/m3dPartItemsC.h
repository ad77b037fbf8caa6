// m3dPartItemsC, the feature list of a part ("ITEMS"): the first feature of a kind, the
// application of the alternate histories of chosen kinds, and the expansions the part asks
// for.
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

    // ---- expansions run by the part document ---------------------------------------------

    /// Every direct "FEATPATTERN" child, from the last to the first, replaced by its copies
    /// (m3dFeatPatternC::applyAlternateHistory, m3dFeatPatternC_history.cpp); a pattern that
    /// cannot be unrolled stays. True when the list holds a pattern.
    bool applyPatternAlternates();
    /// Every direct child whose TYP is "EXTRUDE" or "ROTATE" and that the selection bits choose
    /// rewritten by m3dFeatGenC::expandSymmetricExtent (m3dFeatGenC_symmetric.cpp): bit 1 every
    /// such feature, 4 every extrude, 8 every revolve, 2 every extrude whose draft angle is not 0
    /// (a NaN counts). The walk goes on from the first child not visited after every change.
    /// True when at least one feature was rewritten.
    bool convertBodyFeatures(uint32_t selection);
    /// Every direct child with TYP "EXTRUDE" that is drafted (isDraftedFeature) and has an
    /// alternate history replaced by it (m3dFeatGenC::replaceByAlternateHistory,
    /// m3dFeatGenC_alternate.cpp); nested lists are not entered. Always true.
    bool replaceDraftedExtrudes();
    /// Every direct "SWEEP" child, from the last to the first, split by
    /// m3dFeatSweepC::expandSweep (m3dFeatSweepC.cpp); each item present when the walk starts is
    /// visited once, whatever copies are inserted after it. True when at least one was split.
    bool convertSweeps();
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dPartItemsC> = "ITEMS";
