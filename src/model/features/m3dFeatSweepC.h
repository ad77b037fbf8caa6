// m3dFeatSweepC, the sweep feature ("SWEEP"): a solid joining the profiles of sketches named in
// order in its sketch list, registered for its tag among the features and the geometry
// operations; with that sketch list and the split of a sweep over more than two profiles.
#pragma once

#include "model/features/m3dFeatGenC.h"

#include "model/meta/metaObjListContainerC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The sketch list of a sweep ("SWEEPSKLIST"): string tokens, the NAMEs of the sketch features
/// whose profiles are joined, in sweep order. Rules as metaObjListStrContainerC.
class m3dFeatSweepSketchListC : public metaObjListStrContainerC {
public:
    m3dFeatSweepSketchListC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatSweepSketchListC(metaTreePtrT node, int32_t owns)
        : metaObjListStrContainerC(node, owns) {}
    ~m3dFeatSweepSketchListC() override = default;

    /// "SWEEPSKLIST", the key of the list in a sweep.
    static mzComStringC keyword() { return mzComStringC("SWEEPSKLIST", -1); }
};

/// The sweep feature: SWEEPSKLIST names its profiles, SOLIDOP 0 adds the solid to the part and
/// any other value removes it. A sweep has no lengths of its own: scale and transform are the
/// common feature part. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dFeatSweepC : public m3dFeatGenC {
public:
    m3dFeatSweepC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatSweepC(metaTreePtrT node, int32_t owns) : m3dFeatGenC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dFeatSweepC(const metaObjectC& other, int32_t ownsOverride)
        : m3dFeatGenC(other, ownsOverride) {}
    ~m3dFeatSweepC() override = default;

    /// "SWEEP", the tag of its nodes.
    static mzComStringC keyword();

    /// The SWEEPSKLIST child (appended empty when missing), not owning; an empty list for an
    /// empty façade.
    m3dFeatSweepSketchListC getSketchList();
    /// SOLIDOP as stored (appended when missing; then 0 with ok 0).
    int32_t getSolidOperationValue(int32_t* ok = nullptr);

    /// 1 when SOLIDOP is non-zero (the solid is removed), else 0.
    int32_t getSolidOperation() override;
    /// Appends every entry of the sketch list in list order; 1.
    int32_t collectReferencedNames(pageMemC<mzComStringC>& names) override;
    /// Every entry of the sketch list equal to oldName (exact) becomes newName, each counted 1,
    /// plus the renames in the existing alternate history.
    int32_t renameReference(const mzComStringC& oldName, const mzComStringC& newName) override;

    /// Splits a sweep over n > 2 profiles N0 … N(n−1) into n − 1 sweeps of two: this one keeps
    /// (N0, N1); copies of its whole node named NAME1_CPY, NAME2_CPY, … join (Nk, Nk+1) and are
    /// inserted into the collection holding it, each directly after the one before, so the chain
    /// lies in order. True when split; false (nothing changed) for two profiles or fewer.
    bool expandSweep();
};

/// Whether the façade's node is tagged "SWEEP".
bool isSweep(const metaObjectC& facade);

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatSweepC> = "SWEEP";
