// m3dFeatBlendC, the blend feature, a round or a chamfer ("BLEND"), registered for its tag among
// the features and the geometry operations.
#pragma once

#include "model/features/m3dFeatBlendChamferC.h"
#include "model/features/m3dFeatBlendRoundC.h"
#include "model/features/m3dFeatBlendSelectionC.h"
#include "model/features/m3dFeatGenC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The blend feature: BLENDSEL, the face sets whose edges it rounds or chamfers, named by points
/// on the faces; BLENDCHAMFER with two offsets (a chamfer) or else BLENDROUND with a radius (a
/// round). The other feature operations are the generic defaults. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes.
class m3dFeatBlendC : public m3dFeatGenC {
public:
    m3dFeatBlendC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatBlendC(metaTreePtrT node, int32_t owns) : m3dFeatGenC(node, owns) {}
    ~m3dFeatBlendC() override = default;

    /// "BLEND", the tag of its nodes.
    static mzComStringC keyword();

    /// Whether a BLENDCHAMFER / BLENDROUND child exists (creates nothing).
    bool hasChamfer() const;
    bool hasRound() const;
    /// Views (not owning) of BLENDCHAMFER, BLENDROUND and BLENDSEL, each appended empty when
    /// missing; empty views for an empty façade.
    m3dFeatBlendChamferC getChamfer();
    m3dFeatBlendRoundC getRound();
    m3dFeatBlendSelectionC getSelection();

    /// The common feature part (annotation sets, then an existing alternate history), then the
    /// chamfer's offsets when there is a chamfer, else the round's radius (BLENDROUND appended
    /// when missing), then the points of every face set of the selection; 1.
    int32_t scale(double factor) override;
    /// The common feature part, then every face set of the selection (offsets and radius are no
    /// places and stay); 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatBlendC> = "BLEND";
