// m3dMateTransZC, the translation mate along the z axis of its connection points ("TRANSZ"):
// its values are lengths, so it scales with the assembly.
#pragma once

#include "model/m3d/m3dMateC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A translation mate. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none, as the registry makes its prototypes.
class m3dMateTransZC : public m3dMateC {
public:
    m3dMateTransZC() = default;
    /// Views (owns 0) or owns the node.
    m3dMateTransZC(metaTreePtrT node, int32_t owns) : m3dMateC(node, owns) {}
    ~m3dMateTransZC() override = default;

    /// "TRANSZ", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// Slot 0: "VALUE" multiplied by the factor when it exists, else "FREEVAL" when that exists
    /// (with a "VALUE", "FREEVAL" keeps its value); then "MINVAL" and "MAXVAL" when they exist.
    /// A key that holds no number is left as it is, and no key is created. 1, or 0 with nothing
    /// changed for a refused factor. Slot 1 (transform) is the dispatching version of the base,
    /// which finds this class again and answers 0: a mate does not move.
    int32_t scale(double factor) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dMateTransZC> = "TRANSZ";
