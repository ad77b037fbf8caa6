// m3dFeatPatternC, the feature pattern ("FEATPATTERN"): a feature of a part's list that repeats
// one other feature of that list, its base feature, at the points of a layout sketch. Registered
// for its tag among the features and the geometry operations.
#pragma once

#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The pattern node holds NAME, FPBASEFEAT (the base feature's NAME and reference point, see
/// m3dFeatPatternBaseFeatC), FPSKETCH (the layout sketch with its points, see
/// m3dFeatPatternSketchC), PATSELFINT (read by the pattern builder only) and, once unrolled,
/// HISTORY: the copies of the base feature with their sketches and planes, which stand in for the
/// pattern when it is applied. HISTORY is derived from the rest: scale and transform drop it, and
/// it is made again when next asked for. A HISTORY that came with the model file is used as it
/// is. Queries (axes, references, rename) never store a HISTORY. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes.
class m3dFeatPatternC : public m3dFeatGenC {
public:
    m3dFeatPatternC() = default;
    m3dFeatPatternC(const m3dFeatPatternC& source) = default;
    m3dFeatPatternC& operator=(const m3dFeatPatternC& source) = default;
    /// Views (owns 0) or owns the node.
    m3dFeatPatternC(metaTreePtrT node, int32_t owns) : m3dFeatGenC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dFeatPatternC(const metaObjectC& other, int32_t ownsOverride)
        : m3dFeatGenC(other, ownsOverride) {}
    ~m3dFeatPatternC() override = default;

    /// "FEATPATTERN", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("FEATPATTERN", -1); }

    // ---- feature operations (m3dFeatPatternC.cpp) -----------------------------------------

    /// The annotation sets when there are any, then HISTORY removed, then the base-feature
    /// reference and the layout sketch scaled; the base feature itself is a feature of its own
    /// and is not touched. 1, or 0 with nothing changed for a refused factor.
    int32_t scale(double factor) override;
    /// The same order with transform; the sketch points are 2D values of the moved sketch and
    /// stay. 1, or 0 with nothing changed for a refused matrix.
    int32_t transform(const matrixC4x4<double>& matrix) override;
    /// The axes of the copies: those of an existing HISTORY as it is; otherwise the pattern is
    /// unrolled into a working set that is dropped afterwards (nothing is stored). The list's
    /// count afterwards.
    int32_t collectAxes(pageMemC<featureAxisS>& axes) override;
    /// The base feature's solid operation; 2 when the base feature is not found.
    int32_t getSolidOperation() override;
    /// Appends the base feature's NAME ("" when it is not found); 1.
    int32_t collectReferencedNames(pageMemC<mzComStringC>& names) override;
    /// FPBASEFEAT's NAME when it equals oldName, the layout sketch's plane reference, and the
    /// renames in an existing HISTORY; the number rewritten.
    int32_t renameReference(const mzComStringC& oldName, const mzComStringC& newName) override;
    /// Always true: a pattern can always be unrolled into copies (nothing is created).
    bool hasAlternateHistory() override { return true; }

    // ---- the alternate history (m3dFeatPatternC_history.cpp) -------------------------------

    /// The HISTORY child as it is when there is one. Otherwise the pattern is unrolled
    /// (unrollPattern) and, when that succeeds, a HISTORY is appended holding the new planes,
    /// then the sketch copies, then the feature copies. When unrolling fails (the base feature,
    /// a sweep's sketch or a drilling's alternate sketch or body is missing) no HISTORY is made
    /// and the collection answered has no node.
    m3dFeatureBaseCollectionC getAlternateHistory() override;
    /// Puts the copies in the pattern's place: for a pattern directly in the "ITEMS" of a "PART",
    /// the children of getAlternateHistory (called virtually) move, in their order, directly
    /// after the pattern, and the pattern node is detached and handed to this façade, which
    /// releases it. 1 when done; 0 with nothing changed for a pattern elsewhere (a construction
    /// list, another feature's HISTORY, no parent) or one that cannot be unrolled.
    int32_t applyAlternateHistory() override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatPatternC> = "FEATPATTERN";
